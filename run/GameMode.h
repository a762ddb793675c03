#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// How a level is played: on foot, or mounted on a vehicle weapon.
enum class GameMode : int {
    Standard = 0,
    Vehicle = 1,
};

}  // namespace game

template <>
struct game::EnumInfo<game::GameMode> {
    using E = game::GameMode;
    static constexpr std::string_view fullName = "GameMode";
    static constexpr std::array<EnumEntry<E>, 2> entries{{
        {"Standard", E::Standard},
        {"Vehicle", E::Vehicle},
    }};
};
