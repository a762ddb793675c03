/*
 * Flies a shot forward every frame while turning it toward the player. Awake keeps the template's
 * turn rate, Init puts the shot at its start and restores that rate, and LateUpdate moves,
 * measures and turns. Once the shot has come within the limit, homing stays off until the next
 * Init, and the turn rate drains away from frame to frame.
 */
#include "enemies/EnemyVariantEffect_Toxic_Tracking.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Toxic_Tracking)

void EnemyVariantEffect_Toxic_Tracking::Describe(engine::Fields<EnemyVariantEffect_Toxic_Tracking>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("moveSpeed", &EnemyVariantEffect_Toxic_Tracking::moveSpeed);
    f.Field("rotateSpeed", &EnemyVariantEffect_Toxic_Tracking::rotateSpeed);
    f.Field("distanceToPlayerLimit", &EnemyVariantEffect_Toxic_Tracking::distanceToPlayerLimit);
    f.Field("yRot", &EnemyVariantEffect_Toxic_Tracking::yRot);
    f.Field("trackingDecreaseRate", &EnemyVariantEffect_Toxic_Tracking::trackingDecreaseRate);
    f.Field("startPos", &EnemyVariantEffect_Toxic_Tracking::startPos);
}

void EnemyVariantEffect_Toxic_Tracking::Awake() {
    EnemyVariantEffect::Awake();
    // Fields from the template are in place before Awake.
    startRotSpeed = rotateSpeed;
}

void EnemyVariantEffect_Toxic_Tracking::Init(const engine::Template& prefab, bool isChild) {
    EnemyVariantEffect::Init(prefab, isChild);
    engine::Transform* t = transform();
    t->SetLocalPosition(startPos);
    t->SetRotation(engine::Quaternion::Euler(0, yRot, 0));
    isActive = true;
    // LateUpdate wears this down, so without the reset a reused shot would start with the weak
    // turning its last flight ended on.
    rotateSpeed = startRotSpeed;
}

void EnemyVariantEffect_Toxic_Tracking::LateUpdate() {
    const float dt = engine::Time::deltaTime;
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (moveSpeed * dt));
    const Player* player = Player::instance.get();
    if (!player) return;
    const engine::Vector3 node = player->GetNodePositon();
    const engine::Vector3 to = node - t->position();
    distanceToPlayerCheck = to.magnitude();
    if (distanceToPlayerCheck < distanceToPlayerLimit) isActive = false;
    if (to.sqrMagnitude() > 0) {
        engine::Quaternion target = engine::Quaternion::LookRotation(to);
        // Dropping x and z and normalizing leaves only the yaw, so a player node higher or lower
        // than the shot does not tilt its path.
        target.x = 0;
        target.z = 0;
        target = engine::Quaternion::Normalize(target);
        rotation = engine::Quaternion::Slerp(t->rotation(), target, engine::Mathf::Clamp01(dt * rotateSpeed));
        t->SetRotation(rotation);
    }
    // At the default 4 per second, a rate of 2 is gone in about half a second. The last step may
    // leave it just below zero, which Clamp01 turns into no turning.
    if (!isActive && rotateSpeed > 0) rotateSpeed -= dt * trackingDecreaseRate;
}

}  // namespace game
