/*
 * Places and aims a shard once in Init, then moves it forward every frame. The heading is not
 * corrected in flight, so a player who moves after the launch can dodge it.
 */
#include "enemies/EnemyVariantEffect_Frost.h"

#include "engine/ComponentRegistry.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect_Frost)

void EnemyVariantEffect_Frost::Describe(engine::Fields<EnemyVariantEffect_Frost>& f) {
    f.Base<EnemyVariantEffect>();
    f.Field("moveSpeed", &EnemyVariantEffect_Frost::moveSpeed);
    f.Field("aimAtPlayer", &EnemyVariantEffect_Frost::aimAtPlayer);
    f.Field("isChildProjectile", &EnemyVariantEffect_Frost::isChildProjectile);
    f.Field("startPos", &EnemyVariantEffect_Frost::startPos);
}

void EnemyVariantEffect_Frost::Init(const engine::Template& prefab, bool isChild) {
    EnemyVariantEffect::Init(prefab, isChild);
    engine::Transform* t = transform();
    // Must come before the aiming, which measures from the shard's final position.
    if (isChildProjectile) t->SetLocalPosition(startPos);
    if (const Player* player = Player::instance.get(); aimAtPlayer && player) {
        const engine::Vector3 node = player->forwardMovement ? player->forwardMovement->position() : player->GetNodePositon();
        engine::Vector3 to = node - t->position();
        // Dropping the height keeps the flight level: from (0, 1, 10) to a target at (2, 0, 0) the
        // direction is (2, 0, -10).
        to.y = 0;
        // Straight above or below the target nothing is left to look along, so the shard keeps its
        // rotation.
        if (to.sqrMagnitude() > 0) t->SetRotation(engine::Quaternion::LookRotation(to, engine::Vector3::up));
    }
}

void EnemyVariantEffect_Frost::Update() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->forward() * (moveSpeed * engine::Time::deltaTime));
}

}  // namespace game
