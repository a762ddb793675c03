#pragma once
#include <string>

#include "engine/Fields.h"
#include "foundation/IProbabilityItem.h"
#include "foundation/WeaponCSVData.h"
#include "meta/Rarity.h"
#include "run/Weapon.h"

namespace game {

// One row of a chapter's weapon loot table (also the first-purchase-pack weapons), set in the scene.
class ZoneLootItem : public IProbabilityItem {
public:
    Weapon::Model weaponId = Weapon::Model::Pistol_Glock;
    Rarity rarity = Rarity::Common;
    int minLevel = 0;
    int maxLevel = 0;
    float pctChance = 0;   // percent
    std::string forcedSkin;

    float Probability() const override { return pctChance / 100.0f; }
    // The weapon table row of the model; an empty row (logged) when the table has none.
    WeaponCSVData ItemData() const;

    static void Describe(engine::Fields<ZoneLootItem>& f);
};

}  // namespace game
