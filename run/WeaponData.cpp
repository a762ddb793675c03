/*
 * Rolls a weapon's statistics from a table row and picks its multiplier by rarity. The rolled
 * values are what Weapon later copies as its range, cooldown, reload time and spread.
 */
#include "run/WeaponData.h"

#include "engine/Random.h"
#include "foundation/WeaponCSVData.h"

namespace game {

// Each call rolls anew and overwrites the earlier statistics, so a weapon that should keep its
// values must not pass through here again. The damage field is left alone.
void WeaponData::RandomiseValues(const WeaponCSVData& row) {
    displayName = row.displayName;
    uniqueID = row.uniqueID;
    type = row.type;
    maxRange = row.maxRange;
    clipSize = row.clipSize;
    commonMulti = row.commonMulti;
    uncommonMulti = row.uncommonMulti;
    rareMulti = row.rareMulti;
    epicMulti = row.epicMulti;
    legendaryMulti = row.legendaryMulti;
    shotsToKillStandardEnemy = engine::Random::Range(row.minShotsToKillStandardEnemy, row.maxShotsToKillStandardEnemy);
    range = engine::Random::Range(row.rangeMin, row.rangeMax);
    firerate = engine::Random::Range(row.firerateMin, row.firerateMax);
    reloadTime = engine::Random::Range(row.reloadTimeMin, row.reloadTimeMax);
    weaponSpread = engine::Random::Range(row.weaponSpreadMin, row.weaponSpreadMax);
    // The hue covers the whole colour circle and does not depend on the row.
    laserHue = engine::Random::Range(0.0f, 1.0f);
}

float WeaponData::GetRarityMulti(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common: return commonMulti;
        case Rarity::Uncommon: return uncommonMulti;
        case Rarity::Rare: return rareMulti;
        case Rarity::Epic: return epicMulti;
        case Rarity::Legendary: return legendaryMulti;
    }
    return 1;
}

}  // namespace game
