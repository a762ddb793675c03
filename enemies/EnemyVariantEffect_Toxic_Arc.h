#pragma once
#include <string>

#include "enemies/EnemyVariantEffect.h"
#include "engine/AnimationCurve.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

namespace game {

// A toxic blob lobbed to a point around where it starts, where it lands as an acid puddle. The landing angle
// drifts from one launch to the next across every blob in the game.
class EnemyVariantEffect_Toxic_Arc final : public EnemyVariantEffect {
public:
    float launchDuration = 1;
    float radius = 2;
    engine::AnimationCurve bounceCurve;
    engine::Ref<engine::GameObject> AcidPuddle;
    engine::Ref<engine::GameObject> toxicSphere;
    float minRandomRange = 30;
    float maxRandomRange = 90;
    float edgeArea = 2.75f;

    static inline bool hasSetRandomAngle = false;
    static inline float randomAngle = 0;   // radians

    // Where the launch from here lands; advances the shared angle.
    engine::Vector3 ChooseLandingPoint();
    void Init(const engine::Template& prefab, bool isChild) override;

    std::string TypeName() const override { return "EnemyVariantEffect_Toxic_Arc"; }
    static void Describe(engine::Fields<EnemyVariantEffect_Toxic_Arc>& f);

private:
    engine::Routine Launch(engine::Vector3 end);
    engine::Coroutine launch;
};

}  // namespace game
