#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "meta/InventoryItem.h"
#include "meta/InventoryItemType.h"

namespace game {

// The saved lists of owned items, one per category.
class Inventory {
public:
    std::vector<InventoryItem> pickups;
    std::vector<InventoryItem> weapons;
    std::vector<InventoryItem> explosives;

    // None for a type without a list.
    std::vector<InventoryItem>* Item(InventoryItemType type);
    void AddItem(InventoryItemType type, const InventoryItem& item);
    // The first entry with the item's id loses `amount`, or goes when that is all it has (logged when absent).
    void RemoveItem(InventoryItemType type, const InventoryItem& item, int amount);

    std::string ToJson() const;
    // Nullopt for text that is not a JSON object; a missing or malformed list reads empty.
    static std::optional<Inventory> FromJson(const std::string& text);
};

}  // namespace game
