/*
 * Builds a city record from a row's first two cells, name then prefab; further cells are ignored.
 */
#include "foundation/WorldMapCityData.h"

#include "foundation/DataError.h"

namespace game {

WorldMapCityData::WorldMapCityData(const std::vector<std::string>& row) {
    if (row.size() < 2)
        throw DataError("A city row needs 2 cells, this one has " + std::to_string(row.size()) + ".");
    cityName = row[0];
    prefabID = row[1];
}

}  // namespace game
