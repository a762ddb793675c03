/*
 * Owns the player's items, decides which two weapons are equipped, and rates weapons for display.
 * Items are held twice: tables keyed by id answer lookups, while the lists in currentInventory are
 * what gets saved, so adding, removing and swapping change both and then call SaveInventory. Init
 * must run first, as it loads the id counter, the catalogues and the save in that order. Ids come
 * from one saved counter that moves only upwards while the game runs. Damage and rating figures
 * are worked out on request from an item's stats, its rarity and LevelToUse.
 */
#include "meta/InventoryManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/Extensions.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "foundation/TRUtils.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "foundation/DataManager.h"
#include "meta/ConsumablesManager.h"
#include "meta/LootItem.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/XPManager.h"
#include "run/WeaponData.h"
#include "screens/UI_Store.h"
#include "services/AdManager.h"
#include "ui/PanelID.h"
#include "ui/PanelManager.h"
#include "ui/UIManager.h"

namespace game {

HAVLOK_COMPONENT(InventoryManager)

void InventoryManager::Describe(engine::Fields<InventoryManager>& f) {
    f.Field("startingItems", &InventoryManager::startingItems);
    f.Field("rarityFrameSprites", &InventoryManager::rarityFrameSprites);
    f.Field("weaponTypeSprites", &InventoryManager::weaponTypeSprites);
    f.Field("currentMaxWeapons", &InventoryManager::currentMaxWeapons);
    f.Field("initialGrenades", &InventoryManager::initialGrenades);
    f.Field("upgradePowerOf", &InventoryManager::upgradePowerOf);
    f.Field("startRating", &InventoryManager::startRating);
    f.Field("ratingPerTierUp", &InventoryManager::ratingPerTierUp);
    f.Field("ratingPerLevelUp", &InventoryManager::ratingPerLevelUp);
    f.Field("ratingRarityMultipliers", &InventoryManager::ratingRarityMultipliers);
    f.Field("baseRarityValues", &InventoryManager::baseRarityValues);
    f.Field("fppWeapons", &InventoryManager::fppWeapons);
    f.Method("ShowTrialWeaponAd", &InventoryManager::ShowTrialWeaponAd);
    f.Method("GenerateTrialWeapon", &InventoryManager::GenerateTrialWeapon);
}

// The order matters. The instance must be set because SaveInventory writes through it. The counter
// must be loaded before starting weapons or renumbered ones draw ids from it. The catalogues must
// be filled before items are added, since AddInventoryItem refuses a base id they lack, and before
// the reference data, which walks the weapon list. DataManager's weapon table has to be loaded
// already.
void InventoryManager::Init() {
    if (!instance) instance = this;
    currentHighestID = SaveData::GetInventoryID();
    LoadAllCatalogues();
    InitializeInventory();
    CalculateReferenceRatingData();

    // An older build counted grenades on their own.
    CurrentGrenades = SaveData::GetInt(SavedKeys::CurrentGrenades.key, 0);
    // The old count is moved to the consumables and its key set to zero, so the next start does
    // not add the same grenades again.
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
            // This runs after the inventory is loaded, so an id already in use is noticed and
            // replaced. The key is then emptied so that the next start does not add the weapon
            // again.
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

// The first column of each row is the item's base id. The list keeps the ids in file order for
// code that walks them, while the lookup answers whether an id exists; both receive the same ids.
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
        // emplace doubles as the duplicate test: it reports false when the id is already a key,
        // and the list is then left alone too.
        if (!lookup.emplace(row[0], row[0]).second) {
            engine::Debug::LogError(std::string("[InventoryManager] ") + path + " lists '" + row[0] +
                                    "' twice; the second row is ignored");
            continue;
        }
        list.push_back(row[0]);
    }
}

