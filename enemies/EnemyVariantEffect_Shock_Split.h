/*
 * Declares the shock wall that moves in two phases, with its tuning, its box and edge references,
 * and the state that tells the phases apart.
 */
#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A shock wall that first runs sideways to the lane's edge, then rolls back towards the player widening.
class EnemyVariantEffect_Shock_Split final : public EnemyVariantEffect {
public:
    // Has to be set above 0: at the default the wall never reaches its edge and stays in the first
    // phase.
    float horiSpeed = 0;
    float vertSpeed = 0;
    float expandRate = 0.1f;
    engine::Ref<engine::Transform> boxTransform;
    engine::Vector3 originalSize{1, 1, 1};
    bool isGoingLeft = false;
    engine::Ref<engine::Transform> leftEdgeTrans;
    engine::Ref<engine::Transform> rightEdgeTrans;
    engine::Ref<engine::Transform> leftEdgePFX;
    engine::Ref<engine::Transform> rightEdgePFX;
    // Runtime state, like the two sizes below: Describe does not list it, and Init sets it.
    bool isSplitting = true;
    float ySize = 1;
    float zSize = 1;
    float areaEdge = 2.75f;
    engine::Vector3 startPos{0, 1, 0};

    void Init(const engine::Template& prefab, bool isChild) override;

    std::string TypeName() const override { return "EnemyVariantEffect_Shock_Split"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Shock_Split>& f);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
