/*
 * Drives a shock wall through two phases held in isSplitting. Init puts the wall at its start and
 * selects the sideways phase; Update slides it until it passes the edge on its own side, then
 * leaves all further movement to ShockWall::Step. The switch goes one way, so only another Init
 * brings the sideways run back.
 */
#include "enemies/EnemyVariantEffect_Shock_Split.h"

#include "enemies/ShockWall.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Shock_Split)

void EnemyVariantEffect_Shock_Split::Describe(engine::Fields<EnemyVariantEffect_Shock_Split>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("horiSpeed", &EnemyVariantEffect_Shock_Split::horiSpeed);
    f.Field("vertSpeed", &EnemyVariantEffect_Shock_Split::vertSpeed);
    f.Field("expandRate", &EnemyVariantEffect_Shock_Split::expandRate);
    f.Field("boxTransform", &EnemyVariantEffect_Shock_Split::boxTransform);
    f.Field("originalSize", &EnemyVariantEffect_Shock_Split::originalSize);
    f.Field("isGoingLeft", &EnemyVariantEffect_Shock_Split::isGoingLeft);
    f.Field("leftEdgeTrans", &EnemyVariantEffect_Shock_Split::leftEdgeTrans);
    f.Field("rightEdgeTrans", &EnemyVariantEffect_Shock_Split::rightEdgeTrans);
    f.Field("leftEdgePFX", &EnemyVariantEffect_Shock_Split::leftEdgePFX);
    f.Field("rightEdgePFX", &EnemyVariantEffect_Shock_Split::rightEdgePFX);
    f.Field("areaEdge", &EnemyVariantEffect_Shock_Split::areaEdge);
    f.Field("startPos", &EnemyVariantEffect_Shock_Split::startPos);
}

void EnemyVariantEffect_Shock_Split::Start() {
    if (boxTransform) {
        ySize = boxTransform->localScale().y;
        zSize = boxTransform->localScale().z;
    }
}

void EnemyVariantEffect_Shock_Split::Init(const engine::Template& prefab, bool isChild) {
    EnemyVariantEffect::Init(prefab, isChild);
    if (boxTransform) boxTransform->SetLocalScale(originalSize);
    // The start is relative to the parent object, whereas the edge test in Update uses world x.
    transform()->SetLocalPosition(startPos);
    // Needed on reuse, since the last run may have left the flag false and the wall would skip its
    // sideways run.
    isSplitting = true;
}

void EnemyVariantEffect_Shock_Split::Update() {
    if (!isSplitting) {
        ShockWall::Step(*this, vertSpeed, expandRate);
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 side = isGoingLeft ? engine::Vector3::left : engine::Vector3::right;
    const engine::Vector3 p = t->position() + side * (horiSpeed * engine::Time::deltaTime);
    t->SetPosition(p);
    // Both edge effects ride on the wall's centre during this phase.
    if (leftEdgePFX) leftEdgePFX->SetPosition(p);
    if (rightEdgePFX) rightEdgePFX->SetPosition(p);
    // Only the edge ahead counts. From x 0 at speed 5 and a 0.02 step, the wall moves 0.1 a frame,
    // passes 2.75 on the 28th and starts rolling on the 29th.
    if ((isGoingLeft && p.x < -areaEdge) || (!isGoingLeft && p.x > areaEdge)) isSplitting = false;
}

}  // namespace game
