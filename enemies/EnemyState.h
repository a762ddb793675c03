#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// Where a zombie is in its life: Dying from its removal until its pool takes it back.
enum class EnemyState : int {
    Idle = 0,
    Roaming = 1,
    Chasing = 2,
    Recovery = 3,
    Dying = 4,
    Spawning = 5,
};

}  // namespace game

template <>
struct game::EnumInfo<game::EnemyState> {
    using E = game::EnemyState;
    static constexpr std::string_view fullName = "EnemyState";
    static constexpr std::array<EnumEntry<E>, 6> entries{{
        {"Idle", E::Idle},
        {"Roaming", E::Roaming},
        {"Chasing", E::Chasing},
        {"Recovery", E::Recovery},
        {"Dying", E::Dying},
        {"Spawning", E::Spawning},
    }};
};
