/*
 * Reads one loot row's fields and finds the weapon data for its model.
 */
#include "meta/ZoneLootItem.h"

#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "run/EnumFields.h"

namespace game {

WeaponCSVData ZoneLootItem::ItemData() const {
    // The table is keyed by the model's enum name, so renaming an enumerator without its table row
    // makes this lookup miss. A hit returns a copy, so changes to it do not reach the table.
    auto it = DataManager::weaponData.find(EnumName(weaponId));
    if (it != DataManager::weaponData.end()) return it->second;
    engine::Debug::LogError("[ZoneLootItem] No weapon data for " + EnumName(weaponId));
    return {};
}

void ZoneLootItem::Describe(engine::Fields<ZoneLootItem>& f) {
    EnumField(f, "weaponId", &ZoneLootItem::weaponId);
    EnumField(f, "rarity", &ZoneLootItem::rarity);
    f.Field("minLevel", &ZoneLootItem::minLevel);
    f.Field("maxLevel", &ZoneLootItem::maxLevel);
    f.Field("pctChance", &ZoneLootItem::pctChance);
    f.Field("forcedSkin", &ZoneLootItem::forcedSkin);
}

}  // namespace game
