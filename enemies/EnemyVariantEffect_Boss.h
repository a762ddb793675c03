#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"

namespace game {

// A boss projectile: recycling only switches it off, so it stays in the boss's pool for its next use.
class EnemyVariantEffect_Boss final : public EnemyVariantEffect {
public:
    void Recycle() override;

    std::string TypeName() const override { return "EnemyVariantEffect_Boss"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Boss>& f) { f.template Base<EnemyVariantEffect>(); }
};

}  // namespace game
