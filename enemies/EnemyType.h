#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The kinds of zombie. Speed is the exploding runner; Idle zombies stand still until the player is in sight.
enum class EnemyType : int {
    Standard = 0,
    Speed = 1,
    Tank = 2,
    Critter = 3,
    Exploding = 4,
    Miniboss1 = 5,
    Idle = 6,
    Stalker = 7,
    Shielder = 8,
};

}  // namespace game

template <>
struct game::EnumInfo<game::EnemyType> {
    using E = game::EnemyType;
    static constexpr std::string_view fullName = "EnemyType";
    static constexpr std::array<EnumEntry<E>, 9> entries{{
        {"Standard", E::Standard},
        {"Speed", E::Speed},
        {"Tank", E::Tank},
        {"Critter", E::Critter},
        {"Exploding", E::Exploding},
        {"Miniboss1", E::Miniboss1},
        {"Idle", E::Idle},
        {"Stalker", E::Stalker},
        {"Shielder", E::Shielder},
    }};
};
