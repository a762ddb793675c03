#pragma once
#include <array>
#include <string_view>

#include "foundation/EnumInfo.h"

namespace game {

// The state of the run. MiniBoss_DEPRECATED, FTUE and Minigame are kept for their numbers and never set.
enum class GameState : int {
    Menu = 0,
    InGame = 1,
    Paused = 2,
    MiniBoss_DEPRECATED = 3,
    GameOver = 4,
    FTUE = 5,
    Minigame = 6,
    Havlok = 7,
    Continue = 8,
};

}  // namespace game

template <>
struct game::EnumInfo<game::GameState> {
    using S = game::GameState;
    static constexpr std::string_view fullName = "GameState";
    static constexpr std::array<EnumEntry<S>, 9> entries{{
        {"Menu", S::Menu},
        {"InGame", S::InGame},
        {"Paused", S::Paused},
        {"MiniBoss_DEPRECATED", S::MiniBoss_DEPRECATED},
        {"GameOver", S::GameOver},
        {"FTUE", S::FTUE},
        {"Minigame", S::Minigame},
        {"Havlok", S::Havlok},
        {"Continue", S::Continue},
    }};
};