// Works in three steps: read the saved lists or start over, raise the id counter above everything
// owned, then rebuild the tables from the lists. A first start has no saved key and takes the same
// path as an unreadable save, only without the error and the backup copy.
void InventoryManager::InitializeInventory() {
    bool readable = false;
    if (SaveData::HasKey(SavedKeys::SavedInventory.key)) {
        const std::string text = SaveData::GetString(SavedKeys::SavedInventory.key, "");
        std::optional<Inventory> saved = Inventory::FromJson(text);
        if (saved) {
            currentInventory = std::move(*saved);
            currentPrimaryWeapon = SaveData::GetInt(SavedKeys::CurrentPrimaryWeapon.key, 0);
            currentSecondaryWeapon = SaveData::GetInt(SavedKeys::CurrentSecondaryWeapon.key, 0);
            readable = true;
        } else {
            // Kept aside rather than overwritten, and the player starts again with the starting weapons.
            SaveData::SetString(SavedKeys::SavedInventoryUnreadable.key, text);
            engine::Debug::LogError("[InventoryManager] The saved inventory is not readable; it was kept under " +
                                    std::string(SavedKeys::SavedInventoryUnreadable.key) +
                                    " and the starting items were given");
        }
    }
    if (!readable) {
        currentInventory = Inventory();
        SetInitialInventoryItems();
    }

    // The counter never hands out an id that is owned already.
    for (const InventoryItem& item : currentInventory.weapons)
        if (item.fullItemID > currentHighestID) {
            // With a saved counter of 7 and an owned weapon of id 12, the counter becomes 12 and
            // the next id is 13. This has to precede the loop below, which draws new ids for
            // duplicates.
            currentHighestID = item.fullItemID;
            SetHighestID();
        }

    bool renumbered = false;
    for (auto type : {InventoryItemType::Pickup, InventoryItemType::Weapon, InventoryItemType::Explosive}) {
        ItemTable& owned = *GetCurrentItems(type);
        // The lists decide what is owned here. Starting items were already put in the tables by
        // AddInventoryItem, and clearing first keeps them from being met as duplicates of
        // themselves.
        owned.clear();
        for (InventoryItem& item : *currentInventory.Item(type)) {
            auto present = owned.find(item.fullItemID);
            if (present == owned.end()) {
                owned.emplace(item.fullItemID, item);
            } else if (type == InventoryItemType::Weapon) {
                // Two saved weapons with one id are two weapons: the later one takes a new id.
                engine::Debug::LogWarning("[InventoryManager] Two saved weapons share the id " +
                                          std::to_string(item.fullItemID) + "; the second becomes " +
                                          std::to_string(currentHighestID + 1));
                // `item` refers to the entry in currentInventory, so the new id lands in the list
                // as well as the table. The first weapon keeps the shared id, and with it any
                // equipped slot that names it.
                item.fullItemID = GetCurrentID();
                owned.emplace(item.fullItemID, item);
                renumbered = true;
            } else {
                // Three saved pickup records with one id and a quantity of 1 each become a single
                // table entry of 3, while the list keeps its three records.
                present->second.currentQuantity += 1;
            }
        }
    }
    if (renumbered) SaveInventory();
}

// The first starting weapon becomes the primary and the second the secondary; further ones are
// merely owned. The InventoryItem constructor has already drawn the id, so it can be used for the
// slot straight after adding.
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

// Empties the shared state in memory and leaves the save untouched, so that a later Init in the
// same process fills catalogues, tables and counter from scratch.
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

// The counter is raised and saved before the id is returned, so an id handed out is not handed out
// again after a restart. A counter of 12 returns 13.
int InventoryManager::GetCurrentID() {
    currentHighestID = Extensions::SaturatedIncrement(currentHighestID);
    SetHighestID();
    return currentHighestID;
}

void InventoryManager::SetHighestID() { SaveData::SetCurrentInventoryID(currentHighestID); }

// Returns false, with nothing changed, when the type has no catalogue or the base id is not in it.
// The item is taken by value: if a clash gives it another id, the caller's copy does not show it.
// `amount` counts only when a pickup or explosive joins an entry already owned; a new entry keeps
// its own quantity.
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
        // Ids clash: the newcomer takes the one after the highest owned id; the counter only moves up.
        item.fullItemID = owned->rbegin()->first + 1;
        owned->emplace(item.fullItemID, item);
        currentHighestID = std::max(currentHighestID, item.fullItemID);
        SetHighestID();
    } else {
        present->second.currentQuantity += amount;
    }
    // The list entry is added after any clash is settled, so that list and table hold the weapon
    // under the same id.
    currentInventory.AddItem(type, item);
    SaveInventory();
    return true;
}

bool InventoryManager::TryAddWeapon(const InventoryItem& item) {
    AddInventoryItem(InventoryItemType::Weapon, item, 1);
    return true;
}

