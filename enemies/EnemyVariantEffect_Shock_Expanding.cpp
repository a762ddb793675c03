/*
 * Resets a shock wall's box on each Init and hands every frame's movement to ShockWall::Step,
 * which gets the whole effect along with its two rates. Start records the box's height and depth
 * scale separately from the reset.
 */
#include "enemies/EnemyVariantEffect_Shock_Expanding.h"

#include "enemies/ShockWall.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Shock_Expanding)

void EnemyVariantEffect_Shock_Expanding::Describe(engine::Fields<EnemyVariantEffect_Shock_Expanding>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("vertSpeed", &EnemyVariantEffect_Shock_Expanding::vertSpeed);
    f.Field("boxTransform", &EnemyVariantEffect_Shock_Expanding::boxTransform);
    f.Field("expandRate", &EnemyVariantEffect_Shock_Expanding::expandRate);
    f.Field("originalSize", &EnemyVariantEffect_Shock_Expanding::originalSize);
    f.Field("leftEdgeTrans", &EnemyVariantEffect_Shock_Expanding::leftEdgeTrans);
    f.Field("rightEdgeTrans", &EnemyVariantEffect_Shock_Expanding::rightEdgeTrans);
    f.Field("leftEdgePFX", &EnemyVariantEffect_Shock_Expanding::leftEdgePFX);
    f.Field("rightEdgePFX", &EnemyVariantEffect_Shock_Expanding::rightEdgePFX);
}

void EnemyVariantEffect_Shock_Expanding::Start() {
    // Without a box both sizes keep their default of 1.
    if (boxTransform) {
        ySize = boxTransform->localScale().y;
        zSize = boxTransform->localScale().z;
    }
}

// The base call comes first, so the effect is already active and its timers are running when the
// box is reset. A reused wall would otherwise begin at whatever scale its box last had.
void EnemyVariantEffect_Shock_Expanding::Init(const engine::Template& prefab, bool isChild) {
    EnemyVariantEffect::Init(prefab, isChild);
    if (boxTransform) boxTransform->SetLocalScale(originalSize);
}

void EnemyVariantEffect_Shock_Expanding::Update() {
    ShockWall::Step(*this, vertSpeed, expandRate);
}

}  // namespace game
