/*
 * Runs an explosive barrel from full health to its single blast. InitProp has to come first,
 * because health starts at 0 and the first hit would otherwise set the barrel off. After that each
 * hit goes through TakeDamage, which flashes the barrel and hands over to Explode once the health
 * is used up.
 */
#include "run/ExplosiveProp.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ProgressionManager.h"
#include "meta/SideQuests.h"
#include "run/ExplosiveBlast.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"

namespace game {

HAVLOK_COMPONENT(ExplosiveProp)

void ExplosiveProp::Describe(engine::Fields<ExplosiveProp>& f) {
    f.Field("explosionPFX", &ExplosiveProp::explosionPFX);
    f.Field("artParent", &ExplosiveProp::artParent);
    f.Field("propCollider", &ExplosiveProp::propCollider);
    f.Field("renderer", &ExplosiveProp::renderer);
    f.Field("hitMaterial", &ExplosiveProp::hitMaterial);
    f.Field("normalMaterial", &ExplosiveProp::normalMaterial);
    f.Field("explosionRadius", &ExplosiveProp::explosionRadius);
    f.Method("SetNormalColour", &ExplosiveProp::SetNormalColour);
}

void ExplosiveProp::InitProp() {
    currentHealth = ProgressionManager::CurrentStandardEnemyHealth;
    propDestroyed = false;
    // Whatever the renderer shows now becomes the material restored after a flash, replacing the
    // one set in the fields, so this must not run in the middle of a flash.
    if (renderer) normalMaterial = renderer->sharedMaterial();
}

void ExplosiveProp::TakeDamage(double damage) {
    if (propDestroyed) return;
    currentHealth -= damage;
    FlashWhite();
    // Exactly zero counts as destroyed: 30 health less a hit of 30 explodes.
    if (currentHealth <= 0) Explode();
}

void ExplosiveProp::FlashWhite() {
    if (renderer && hitMaterial) renderer->SetSharedMaterial(hitMaterial);
    static const engine::AudioCues::CueId impact = engine::AudioCues::Cue("SFX_Impact_Bullet_Barrel");
    engine::AudioCues::PlaySound(impact);
    Invoke(&ExplosiveProp::SetNormalColour, 0.05f);
}

void ExplosiveProp::SetNormalColour() {
    if (renderer && normalMaterial) renderer->SetSharedMaterial(normalMaterial);
}

void ExplosiveProp::Explode() {
    // Set first: the blast below may reach back here (a rocket's ray and trigger in one step), and a barrel
    // blows up once.
    propDestroyed = true;
    ++explodedCount;
    static const engine::AudioCues::CueId explosion = engine::AudioCues::Cue("SFX_Grenade_Explo");
    engine::AudioCues::PlaySound(explosion);
    // Stored once so that the effect and the blast share the same centre.
    position = transform()->position();
    if (explosionPFX && PFXManager::instance)
        PFXManager::PlayPFX(explosionPFX, position, PFXManager::instance->transform());
    if (artParent) artParent->SetActive(false);
    if (propCollider) propCollider->SetActive(false);
    Haptics::Play(HapticTypes::Warning);
    if (MainCamera* camera = MainCamera::instance.get()) camera->AddShake(1, true);
    SideQuests::ActionPerformed(SideQuest::ActionType::BlowUpBarrels);
    // Comes last, when the barrel is already hidden and its collider off, since a zombie's death
    // may set off further blasts from inside this call.
    ExplosiveBlast::HurtInRadius(position, explosionRadius);
}

void ExplosiveProp::DestroyBox() { engine::Destroy(gameObject()); }

}  // namespace game