// Returns false when the item is not owned, or when fewer are owned than asked for and dropItems
// is false; neither case changes anything. With 3 owned and 5 asked for, dropItems removes the 3
// and succeeds.
bool InventoryManager::RemoveInventoryItem(InventoryItemType type, const InventoryItem& removed, int amount,
                                           bool dropItems) {
    // The caller may pass the owned entry itself, which the removal frees.
    const InventoryItem item = removed;
    ItemTable* owned = GetCurrentItems(type);
    // The empty iterator only fills the place when there is no table; the next test checks `owned`
    // first, so it is never compared.
    auto entry = owned ? owned->find(item.fullItemID) : ItemTable::iterator();
    if (!owned || entry == owned->end()) {
        engine::Debug::LogError("Tried to remove inventory item that you dont have! ( " + std::to_string(item.fullItemID) +
                                " )");
        return false;
    }
    if (entry->second.currentQuantity < amount) {
        if (!dropItems) return false;
        // The quantity is read before the erase, which makes `entry` invalid, because the list
        // must lose the same number.
        const int all = entry->second.currentQuantity;
        owned->erase(entry);
        currentInventory.RemoveItem(type, item, all);
    } else {
        entry->second.currentQuantity -= amount;
        if (entry->second.currentQuantity <= 0) owned->erase(entry);
        currentInventory.RemoveItem(type, item, amount);
    }
    SaveInventory();
    // The slots are looked at after the removal, so a weapon that has just been erased cannot be
    // chosen as its own replacement.
    if (item.fullItemID == currentPrimaryWeapon)
        SelectNewPrimary();
    else if (item.fullItemID == currentSecondaryWeapon)
        SelectNewSeconadry();
    return true;
}

// Returns whether the new weapon took over an equipped slot. swapItem is a reference, so the
// caller sees the id it ends up with. The id check runs while the replaced weapon is still in the
// table, so a new weapon carrying that same id also gets a fresh one and the two stay distinct.
bool InventoryManager::SwapWeapons(const InventoryItem& replaced, InventoryItem& swapItem, bool removeWeapon) {
    const InventoryItem currentItem = replaced;   // may be the owned entry, freed below
    while (currentWeapons.contains(swapItem.fullItemID)) swapItem.fullItemID = GetCurrentID();
    if (removeWeapon) {
        currentWeapons.erase(currentItem.fullItemID);
        // 100 stands for the whole entry here: RemoveItem erases it whenever the amount reaches
        // its quantity.
        currentInventory.RemoveItem(InventoryItemType::Weapon, currentItem, 100);
    }
    currentWeapons.emplace(swapItem.fullItemID, swapItem);
    currentInventory.AddItem(InventoryItemType::Weapon, swapItem);
    SaveInventory();
    // This also happens when removeWeapon is false: the old weapon stays owned but gives up its
    // slot to the new one.
    if (currentItem.fullItemID == currentPrimaryWeapon) {
        SetPrimaryWeapon(swapItem.fullItemID);
        return true;
    }
    if (currentItem.fullItemID == currentSecondaryWeapon) {
        SetSecondaryWeapon(swapItem.fullItemID);
        return true;
    }
    return false;
}

// Takes the lowest id that is not the secondary, so one weapon never fills both slots. With 4, 7
// and 9 owned and 4 as the secondary, 7 becomes the primary.
void InventoryManager::SelectNewPrimary() {
    for (const auto& [id, item] : currentWeapons)
        if (id != currentSecondaryWeapon) {
            SetPrimaryWeapon(id);
            return;
        }
}

void InventoryManager::SelectNewSeconadry() {
    for (const auto& [id, item] : currentWeapons)
        if (id != currentPrimaryWeapon) {
            SetSecondaryWeapon(id);
            return;
        }
}

// Stores and saves the id without checking that it is owned; callers pass ids taken from
// currentWeapons or just added to it.
void InventoryManager::SetPrimaryWeapon(int id) {
    currentPrimaryWeapon = id;
    SaveData::SetInt(SavedKeys::CurrentPrimaryWeapon.key, id);
}

void InventoryManager::SetSecondaryWeapon(int id) {
    currentSecondaryWeapon = id;
    SaveData::SetInt(SavedKeys::CurrentSecondaryWeapon.key, id);
}

// The pointer leads into the owned table and is good only until that entry is removed. Plain
// fields changed through it do not reach the separate copy in currentInventory, but weaponData is
// shared by both copies.
InventoryItem* InventoryManager::GetItem(InventoryItemType type, int id) {
    ItemTable* owned = GetCurrentItems(type);
    if (owned)
        if (auto it = owned->find(id); it != owned->end()) return &it->second;
    engine::Debug::LogError("Could not find ID: " + std::to_string(id) + " in Data: " + EnumName(type));
    return nullptr;
}

