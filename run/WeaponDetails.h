#pragma once
#include "meta/InventoryItem.h"

namespace game {

// One weapon's damage figures for a run or a screen.
class WeaponDetails {
public:
    double currentBulletDamage = 0;          // one bullet, before any per-weapon split
    double currentAdditionalCritDamage = 0;  // the extra of a critical hit
    int currentWeaponRating = 0;
    InventoryItem currentItem;
};

}  // namespace game
