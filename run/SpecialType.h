/*
 * Defines the special-item kinds and the table that pairs each with its text name.
 */
#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// Kinds of special-item templates of the design tuning.
enum class SpecialType : int {
    Chest = 0,
    Powerup_SuperCharge = 1,
    Powerup_CoinFrenzy = 2,
    Powerup_SuperScore = 3,
};

}  // namespace game

template <>
struct game::EnumInfo<game::SpecialType> {
    using E = game::SpecialType;
    static constexpr std::string_view fullName = "SpecialType";
    // A new kind needs its own entry and a larger array size; an enumerator without an entry still
    // compiles.
    static constexpr std::array<EnumEntry<E>, 4> entries{{
        {"Chest", E::Chest},
        {"Powerup_SuperCharge", E::Powerup_SuperCharge},
        {"Powerup_CoinFrenzy", E::Powerup_CoinFrenzy},
        {"Powerup_SuperScore", E::Powerup_SuperScore},
    }};
};
