/*
 * Turns a projectile's hit into an explosion, while flight, timers and pooling stay with the base
 * class. ProjectileImpact is reached from the base's ray during a step and from the trigger event,
 * and both paths share projectileDead and penetration. An accepted hit plays sound, effect,
 * haptics and camera shake, then Blast hurts what lies around the rocket.
 */
#include "run/Projectile_Rocket.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/AudioCues.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ProgressionManager.h"
#include "run/ExplosiveBlast.h"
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

// Unlike the base version, a collider with neither tag costs no penetration, so the rocket flies
// on through it.
void Projectile_Rocket::ProjectileImpact(engine::Collider* collider) {
    // Its ray and its trigger can both meet the same crate in one step: a spent rocket blows up once.
    if (!collider || projectileDead) return;
    const bool enemy = collider->CompareTag(EnemyTag), crate = collider->CompareTag(ExplosiveTag);
    if (!enemy && !crate) return;
    // A struck crate takes the current standard enemy health as damage, not the rocket's own; a
    // struck enemy gets no direct damage here.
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
    // With penetration 2 the first hit leaves 1 and the rocket can explode again; the second
    // leaves 0 and ends it.
    if (--penetration <= 0) projectileDead = true;
}

void Projectile_Rocket::Blast() {
    explodePosition = transform()->position();
    ExplosiveBlast::HurtInRadius(explodePosition, explosionRadius);
}

}  // namespace game
