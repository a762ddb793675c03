#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/WeaponRatingData.h"
#include "meta/Inventory.h"
#include "meta/InventoryItem.h"
#include "meta/InventoryItemType.h"
#include "meta/ZoneLootItem.h"
#include "run/Weapon.h"
#include "run/WeaponDetails.h"

namespace game {

class LootItem;

// What the player owns: the catalogues of known ids, the owned items by unique id beside the saved lists, the
// unique-id counter, the equipped weapons, the legendary trial weapon of the next run, and the weapon numbers
// the weapon set-up and the screens need (damage, critical extra, rating).
class InventoryManager final : public engine::Component {
public:
    using ItemTable = std::map<int, InventoryItem>;   // by fullItemID
    using Catalogue = std::map<std::string, std::string>;

    static inline engine::Ref<InventoryManager> instance;

    std::vector<std::string> startingItems;   // the first becomes primary, the second secondary
    std::vector<std::string> rarityFrameSprites;   // by Rarity, for the screens
    std::vector<std::string> weaponTypeSprites;    // by Weapon::Type, for the screens
    int currentMaxWeapons = 5;
    int initialGrenades = 3;
    float upgradePowerOf = 1.8f;
    float startRating = 100;
    std::vector<float> ratingPerTierUp;
    float ratingPerLevelUp = 10;
    std::vector<float> ratingRarityMultipliers;   // by Rarity: scales the rating gained per level
    std::vector<float> baseRarityValues;          // by Rarity: rating added for the rarity
    std::vector<ZoneLootItem> fppWeapons;

    static inline std::vector<std::string> allPickupsCatalogue;
    static inline std::vector<std::string> allWeaponsCatalogue;
    static inline std::vector<std::string> allExplosiveCatalogue;
    static inline Catalogue pickupsCatalogue;
    static inline Catalogue weaponsCatalogue;
    static inline Catalogue explosiveCatalogue;
    static inline ItemTable currentPickups;
    static inline ItemTable currentWeapons;
    static inline ItemTable currentExplosives;
    static inline int currentPrimaryWeapon = 0;
    static inline int currentSecondaryWeapon = 0;
    static inline int currentHighestID = 0;
    static inline int CurrentGrenades = 0;   // an older build's count, only read to move it
    static inline int CurrentFreezeGrenades = 0;
    static inline int CurrentMercenaries = 0;
    static inline int CurrentFieryBullets = 0;
    static inline int CurrentShields = 0;
    static inline int weaponLevelMultiplier = 15;
    // The spread of each weapon type's numbers over the catalogue, for the rating bars of the screens.
    static inline std::map<Weapon::Type, WeaponRatingData> allWeaponReferenceRatingData;
    // The legendary trial weapon the next run uses as its primary weapon; none when no trial is on.
    static inline std::optional<InventoryItem> TrialWeapon;

    Inventory currentInventory;

    static constexpr const char* pickupsCataloguePath = "CSVs/Zombie_PickupsCatalogue";
    static constexpr const char* weaponsCataloguePath = "CSVs/Zombie_WeaponsCatalogue";
    static constexpr const char* explosivesCataloguePath = "CSVs/Zombie_ExplosivesCatalogue";

    void Init();
    void LoadAllCatalogues();
    void InitializeInventory();
    void SetInitialInventoryItems();
    // Empties the catalogues and the owned tables; instance stays.
    static void DeInit();

    // The counter advanced by one, saved at once.
    static int GetCurrentID();
    static void SetHighestID();

    // False when the id is not in the category's catalogue (logged).
    bool AddInventoryItem(InventoryItemType type, InventoryItem item, int amount);
    bool TryAddWeapon(const InventoryItem& item);
    // False when the item is not owned, or (without dropItems) when fewer are owned than asked.
    bool RemoveInventoryItem(InventoryItemType type, const InventoryItem& item, int amount, bool dropItems);
    // Replaces currentItem by swapItem (which takes a fresh id while its own is owned), keeping currentItem
    // unless removeWeapon. True when swapItem took currentItem's primary or secondary slot.
    bool SwapWeapons(const InventoryItem& currentItem, InventoryItem& swapItem, bool removeWeapon);
    static void SelectNewPrimary();
    static void SelectNewSeconadry();
    static void SetPrimaryWeapon(int id);
    static void SetSecondaryWeapon(int id);
    // The owned entry, or none (logged).
    static InventoryItem* GetItem(InventoryItemType type, int id);
    // None for Count.
    static ItemTable* GetCurrentItems(InventoryItemType type);
    static Catalogue* GetCatalogue(InventoryItemType type);
    static std::vector<std::string>* GetCatalogueList(InventoryItemType type);
    // Owned weapons whose level the player has reached.
    static int GetAvailableWeaponCount();
    static int GetItemCount(InventoryItemType type);
    static bool HasInventoryItem(InventoryItemType type, int id);
    static int InventoryItemQuantity(InventoryItemType type, int id);
    static int GetItemAmount(InventoryItemType type, const InventoryItem& item);
    void SetMaxWeapons(int amount);
    static void AddGrenades(int amount);
    static void RemoveGrenades(int amount);
    static void SaveInventory();
    // Orders loot entries by ascending rarity.
    static bool SortByRarity(const LootItem& a, const LootItem& b);

    // The damage of one bullet and the extra of a critical hit from the curves, at the item's level to use,
    // and its rating. A weapon saved before shots-to-kill existed gets them from its old damage first.
    static WeaponDetails GetWeaponDetails(InventoryItem& item);
    // None (logged) when the weapon is not owned.
    static std::optional<WeaponDetails> GetWeaponDetails(int id);
    // -1 for either override means the item's own rarity or level to use.
    static int CalculateWeaponRating(const InventoryItem& item, int overrideRarity, int overrideLevel);
    static int CalculateRarityIndependentLevelFromWeaponRating(int rating);
    static int GetCurrentLevelReferenceDamage();
    static void CalculateReferenceRatingData();

    // The legendary trial: a rewarded ad, then the trial chest opens on the reveal screen.
    void ShowTrialWeaponAd();
    void GenerateTrialWeapon();

    std::string TypeName() const override { return "InventoryManager"; }
    static void Describe(engine::Fields<InventoryManager>& f);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void PopulateCatalogue(InventoryItemType type, const char* path);
    static float RatingValue(const std::vector<float>& byRarity, int rarity, float fallback, const char* name);
    // The table's shots-to-kill for a weapon whose save has neither those nor a damage.
    static float ShotsFromTable(const InventoryItem& item);
};

}  // namespace game
