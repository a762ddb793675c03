/*
 * Turns a runner's death, or a non-elite's contact with the player, into an area blast. Die and
 * HitPlayer both lead to ExplodeZombie, which walks the active enemies and gives each living one
 * in range the share BlastFraction works out. The exploding flag stays up while damage is dealt,
 * so a runner killed by its own blast does not start a second one.
 */
#include "enemies/Enemy_Runner.h"

#include "enemies/EnemyManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "foundation/Haptics.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"

namespace game {

HAVLOK_COMPONENT(Enemy_Runner)

void Enemy_Runner::Describe(engine::Fields<Enemy_Runner>& f) {
    f.Base<Enemy>();
    f.Field("explosionRadius", &Enemy_Runner::explosionRadius);
    f.Field("explosionPFX", &Enemy_Runner::explosionPFX);
    f.Field("explosionPFXLod", &Enemy_Runner::explosionPFXLod);
}

const engine::Template& Enemy_Runner::ExplosionPFX() const {
    return GameManager::isLowEnd ? explosionPFXLod : explosionPFX;
}

// The share falls in a straight line from the critical distance to the edge. With the fallback
// values and a radius of 3, a distance of 2.25 is halfway from 1.5 to 3 and gives 0.7, or 0.21 for
// an elite boss. A radius no larger than the critical distance would leave nothing to divide by,
// so everything inside gets the full share.
float Enemy_Runner::BlastFraction(float distance, bool eliteBoss) const {
    const DesignManager* design = DesignManager::instance.get();
    const float critical = design ? design->criticalExplosiveDistance : 1.5f;
    const float most = design ? design->maxExplosiveDamage : 1;
    const float least = design ? design->minExplosiveDamage : 0.4f;
    const float elite = design ? design->eliteExplosiveDamageMultiplier : 0.3f;
    if (distance > explosionRadius) return 0;
    const float r = explosionRadius - critical;
    float f = r <= 0.0001f ? most : engine::Mathf::Lerp(most, least, (distance - critical) / r);
    if (eliteBoss) f *= elite;
    return f;
}

void Enemy_Runner::ExplodeZombie() {
    ++blasts;
    exploding = true;
    if (EnemyManager* roster = EnemyManager::instance.get()) {
        // By index: a kill in the blast may set off another runner's blast over the same list.
        auto& list = roster->activeEnemies;
        for (size_t i = 0; i < list.size(); ++i) {
            Enemy* zombie = list[i];
            if (!zombie || zombie->currentEnemyState == EnemyState::Dying) continue;
            const float d = (zombie->position - position).magnitude();
            if (d > explosionRadius) continue;
            // The blast's origin goes along because a shielder compares it with its own place to
            // tell whether it was hit from behind.
            zombie->TakeExplosiveDamage(BlastFraction(d, zombie->isEliteBoss), position);
        }
    }
    exploding = false;
    Haptics::Play(HapticTypes::Warning);
    if (MainCamera* camera = MainCamera::instance.get()) camera->AddShake(1, true);
    if (ExplosionPFX() && PFXManager::instance) PFXManager::PlayPFX(ExplosionPFX(), position, PFXManager::instance->transform());
}

void Enemy_Runner::Die(bool criticalHit) {
    if (IsDying()) return;
    Enemy::Die(criticalHit);
    // Killed by its own contact blast: that blast is already going off.
    if (!exploding) ExplodeZombie();
    // Comes last, since the blast still reads this runner's position and effect.
    if (EnemyManager* roster = EnemyManager::instance.get()) roster->RecycleEnemy(this);
}

void Enemy_Runner::HitPlayer() {
    Enemy::HitPlayer();
    // A runner the contact already killed (in a vehicle) blew up with its death.
    if (!isElite && !IsDying()) ExplodeZombie();
}

}  // namespace game