// Counts weapons by their own level, not LevelToUse: for a level 10 player, weapons of level 8, 10
// and 12 give 2.
int InventoryManager::GetAvailableWeaponCount() {
    int n = 0;
    for (const auto& [id, item] : currentWeapons)
        if (item.currentItemLevel <= XPManager::CurrentPlayerLevel) ++n;
    return n;
}

int InventoryManager::GetItemCount(InventoryItemType type) {
    return type == InventoryItemType::Weapon ? static_cast<int>(currentWeapons.size()) : 0;
}

bool InventoryManager::HasInventoryItem(InventoryItemType type, int id) {
    const ItemTable* owned = GetCurrentItems(type);
    return owned && owned->contains(id);
}

int InventoryManager::InventoryItemQuantity(InventoryItemType type, int id) {
    const ItemTable* owned = GetCurrentItems(type);
    if (!owned) return 0;
    auto it = owned->find(id);
    return it == owned->end() ? 0 : it->second.currentQuantity;
}

int InventoryManager::GetItemAmount(InventoryItemType type, const InventoryItem& item) {
    return InventoryItemQuantity(type, item.fullItemID);
}

void InventoryManager::SetMaxWeapons(int amount) {
    currentMaxWeapons = amount;
    SaveInventory();
}

void InventoryManager::RemoveGrenades(int amount) {
    CurrentGrenades = std::max(CurrentGrenades - amount, 0);
    SaveData::SetInt(SavedKeys::CurrentGrenades.key, CurrentGrenades);
}

// The strict comparison is what std::sort requires for equal rarities; lower ones come first.
bool InventoryManager::SortByRarity(const LootItem& a, const LootItem& b) { return a.rarity < b.rarity; }

// Takes the middle of the table's range, so 2 to 4 gives 3. The result is always above 0, with 1
// for a missing row or an empty range.
float InventoryManager::ShotsFromTable(const InventoryItem& item) {
    auto row = DataManager::weaponData.find(item.itemBaseID);
    if (row == DataManager::weaponData.end()) return 1;
    const float shots = (row->second.minShotsToKillStandardEnemy + row->second.maxShotsToKillStandardEnemy) / 2;
    return shots > 0 ? shots : 1;
}

// Fills in missing stats before computing, which is why the item is not const. Shots derived here
// are written to the shared weaponData, so other copies of the item see them and the work is not
// repeated.
WeaponDetails InventoryManager::GetWeaponDetails(InventoryItem& item) {
    if (!item.weaponData) {
        engine::Debug::LogError("[InventoryManager] Weapon " + std::to_string(item.fullItemID) +
                                " has no stats; they are rolled from its table row");
        item.weaponData = std::make_shared<WeaponData>();
        if (auto row = DataManager::weaponData.find(item.itemBaseID); row != DataManager::weaponData.end())
            item.weaponData->RandomiseValues(row->second);
    }
    WeaponData& data = *item.weaponData;
    if (data.shotsToKillStandardEnemy == 0) {
        const int baseHealth = ProgressionManager::Inst ? ProgressionManager::Inst->baseEnemyHealth : 30;
        if (data.damage > 0) {
            // With a base health of 30, a record with a damage of 10 and no shots gets 3.
            data.shotsToKillStandardEnemy = static_cast<float>(baseHealth) / static_cast<float>(data.damage);
        } else {
            // An old record with neither: its table row decides rather than a division by zero.
            data.shotsToKillStandardEnemy = ShotsFromTable(item);
            engine::Debug::LogWarning("[InventoryManager] Weapon " + std::to_string(item.fullItemID) +
                                      " has no damage or shots to kill; its table row gives " +
                                      std::to_string(data.shotsToKillStandardEnemy));
        }
    }
    float multi = data.GetRarityMulti(item.itemRarity);
    // Written as a negation so that NaN is caught along with zero and negative values before the
    // division below. With 3 shots, a multiplier of 1.5 leaves 2.
    if (!(multi > 0)) multi = 1;
    WeaponDetails details;
    details.currentBulletDamage = ProgressionManager::GetBulletDamage(
        item.LevelToUse(), item.itemRarity, data.shotsToKillStandardEnemy / multi, details.currentAdditionalCritDamage);
    details.currentWeaponRating = CalculateWeaponRating(item, -1, -1);
    // Copied last, so the copy in the result points to the completed stats.
    details.currentItem = item;
    return details;
}

