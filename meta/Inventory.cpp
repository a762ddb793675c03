/*
 * Keeps the item lists that are written to the save and converts them to JSON text and back.
 * Adding, removing, saving and loading all reach their list through Item, and ListName gives the
 * JSON key for the same categories, so a new category needs a case in both. Entries are matched by
 * fullItemID alone.
 */
#include "meta/Inventory.h"

#include <algorithm>

#include "engine/Log.h"

namespace game {
namespace {

const char* ListName(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Pickup: return "pickups";
        case InventoryItemType::Weapon: return "weapons";
        case InventoryItemType::Explosive: return "explosives";
        default: return nullptr;
    }
}

}  // namespace

// The pointer leads to the member itself, so changes through it alter this inventory. Count gives
// nullptr, which AddItem and RemoveItem test for.
std::vector<InventoryItem>* Inventory::Item(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Pickup: return &pickups;
        case InventoryItemType::Weapon: return &weapons;
        case InventoryItemType::Explosive: return &explosives;
        default: return nullptr;
    }
}

void Inventory::AddItem(InventoryItemType type, const InventoryItem& item) {
    std::vector<InventoryItem>* list = Item(type);
    if (!list) {
        engine::Debug::LogError("Inventory type " + EnumName(type) + " didn't return from Indexer!");
        return;
    }
    list->push_back(item);
}

void Inventory::RemoveItem(InventoryItemType type, const InventoryItem& item, int amount) {
    std::vector<InventoryItem>* list = Item(type);
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(),
                           [&item](const InventoryItem& entry) { return entry.fullItemID == item.fullItemID; });
    if (it == list->end()) {
        engine::Debug::LogError("Tried to remove an item that is not in the inventory!");
        return;
    }
    // An entry of 3 less 1 keeps 2; less 3, or less 100, it is erased, so a large amount is a way
    // to drop the whole entry.
    if (amount >= it->currentQuantity)
        list->erase(it);
    else
        it->currentQuantity -= amount;
}

// The const_cast is needed because Item is not const; the list is only read here.
std::string Inventory::ToJson() const {
    nlohmann::ordered_json doc;
    for (auto type : {InventoryItemType::Pickup, InventoryItemType::Weapon, InventoryItemType::Explosive}) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const InventoryItem& item : *const_cast<Inventory*>(this)->Item(type)) list.push_back(item.ToJson());
        doc[ListName(type)] = std::move(list);
    }
    return doc.dump();
}

std::optional<Inventory> Inventory::FromJson(const std::string& text) {
    // With exceptions turned off, bad text parses to a discarded value, which is not an object and
    // so ends in nullopt.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    Inventory inventory;
    for (auto type : {InventoryItemType::Pickup, InventoryItemType::Weapon, InventoryItemType::Explosive}) {
        auto list = doc.find(ListName(type));
        if (list == doc.end() || !list->is_array()) continue;
        for (const auto& record : *list)
            if (record.is_object()) inventory.Item(type)->push_back(InventoryItem::FromJson(record));
    }
    return inventory;
}

}  // namespace game
