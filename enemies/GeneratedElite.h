#pragma once
#include "engine/Template.h"
#include "meta/Rarity.h"

namespace game {

// The elite of one elite level, kept across runs: the rarity of its loot and its template (none when the
// saved template is no longer known; the elite spawn then generates the level's elite again).
struct GeneratedElite {
    Rarity rarity = Rarity::Common;
    engine::Template prefab;
};

}  // namespace game
