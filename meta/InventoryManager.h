#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "meta/Inventory.h"
#include "meta/InventoryItem.h"
#include "meta/InventoryItemType.h"

namespace game {

// What the player owns: the catalogues of known ids, the owned items by unique id beside the saved lists, the
// unique-id counter and the equipped weapons. For now what start-up, the old-save migration and the grants need.
class InventoryManager final : public engine::Component {
public:
    using ItemTable = std::map<int, InventoryItem>;   // by fullItemID
    using Catalogue = std::map<std::string, std::string>;

    static inline engine::Ref<InventoryManager> instance;

    std::vector<std::string> startingItems;   // the first becomes primary, the second secondary
    int currentMaxWeapons = 5;
    int initialGrenades = 3;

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
    // None for Count.
    static ItemTable* GetCurrentItems(InventoryItemType type);
    static Catalogue* GetCatalogue(InventoryItemType type);
    static void AddGrenades(int amount);
    static void SaveInventory();

    std::string TypeName() const override { return "InventoryManager"; }
    static void Describe(engine::Fields<InventoryManager>& f);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void PopulateCatalogue(InventoryItemType type, const char* path);
    static std::vector<std::string>* GetCatalogueList(InventoryItemType type);
};

}  // namespace game
