#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// A shock wall that rolls towards the player and widens as it goes, with sparks on its two edges.
class EnemyVariantEffect_Shock_Expanding final : public EnemyVariantEffect {
public:
    float vertSpeed = 4;
    engine::Ref<engine::Transform> boxTransform;
    float expandRate = 0.1f;
    engine::Vector3 originalSize{1, 1, 1};
    engine::Ref<engine::Transform> leftEdgeTrans;
    engine::Ref<engine::Transform> rightEdgeTrans;
    engine::Ref<engine::Transform> leftEdgePFX;
    engine::Ref<engine::Transform> rightEdgePFX;
    float ySize = 1;
    float zSize = 1;

    void Init(const engine::Template& prefab, bool isChild) override;

    std::string TypeName() const override { return "EnemyVariantEffect_Shock_Expanding"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Shock_Expanding>& f);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
