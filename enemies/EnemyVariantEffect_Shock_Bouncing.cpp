/*
 * Moves a spark steadily along world -z while its sideways speed changes sign at the lane's edges.
 * The direction flag and the sign of horiSpeed flip together and must agree from the start: false
 * goes with a positive speed.
 */
#include "enemies/EnemyVariantEffect_Shock_Bouncing.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Shock_Bouncing)

void EnemyVariantEffect_Shock_Bouncing::Describe(engine::Fields<EnemyVariantEffect_Shock_Bouncing>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("vertSpeed", &EnemyVariantEffect_Shock_Bouncing::vertSpeed);
    f.Field("horiSpeed", &EnemyVariantEffect_Shock_Bouncing::horiSpeed);
    f.Field("isMovingLeft", &EnemyVariantEffect_Shock_Bouncing::isMovingLeft);
    f.Field("areaEdge", &EnemyVariantEffect_Shock_Bouncing::areaEdge);
}

void EnemyVariantEffect_Shock_Bouncing::Update() {
    const float dt = engine::Time::deltaTime;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position() + engine::Vector3::back * (vertSpeed * dt) + engine::Vector3::right * (horiSpeed * dt);
    t->SetPosition(p);
    // The flag stops a second flip while the spark is still outside. At speed 5 and a 0.02 step,
    // 2.70 becomes 2.80, past 2.75, and the next step leads back to 2.70.
    if (!isMovingLeft && p.x > areaEdge) {
        isMovingLeft = true;
        horiSpeed = -horiSpeed;
    } else if (isMovingLeft && p.x < -areaEdge) {
        isMovingLeft = false;
        horiSpeed = -horiSpeed;
    }
}

}  // namespace game
