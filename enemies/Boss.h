#pragma once
#include <array>
#include <string_view>

#include "engine/Object.h"
#include "foundation/EnumInfo.h"
#include "run/Damageable.h"

namespace game {

// Base of the level bosses. For now the one live boss that grenades reach; the fight, its thirds, its
// projectiles and its death come with the bosses.
class Boss : public Damageable {
public:
    enum class IntroState : int { Waiting = 0, Intro = 1, Gameplay = 2 };

    // The live boss; a destroyed one reads as none.
    static inline engine::Ref<Boss> instance;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Boss::IntroState> {
    using S = game::Boss::IntroState;
    static constexpr std::string_view fullName = "Boss+IntroState";
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"Waiting", S::Waiting},
        {"Intro", S::Intro},
        {"Gameplay", S::Gameplay},
    }};
};
