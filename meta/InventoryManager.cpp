#include "meta/InventoryManager.h"

#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/Extensions.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "foundation/TRUtils.h"
#include "meta/ConsumablesManager.h"

namespace game {

HAVLOK_COMPONENT(InventoryManager)

void InventoryManager::Describe(engine::Fields<InventoryManager>& f) {
    f.Field("startingItems", &InventoryManager::startingItems);
    f.Field("currentMaxWeapons", &InventoryManager::currentMaxWeapons);
    f.Field("initialGrenades", &InventoryManager::initialGrenades);
}

void InventoryManager::Init() {
    if (!instance) instance = this;
    currentHighestID = SaveData::GetInventoryID();
    LoadAllCatalogues();
    InitializeInventory();

    // An older build counted grenades on their own.
    CurrentGrenades = SaveData::GetInt(SavedKeys::CurrentGrenades.key, 0);
    if (CurrentGrenades > 0) {
        ConsumablesManager::AddConsumableAmount(CurrentGrenades, ConsumablesManager::Consumable::Grenade, true);
        CurrentGrenades = 0;
        SaveData::SetInt(SavedKeys::CurrentGrenades.key, 0);
    }

    // A weapon whose reveal was interrupted is owned once.
    const std::string pending = SaveData::GetString(SavedKeys::CurrentLootItem.key, "");
    if (!pending.empty()) {
        nlohmann::json record = nlohmann::json::parse(pending, nullptr, false);
        if (record.is_object()) {
            TryAddWeapon(InventoryItem::FromJson(record));
            SaveData::SetString(SavedKeys::CurrentLootItem.key, "");
        } else {
            engine::Debug::LogError("[InventoryManager] The saved CurrentLootItem is not an item record; left as it is");
        }
    }
}

void InventoryManager::LoadAllCatalogues() {
    PopulateCatalogue(InventoryItemType::Pickup, pickupsCataloguePath);
    PopulateCatalogue(InventoryItemType::Weapon, weaponsCataloguePath);
    PopulateCatalogue(InventoryItemType::Explosive, explosivesCataloguePath);
}

void InventoryManager::PopulateCatalogue(InventoryItemType type, const char* path) {
    // Read afresh at every start-up, so a second one in the same process finds no duplicates.
    GetCatalogueList(type)->clear();
    GetCatalogue(type)->clear();
    std::optional<engine::TextAsset> csv = engine::Resources::Load(path);
    if (!csv) {
        // Nothing of this category is ever owned without its table, so the game goes on.
        engine::Debug::LogWarning("CSV is NULL: " + EnumName(type));
        return;
    }
    std::optional<TRUtils::CSV::Rows> rows = TRUtils::CSV::PopulateFromCSV(*csv, true);
    if (!rows) return;
    std::vector<std::string>& list = *GetCatalogueList(type);
    Catalogue& lookup = *GetCatalogue(type);
    for (const auto& row : *rows) {
        if (row.empty() || row[0].empty()) continue;
        if (!lookup.emplace(row[0], row[0]).second) {
            engine::Debug::LogError(std::string("[InventoryManager] ") + path + " lists '" + row[0] +
                                    "' twice; the second row is ignored");
            continue;
        }
        list.push_back(row[0]);
    }
}

void InventoryManager::InitializeInventory() {
    if (SaveData::HasKey(SavedKeys::SavedInventory.key)) {
        std::optional<Inventory> saved = Inventory::FromJson(SaveData::GetString(SavedKeys::SavedInventory.key, ""));
        if (saved)
            currentInventory = std::move(*saved);
        else
            engine::Debug::LogError("[InventoryManager] The saved inventory is not readable; starting with none");
        currentPrimaryWeapon = SaveData::GetInt(SavedKeys::CurrentPrimaryWeapon.key, 0);
        currentSecondaryWeapon = SaveData::GetInt(SavedKeys::CurrentSecondaryWeapon.key, 0);
    } else {
        SetInitialInventoryItems();
    }

    for (auto type : {InventoryItemType::Pickup, InventoryItemType::Weapon, InventoryItemType::Explosive}) {
        ItemTable& owned = *GetCurrentItems(type);
        owned.clear();
        for (const InventoryItem& item : *currentInventory.Item(type)) {
            auto [it, added] = owned.emplace(item.fullItemID, item);
            if (!added) it->second.currentQuantity += 1;
        }
    }
}

void InventoryManager::SetInitialInventoryItems() {
    for (size_t i = 0; i < startingItems.size(); ++i) {
        InventoryItem item(startingItems[i]);
        AddInventoryItem(InventoryItemType::Weapon, item, 1);
        if (i == 0) currentPrimaryWeapon = item.fullItemID;
        if (i == 1) currentSecondaryWeapon = item.fullItemID;
    }
    SaveData::SetInt(SavedKeys::CurrentPrimaryWeapon.key, currentPrimaryWeapon);
    SaveData::SetInt(SavedKeys::CurrentSecondaryWeapon.key, currentSecondaryWeapon);
    AddGrenades(initialGrenades);
    SaveInventory();
}

void InventoryManager::DeInit() {
    allPickupsCatalogue = {};
    allWeaponsCatalogue = {};
    allExplosiveCatalogue = {};
    pickupsCatalogue = {};
    weaponsCatalogue = {};
    explosiveCatalogue = {};
    currentPickups = {};
    currentWeapons = {};
    currentExplosives = {};
    currentPrimaryWeapon = 0;
    currentSecondaryWeapon = 0;
    currentHighestID = 0;
    TrialWeapon.reset();
    CurrentGrenades = 0;
}

int InventoryManager::GetCurrentID() {
    currentHighestID = Extensions::SaturatedIncrement(currentHighestID);
    SetHighestID();
    return currentHighestID;
}

void InventoryManager::SetHighestID() { SaveData::SetCurrentInventoryID(currentHighestID); }

bool InventoryManager::AddInventoryItem(InventoryItemType type, InventoryItem item, int amount) {
    Catalogue* catalogue = GetCatalogue(type);
    ItemTable* owned = GetCurrentItems(type);
    if (!catalogue || !owned || !catalogue->contains(item.itemBaseID)) {
        engine::Debug::LogError("The requested item does not exist in any item catalogues! " + item.itemBaseID);
        return false;
    }
    auto present = owned->find(item.fullItemID);
    if (present == owned->end()) {
        owned->emplace(item.fullItemID, item);
    } else if (type == InventoryItemType::Weapon) {
        // Ids clash: the newcomer takes the one after the highest owned id.
        item.fullItemID = owned->rbegin()->first + 1;
        owned->emplace(item.fullItemID, item);
        currentHighestID = item.fullItemID;
        SetHighestID();
    } else {
        present->second.currentQuantity += amount;
    }
    currentInventory.AddItem(type, item);
    SaveInventory();
    return true;
}

bool InventoryManager::TryAddWeapon(const InventoryItem& item) {
    AddInventoryItem(InventoryItemType::Weapon, item, 1);
    return true;
}

InventoryManager::ItemTable* InventoryManager::GetCurrentItems(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Pickup: return &currentPickups;
        case InventoryItemType::Weapon: return &currentWeapons;
        case InventoryItemType::Explosive: return &currentExplosives;
        default: return nullptr;
    }
}

