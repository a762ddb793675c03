/*
 * Numbers the six kinds of environment and pairs each value with its spelling for code that goes
 * through EnumInfo.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The kind of kit of the older kit spawner.
enum class EnvironmentType : int { Forest = 0, Bramble = 1, BlueForest = 2, PinkForest = 3, TealForest = 4, Graveyard = 5, Count = 6 };

}  // namespace game

template <>
struct game::EnumInfo<game::EnvironmentType> {
    using E = game::EnvironmentType;
    static constexpr std::string_view fullName = "EnvironmentType";
    // The size is written out, so a new enumerator needs both a row here and a larger number.
    static constexpr std::array<EnumEntry<E>, 7> entries{{
        {"Forest", E::Forest},
        {"Bramble", E::Bramble},
        {"BlueForest", E::BlueForest},
        {"PinkForest", E::PinkForest},
        {"TealForest", E::TealForest},
        {"Graveyard", E::Graveyard},
        {"Count", E::Count},
    }};
};