std::optional<WeaponDetails> InventoryManager::GetWeaponDetails(int id) {
    InventoryItem* item = GetItem(InventoryItemType::Weapon, id);
    if (!item) return std::nullopt;
    return GetWeaponDetails(*item);
}

// Guards the scene's per-rarity vectors, which may be shorter than the list of rarities; the
// fallback is chosen by the caller, 1 for a multiplier and 0 for an amount to add.
float InventoryManager::RatingValue(const std::vector<float>& byRarity, int rarity, float fallback, const char* name) {
    if (rarity >= 0 && rarity < static_cast<int>(byRarity.size())) return byRarity[static_cast<size_t>(rarity)];
    engine::Debug::LogError(std::string("[InventoryManager] ") + name + " has no value for rarity " +
                            std::to_string(rarity) + "; using " + std::to_string(fallback));
    return fallback;
}

// A negative override means the item's own value, so 0 is a real rarity. With a start of 100, 10
// per level, a multiplier of 1.5 and a base of 50, level 5 gives 10 * 4 * 1.5 + 150 = 210. Level 1
// adds nothing, leaving start plus base.
int InventoryManager::CalculateWeaponRating(const InventoryItem& item, int overrideRarity, int overrideLevel) {
    const InventoryManager* settings = instance.get();
    const int level = overrideLevel < 0 ? item.LevelToUse() : overrideLevel;
    const int rarity = overrideRarity < 0 ? static_cast<int>(item.itemRarity) : overrideRarity;
    const float start = settings ? settings->startRating : 100;
    const float perLevel = settings ? settings->ratingPerLevelUp : 10;
    const float multi = settings ? RatingValue(settings->ratingRarityMultipliers, rarity, 1, "ratingRarityMultipliers") : 1;
    const float base = settings ? RatingValue(settings->baseRarityValues, rarity, 0, "baseRarityValues") : 0;
    const float rating = perLevel * static_cast<float>(level - 1) * multi +
                         static_cast<float>(static_cast<int>(start) + static_cast<int>(base));
    return static_cast<int>(std::nearbyint(rating));   // halves to even
}

// Reverses CalculateWeaponRating as though the weapon were Rare. With a start of 100, 10 per
// level, a Rare multiplier of 2 and a base of 20, a rating of 200 gives (200 - 100 - 20) / 20 + 1
// = 5. Fractions are cut off, so 210 also gives 5. Without a manager, or with no gain per level,
// the answer is 1.
int InventoryManager::CalculateRarityIndependentLevelFromWeaponRating(int rating) {
    const InventoryManager* settings = instance.get();
    if (!settings) return 1;
    const int rare = static_cast<int>(Rarity::Rare);
    const float per = settings->ratingPerLevelUp * RatingValue(settings->ratingRarityMultipliers, rare, 1, "ratingRarityMultipliers");
    if (per == 0) return 1;
    return static_cast<int>((static_cast<float>(rating) - settings->startRating -
                             RatingValue(settings->baseRarityValues, rare, 0, "baseRarityValues")) /
                                per +
                            1);
}

// Finds the highest damage per unit of time that any catalogued weapon could reach with its best
// rolls and legendary multiplier. A firerateMin of 0.5, a health of 30, 2 shots and a multiplier
// of 1.5 give 2 * 30 / 2 * 1.5 = 45. Rows with a zero or negative divisor are passed over, and 0
// means none qualified.
int InventoryManager::GetCurrentLevelReferenceDamage() {
    const int baseHealth = ProgressionManager::Inst ? ProgressionManager::Inst->baseEnemyHealth : 30;
    double best = 0;
    for (const std::string& id : allWeaponsCatalogue) {
        auto row = DataManager::weaponData.find(id);
        if (row == DataManager::weaponData.end() || row->second.firerateMin <= 0 ||
            row->second.minShotsToKillStandardEnemy <= 0)
            continue;
        const WeaponCSVData& r = row->second;
        best = std::max(best, 1.0 / r.firerateMin * baseHealth / r.minShotsToKillStandardEnemy * r.legendaryMulti);
    }
    return static_cast<int>(std::nearbyint(best));
}