InventoryManager::Catalogue* InventoryManager::GetCatalogue(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Pickup: return &pickupsCatalogue;
        case InventoryItemType::Weapon: return &weaponsCatalogue;
        case InventoryItemType::Explosive: return &explosiveCatalogue;
        default: return nullptr;
    }
}

std::vector<std::string>* InventoryManager::GetCatalogueList(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::Pickup: return &allPickupsCatalogue;
        case InventoryItemType::Weapon: return &allWeaponsCatalogue;
        case InventoryItemType::Explosive: return &allExplosiveCatalogue;
        default: return nullptr;
    }
}

void InventoryManager::AddGrenades(int amount) {
    ConsumablesManager::AddConsumableAmount(amount, ConsumablesManager::Consumable::Grenade, false);
}

void InventoryManager::SaveInventory() {
    InventoryManager* manager = instance.get();
    if (!manager) {
        engine::Debug::LogError("[InventoryManager] No inventory manager; the inventory was not saved");
        return;
    }
    SaveData::SetString(SavedKeys::SavedInventory.key, manager->currentInventory.ToJson());
}

void InventoryManager::OnApplicationPause(bool paused) {
    if (paused) SetHighestID();
}

void InventoryManager::OnApplicationQuit() { SetHighestID(); }

}  // namespace game
