#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The elemental variant of a zombie and of the hazard it leaves.
enum class Element : int {
    None = 0,
    Toxic = 1,
    Icy = 2,
    Shock = 3,
};

}  // namespace game

template <>
struct game::EnumInfo<game::Element> {
    using E = game::Element;
    static constexpr std::string_view fullName = "Element";
    static constexpr std::array<EnumEntry<E>, 4> entries{{
        {"None", E::None},
        {"Toxic", E::Toxic},
        {"Icy", E::Icy},
        {"Shock", E::Shock},
    }};
};
