#include "run/Projectile_Rocket.h"

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ProgressionManager.h"
#include "run/DesignManager.h"
#include "run/ExplosiveProp.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"

namespace game {

HAVLOK_COMPONENT(Projectile_Rocket)

void Projectile_Rocket::Describe(engine::Fields<Projectile_Rocket>& f) {
    f.Base<Projectile>();
    f.Field("explosionPFX", &Projectile_Rocket::explosionPFX);
    f.Field("explosionRadius", &Projectile_Rocket::explosionRadius);
    f.Field("offset", &Projectile_Rocket::offset);
}

void Projectile_Rocket::ProjectileImpact(engine::Collider* collider) {
    // Its ray and its trigger can both meet the same crate in one step: a spent rocket blows up once.
    if (!collider || projectileDead) return;
    const bool enemy = collider->CompareTag(EnemyTag), crate = collider->CompareTag(ExplosiveTag);
    if (!enemy && !crate) return;
    if (crate)
        if (auto* prop = collider->GetComponentInParent<ExplosiveProp>())
            prop->TakeDamage(ProgressionManager::CurrentStandardEnemyHealth);

    static const engine::AudioCues::CueId explosion = engine::AudioCues::Cue("SFX_Grenade_Explo");
    engine::AudioCues::PlaySound(explosion);
    if (PFXManager::instance)
        PFXManager::PlayPFX(explosionPFX, transform()->position() + offset, PFXManager::instance->transform());
    Haptics::Play(HapticTypes::HeavyImpact);
    if (MainCamera::instance) MainCamera::instance->AddShake(1, true);
    Blast();
    if (--penetration <= 0) projectileDead = true;
}

void Projectile_Rocket::Blast() {
    explodePosition = transform()->position();
    const EnemyManager* roster = EnemyManager::instance.get();
    if (!roster) return;
    const DesignManager* design = DesignManager::instance.get();
    const float critical = design ? design->criticalExplosiveDistance : 1.5f;
    const float most = design ? design->maxExplosiveDamage : 1.0f;
    const float least = design ? design->minExplosiveDamage : 0.4f;
    // Dying zombies are in the list and take their share too; the boss is not in it. A kill may take a
    // zombie out of the list, so the blast walks a copy (kept between blasts: no allocation once warm).
    static std::vector<engine::Ref<Enemy>> inReach;
    inReach.assign(roster->activeEnemies.begin(), roster->activeEnemies.end());
    for (size_t i = 0; i < inReach.size(); ++i) {
        Enemy* zombie = inReach[i].get();
        if (!zombie) continue;
        const float d = engine::Vector3::Distance(zombie->position, explodePosition);
        if (d > explosionRadius) continue;
        const float span = explosionRadius - critical;
        const float t = span > 0 ? engine::Mathf::Clamp01((d - critical) / span) : 0.0f;
        zombie->TakeExplosiveDamage(engine::Mathf::Lerp(most, least, t), explodePosition);
    }
}

}  // namespace game
