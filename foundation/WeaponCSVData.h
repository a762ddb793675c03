#pragma once
#include <string>
#include <vector>

#include "run/Weapon.h"

namespace game {

// One row of the weapon table.
class WeaponCSVData {
public:
    // The table's columns, by position.
    enum class CSVCols : int {
        Name = 0,
        ID = 1,
        Type = 2,
        BaseIcon = 3,
        MaxShotsToKillStandardEnemy = 4,
        MinShotsToKillStandardEnemy = 5,
        EffectiveRangeMin = 6,
        EffectiveRangeMax = 7,
        MaxRange = 8,
        FirerateMin = 9,
        FirerateMax = 10,
        ReloadMin = 11,
        ReloadMax = 12,
        ClipSize = 13,
        WeaponSpreadMin = 14,
        WeaponSpreadMax = 15,
        CommonMulti = 16,
        UncommonMulti = 17,
        RareMulti = 18,
        EpicMulti = 19,
        LegendaryMulti = 20,
    };

    std::string displayName;
    std::string uniqueID;   // the weapon model's name
    Weapon::Type type = Weapon::Type::Rifle;
    int weaponTier = 0;
    std::string iconPath;
    float minShotsToKillStandardEnemy = 0;
    float maxShotsToKillStandardEnemy = 0;
    float rangeMin = 0;
    float rangeMax = 0;
    float maxRange = 0;
    float firerateMin = 0;   // seconds per shot
    float firerateMax = 0;
    float reloadTimeMin = 0;
    float reloadTimeMax = 0;
    int clipSize = 0;
    float weaponSpreadMin = 0;
    float weaponSpreadMax = 0;
    float commonMulti = 0;
    float uncommonMulti = 0;
    float rareMulti = 0;
    float epicMulti = 0;
    float legendaryMulti = 0;

    WeaponCSVData() = default;
    // Raises DataError on a missing cell, a bad number or a type that is not a Weapon::Type name (exact case).
    // Cells past the last column are ignored.
    explicit WeaponCSVData(const std::vector<std::string>& row);
};

}  // namespace game
