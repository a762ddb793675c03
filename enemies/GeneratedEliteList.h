#pragma once
#include <optional>
#include <string>
#include <vector>

#include "enemies/GeneratedElite.h"

namespace game {

class EliteData;

// The generated elites by elite index, saved as {"list": [{"rarity": 2, "prefab": "Elite_Brute"}, ...]}. A
// template is saved by its name and read back only as one of the elite templates the roster knows.
struct GeneratedEliteList {
    std::vector<GeneratedElite> list;

    std::string ToJson() const;
    // Nothing for text that is not such a record (the reason in error); unknown templates read as none.
    static std::optional<GeneratedEliteList> FromJson(const std::string& text, const std::vector<EliteData>& known,
                                                      std::string& error);
};

}  // namespace game
