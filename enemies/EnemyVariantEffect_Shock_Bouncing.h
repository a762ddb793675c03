#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"

namespace game {

// A shock spark that zig-zags across the lane between its edges while it closes in on the player.
class EnemyVariantEffect_Shock_Bouncing final : public EnemyVariantEffect {
public:
    float vertSpeed = 10;
    float horiSpeed = 5;
    bool isMovingLeft = false;
    float areaEdge = 2.75f;

    std::string TypeName() const override { return "EnemyVariantEffect_Shock_Bouncing"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Shock_Bouncing>& f);

protected:
    void Update() override;
};

}  // namespace game
