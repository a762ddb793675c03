#pragma once
#include <array>
#include <string>
#include <string_view>

#include "enemies/Boss.h"

namespace game {

// A fourth boss that was never finished: its state getters raise a not-implemented error, so no chapter may
// spawn it (the spawn director logs and skips it).
class Boss_Nightmare final : public Boss {
public:
    enum class State : int { Spawn = 0, Gameplay = 1, Dying = 2 };

    int CurrentState() const override;
    int DeathState() const override;
    bool IsDead() const override;

    std::string TypeName() const override { return "Boss_Nightmare"; }
    static void Describe(engine::Fields<Boss_Nightmare>& f) { f.template Base<Boss>(); }
};

}  // namespace game
