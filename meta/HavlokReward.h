#pragma once
#include <string>
#include <utility>

namespace game {

// What reaching one Havlok pays.
struct HavlokReward {
    std::string havlokName;
    float cashGiven = 0;
    float scrapGiven = 0;

    HavlokReward() = default;
    HavlokReward(std::string name, float cash, float scrap)
        : havlokName(std::move(name)), cashGiven(cash), scrapGiven(scrap) {}
};

}  // namespace game
