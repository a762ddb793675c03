#pragma once
#include <optional>
#include <string>

#include "meta/LootType.h"
#include "meta/Rarity.h"
#include "meta/ZoneLootItem.h"

namespace game {

// One loot entry of a run or a chest: a rarity and, optionally, a forced weapon model and skin. It becomes an
// owned item only when the reveal screen opens it.
class LootItem {
public:
    Rarity rarity = Rarity::Common;
    LootType lootType = LootType::Scrap;
    std::string forceInventoryItem;   // a Weapon::Model name; empty lets the chapter's loot choose
    std::optional<ZoneLootItem> zoneLootItem;
    std::string forcedSkin;
    bool isFPP = false;
    bool isLegendaryIAP = false;
    bool isLegendaryTrial = false;

    LootItem() = default;
    LootItem(Rarity rarity, LootType lootType, std::string forceInventoryItem)
        : rarity(rarity), lootType(lootType), forceInventoryItem(std::move(forceInventoryItem)) {}
    // From a chapter's loot row; the row's level range becomes the next two levels from the current one (the
    // row itself is changed, as the chapter's rows are shared).
    explicit LootItem(ZoneLootItem& row);
};

}  // namespace game
