#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/MilestoneData.h"
#include "foundation/WeaponCSVData.h"
#include "foundation/WorldMapCityData.h"
#include "meta/Rarity.h"

namespace game {

class WeaponArtScriptable;
class WeaponSkinScriptable;

// The static weapon data: the weapon table, the weapon art and the weapon skins, loaded once at start-up and
// kept for the whole process (across scene reloads) until DeInit; also writes the first-run save defaults.
class DataManager : public engine::Component {
public:
    static inline engine::Ref<DataManager> instance;

    static inline std::vector<WeaponCSVData> allWeaponData;   // table order
    static inline std::map<std::string, WeaponCSVData> weaponData;   // by uniqueID
    static inline std::vector<std::shared_ptr<const WeaponArtScriptable>> allWeaponArtData;   // load order
    static inline std::map<std::string, std::shared_ptr<const WeaponArtScriptable>> weaponArtData;   // by weaponID
    // Load order within each rarity: the first is that rarity's default skin.
    static inline std::map<Rarity, std::vector<std::shared_ptr<const WeaponSkinScriptable>>> allWeaponSkinData;
    static inline std::map<std::string, std::shared_ptr<const WeaponSkinScriptable>> weaponSkinData;   // by uniqueID
    // Never filled.
    static inline std::map<int, MilestoneData> allMilestoneData;
    static inline std::map<std::string, int> charMilestones;
    static inline std::vector<WorldMapCityData> allCityData;

    static constexpr const char* weaponCSVPath = "CSVs/Vorlith_Weapons";
    static constexpr const char* weaponArtResourcePath = "WeaponArt";
    static constexpr const char* weaponSkinsResourcePath = "WeaponSkins";
    static constexpr const char* standardEnemySpawnDataPath = "EnemySpawnData/Standard_Kits";
    static constexpr const char* cityCSVPath = "CSVs/CityNames";

    // Registers the first live manager, then loads the weapon data and writes the first-run defaults.
    // A missing or malformed weapon table raises DataError, which stops the start-up here.
    void Init();
    // Raises DataError for a missing table, a table without rows, a bad row or a duplicate id; the rows, art
    // and skins loaded before the fault stay in the tables.
    void LoadWeaponData();
    void LoadSaveData();
    // Empties every static table; instance stays.
    void DeInit();

    static bool MilestoneAvailable(int index);
    // The entry under index; a default record (logged) when there is none.
    static MilestoneData GetMilestoneData(int index);

    std::string TypeName() const override { return "DataManager"; }
};

}  // namespace game
