#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

// A toxic shot that homes in on the player until it is close, then flies on while its turning dies away.
class EnemyVariantEffect_Toxic_Tracking final : public EnemyVariantEffect {
public:
    float moveSpeed = 5;
    float rotateSpeed = 2;
    float distanceToPlayerLimit = 3;
    float yRot = 180;
    float distanceToPlayerCheck = 0;
    bool isActive = true;
    float startRotSpeed = 0;
    engine::Quaternion rotation = engine::Quaternion::identity;
    float trackingDecreaseRate = 4;
    engine::Vector3 startPos{0, 1, 0};

    void Init(const engine::Template& prefab, bool isChild) override;

    std::string TypeName() const override { return "EnemyVariantEffect_Toxic_Tracking"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Toxic_Tracking>& f);

protected:
    void Awake() override;
    void LateUpdate() override;
};

}  // namespace game
