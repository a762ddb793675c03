#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The difficulty class of an authored layout; each level of a chapter draws from one.
enum class KitDifficulty : int { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3 };

}  // namespace game

template <>
struct game::EnumInfo<game::KitDifficulty> {
    using K = game::KitDifficulty;
    static constexpr std::string_view fullName = "KitDifficulty";
    static constexpr std::array<EnumEntry<K>, 4> entries{{
        {"Easy", K::Easy},
        {"Medium", K::Medium},
        {"Hard", K::Hard},
        {"VeryHard", K::VeryHard},
    }};
};