// Widens one set of bounds per weapon type over all its table rows. Damage is health divided by
// shots, so the most shots give the low bound: 30 health and 2 to 5 shots span 6 to 15, a
// difference of 9. The difference is recomputed on every row, so the last one leaves it matching
// the final bounds.
void InventoryManager::CalculateReferenceRatingData() {
    allWeaponReferenceRatingData.clear();
    const int baseHealth = ProgressionManager::Inst ? ProgressionManager::Inst->baseEnemyHealth : 30;
    for (const std::string& id : allWeaponsCatalogue) {
        auto row = DataManager::weaponData.find(id);
        if (row == DataManager::weaponData.end()) continue;
        const WeaponCSVData& r = row->second;
        WeaponRatingData& d = allWeaponReferenceRatingData[r.type];
        if (r.maxShotsToKillStandardEnemy > 0)
            d.referenceLowDamageValue = std::min(d.referenceLowDamageValue, baseHealth / r.maxShotsToKillStandardEnemy);
        if (r.minShotsToKillStandardEnemy > 0)
            d.referenceHighDamageValue = std::max(d.referenceHighDamageValue, baseHealth / r.minShotsToKillStandardEnemy);
        d.damageDifference = d.referenceHighDamageValue - d.referenceLowDamageValue;
        d.referenceLowestRange = std::min(d.referenceLowestRange, r.rangeMin);
        d.referenceHighestRange = std::max(d.referenceHighestRange, r.rangeMax);
        d.referenceLowestSpread = std::min(d.referenceLowestSpread, r.weaponSpreadMin);
        d.referenceHighestSpread = std::max(d.referenceHighestSpread, r.weaponSpreadMax);
        d.referenceLowestReload = std::min(d.referenceLowestReload, r.reloadTimeMin);
        d.referenceHighestReload = std::max(d.referenceHighestReload, r.reloadTimeMax);
        d.referenceLowestFirerate = std::min(d.referenceLowestFirerate, r.firerateMin);
        d.referenceHighestFirerate = std::max(d.referenceHighestFirerate, r.firerateMax);
    }
}

// The callback holds a Ref and tests it, because the manager may be gone by the time the
// advertisement finishes.
void InventoryManager::ShowTrialWeaponAd() {
    engine::Ref<InventoryManager> self(this);
    AdManager::ShowRewardedAd("havlok_legendary_trial", std::nullopt, [self] {
        if (self) self->GenerateTrialWeapon();
    }, nullptr);
}

// The menu screens are closed first, and the trial weapon joins the current loot before the reveal
// screen opens, so that it is there to be shown. `from` keeps its default position when there is
// no store or UI camera.
void InventoryManager::GenerateTrialWeapon() {
    if (PanelManager* panels = PanelManager::Instance.get()) {
        panels->DisableScreen(PanelID::ModeType);
        panels->DisableScreen(PanelID::MainMenu);
        panels->DisableScreen(PanelID::Navigation);
    }
    if (LootManager::instance) {
        engine::Vector3 from;
        if (UI_Store::instance && UIManager::CameraUI())
            from = UIManager::CameraUI()->WorldToScreenPoint(UI_Store::instance->transform()->position());
        LootManager::instance->AddToCurrentLoot(from, LootManager::PopulateLegendaryTrial());
    }
    if (PanelManager* panels = PanelManager::Instance.get()) panels->EnableScreen(PanelID::EmblemReveal);
}

// This switch and the two below must cover the same categories as Inventory::Item. Loading
// dereferences their results untested, which holds because it passes only Pickup, Weapon and
// Explosive.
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

// New grenades go to ConsumablesManager; CurrentGrenades is not touched.
void InventoryManager::AddGrenades(int amount) {
    ConsumablesManager::AddConsumableAmount(amount, ConsumablesManager::Consumable::Grenade, false);
}

// Writes the whole of currentInventory each time. The id tables are not saved, so a change made
// only there is lost at the next start.
void InventoryManager::SaveInventory() {
    InventoryManager* manager = instance.get();
    if (!manager) {
        engine::Debug::LogError("[InventoryManager] No inventory manager; the inventory was not saved");
        return;
    }
    SaveData::SetString(SavedKeys::SavedInventory.key, manager->currentInventory.ToJson());
}

// Only going into the pause writes the counter; coming back does not.
void InventoryManager::OnApplicationPause(bool paused) {
    if (paused) SetHighestID();
}

void InventoryManager::OnApplicationQuit() { SetHighestID(); }

}  // namespace game
