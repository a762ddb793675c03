#pragma once
#include <string>
#include <vector>

namespace game {

// One row of the world-map city table (no table ships; kept for the record family).
class WorldMapCityData {
public:
    std::string cityName;
    std::string prefabID;

    WorldMapCityData() = default;
    // Raises DataError on a missing cell.
    explicit WorldMapCityData(const std::vector<std::string>& row);
};

}  // namespace game
