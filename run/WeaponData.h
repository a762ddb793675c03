#pragma once
#include <string>

#include "meta/Rarity.h"
#include "run/Weapon.h"

namespace game {

class WeaponCSVData;

// The rolled stats of one weapon, kept with the owned item.
class WeaponData {
public:
    std::string displayName;
    std::string uniqueID;
    Weapon::Type type = Weapon::Type::Rifle;
    float shotsToKillStandardEnemy = 0;
    float range = 0;
    float maxRange = 0;
    float firerate = 0;
    float reloadTime = 0;
    int clipSize = 0;
    float weaponSpread = 0;
    float commonMulti = 0;
    float uncommonMulti = 0;
    float rareMulti = 0;
    float epicMulti = 0;
    float legendaryMulti = 0;
    float laserHue = 0.666f;
    int damage = 0;   // only older saves carry it

    // Copies the fixed values of the row and rolls the ranged ones between the row's bounds.
    void RandomiseValues(const WeaponCSVData& row);
    // 1 for a value outside the five rarities.
    float GetRarityMulti(Rarity rarity) const;
};

}  // namespace game
