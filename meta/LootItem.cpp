/*
 * Turns a chapter's loot row into a weapon drop that carries its own copy of the row.
 */
#include "meta/LootItem.h"

#include "foundation/EnumInfo.h"
#include "run/ChapterManager.h"

namespace game {

LootItem::LootItem(ZoneLootItem& row)
    : rarity(row.rarity), lootType(LootType::Weapon), forceInventoryItem(EnumName(row.weaponId)), forcedSkin(row.forcedSkin) {
    const int level = ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
    // Set before the copy below: level 6 gives 7 and 8.
    row.minLevel = level + 1;
    row.maxLevel = level + 2;
    zoneLootItem = row;
}

}  // namespace game
