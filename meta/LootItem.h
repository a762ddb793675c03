#pragma once
#include <string>

#include "meta/LootType.h"
#include "meta/Rarity.h"

namespace game {

// One loot entry of a run: a rarity and, optionally, a forced weapon model.
class LootItem {
public:
    Rarity rarity = Rarity::Common;
    LootType lootType = LootType::Scrap;
    std::string forceInventoryItem;   // a Weapon::Model name; empty lets the chapter's loot choose
    std::string forcedSkin;
    bool isFPP = false;
    bool isLegendaryIAP = false;
    bool isLegendaryTrial = false;

    LootItem() = default;
    LootItem(Rarity rarity, LootType lootType, std::string forceInventoryItem)
        : rarity(rarity), lootType(lootType), forceInventoryItem(std::move(forceInventoryItem)) {}
};

}  // namespace game
