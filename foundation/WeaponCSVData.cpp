/*
 * Builds one weapon record from the cells of a table row. The constructor picks cells by their
 * fixed column position and converts them through two small helpers, one for text and one for
 * finite floats. The first bad cell throws out of the constructor, so no half-filled record
 * reaches the caller.
 */
#include "foundation/WeaponCSVData.h"

#include <cmath>

#include "foundation/EnumInfo.h"
#include "foundation/Extensions.h"

namespace game {

WeaponCSVData::WeaponCSVData(const std::vector<std::string>& row) {
    // The enum value is the cell's index, so moving a column in the table means renumbering
    // CSVCols.
    auto cell = [&row](CSVCols c) -> const std::string& { return Extensions::StringFromEnum(row, c); };
    auto number = [&cell](CSVCols c) {
        float f = Extensions::ParseFloat(cell(c));
        // "NaN" and "Infinity" read as numbers, but no weapon statistic can be one.
        if (!std::isfinite(f)) throw DataError("'" + cell(c) + "' is not a finite number.");
        return f;
    };

    displayName = cell(CSVCols::Name);
    uniqueID = cell(CSVCols::ID);
    const std::string& typeName = cell(CSVCols::Type);
    // An unknown name stops the row here; otherwise the record would silently keep its default
    // type, Rifle.
    auto parsedType = EnumFromName<Weapon::Type>(typeName);
    if (!parsedType) throw DataError("Requested value '" + typeName + "' was not found.");
    type = *parsedType;
    iconPath = cell(CSVCols::BaseIcon);
    maxShotsToKillStandardEnemy = number(CSVCols::MaxShotsToKillStandardEnemy);
    minShotsToKillStandardEnemy = number(CSVCols::MinShotsToKillStandardEnemy);
    rangeMin = number(CSVCols::EffectiveRangeMin);
    rangeMax = number(CSVCols::EffectiveRangeMax);
    maxRange = number(CSVCols::MaxRange);
    firerateMin = number(CSVCols::FirerateMin);
    firerateMax = number(CSVCols::FirerateMax);
    reloadTimeMin = number(CSVCols::ReloadMin);
    reloadTimeMax = number(CSVCols::ReloadMax);
    // The clip size is a whole count and goes through ParseInt, not through the finite check in
    // number. weaponTier has no column here and keeps its 0.
    clipSize = Extensions::ParseInt(cell(CSVCols::ClipSize));
    weaponSpreadMin = number(CSVCols::WeaponSpreadMin);
    weaponSpreadMax = number(CSVCols::WeaponSpreadMax);
    commonMulti = number(CSVCols::CommonMulti);
    uncommonMulti = number(CSVCols::UncommonMulti);
    rareMulti = number(CSVCols::RareMulti);
    epicMulti = number(CSVCols::EpicMulti);
    legendaryMulti = number(CSVCols::LegendaryMulti);
}

}  // namespace game
