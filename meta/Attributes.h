#pragma once

namespace game {

// The bought attribute levels as saved under "PlayerUpgrades".
struct Attributes {
    int damageCounter = 0;
    int cashCounter = 0;
    int criticalCounter = 0;
    int upgradeTwoCounter = 0;   // older saves kept the cash level here
};

}  // namespace game
