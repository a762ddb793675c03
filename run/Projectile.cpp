#include "run/Projectile.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "meta/ConsumablesManager.h"
#include "run/Damageable.h"
#include "run/ExplosiveProp.h"
#include "run/GameManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(Projectile)

void Projectile::Describe(engine::Fields<Projectile>& f) {
    f.Field("poolSize", &Projectile::poolSize);
    f.Field("speed", &Projectile::speed);
    f.Field("bulletRigidbody", &Projectile::bulletRigidbody);
    f.Field("artParent", &Projectile::artParent);
    f.Field("fieryPFXPrefab", &Projectile::fieryPFXPrefab);
    f.Field("targetFallOffArtScale", &Projectile::targetFallOffArtScale);
}

void Projectile::SetTimers(float effectiveRange, float maxRange) {
    const float v = Velocity();
    if (!(v > 0)) {
        // A bullet that cannot move has no range: it finishes like an unarmed one.
        effectiveTime = projectileTimer = dropOffTime = 0;
        return;
    }
    effectiveTime = projectileTimer = std::max(effectiveRange, 0.0f) / v;
    // An effective range past the maximum would make the fall-off endless; the bullet then dies where its
    // full-damage phase ends.
    dropOffTime = std::max(maxRange - effectiveRange, 0.0f) / v;
}

void Projectile::CalculateTimers(float effectiveDistance, float maxDistance) { SetTimers(effectiveDistance, maxDistance); }

void Projectile::InitProjectile(int shotIndex, float effectiveRange, float maxRange, double damageToDeal,
                                double addCritDamage, float multiplier, int pierce, bool) {
    maxDamage = actualDamage = damageToDeal;
    maxCritAdd = actualCritAdd = addCritDamage;
    index = shotIndex;
    projectileDead = false;
    speedMultiplier = multiplier;
    SetTimers(effectiveRange, maxRange);
    isEffective = true;
    currentFalloffMult = 1;
    ownTransform = transform();
    ownObject = gameObject();
    if (ownTransform->parent()) {
        position = previousPosition = ownTransform->position();
        forward = ownTransform->forward();
    } else {
        // At the root (as launched) the world pose is the local one: no matrix is built that the flight's
        // first move would throw away.
        position = previousPosition = ownTransform->localPosition();
        forward = ownTransform->localRotation() * engine::Vector3::forward;
    }
    penetration = pierce;
    fieryShown = -1;
    startScale = artParent ? artParent->localScale() : engine::Vector3::one;
}

bool Projectile::UpdateProjectile(float deltaTime) {
    if (projectileDead) return false;

    if (GameManager::currentGameState == GameState::InGame) {
        const ConsumablesManager* consumables = ConsumablesManager::Instance();
        const bool fiery = consumables && consumables->isFireBullets;
        // Only this projectile switches its fire trail, so a flight asks the trail's object only when the
        // wish changes (and at its first step).
        if (fieryShown != static_cast<int>(fiery)) {
            if (engine::GameObject* trail = fieryPFXPrefab.get()) {
                trail->SetActive(fiery);
                fieryShown = fiery;
            }
        }
    }

    position += forward * (Velocity() * deltaTime);
    // Backwards along the step: of several colliders crossed, the one farthest along the flight is hit. Measured
    // before the move is told, so that the square root is under way meanwhile; the ray is given the length.
    const engine::Vector3 back = previousPosition - position;
    currentRaycastLength = back.magnitude();
    currentRaycastDirection = back;
    if (bulletRigidbody)
        bulletRigidbody->MovePosition(position);
    else
        (ownTransform ? ownTransform : transform())->SetPosition(position);

    if (currentRaycastLength > 0 &&
        engine::PhysicsWorld::Get().Raycast(position, back, currentRaycastLength, hit, currentRaycastLength,
                                            1 << TargetLayer, engine::QueryTriggerInteraction::UseGlobal))
        ProjectileImpact(hit.collider);
    previousPosition = position;

    if (projectileTimer >= 0) {
        if (isEffective) {
            projectileTimer -= deltaTime;
            if (projectileTimer <= 0) {
                isEffective = false;
                projectileTimer = dropOffTime;
            }
        } else {
            projectileTimer -= deltaTime;
            const float t = dropOffTime > 0 ? projectileTimer / dropOffTime : 0.0f;
            currentFalloffMult = t;
            const double keep = static_cast<double>(t) * engine::Mathf::Lerp(0.05f, 0.8f, t);
            actualDamage = maxDamage * keep;
            actualCritAdd = maxCritAdd * keep;
            if (engine::Transform* art = artParent.get()) {
                art->SetLocalScale(engine::Vector3::Lerp(startScale, targetFallOffArtScale, 1 - t));
                artScaled = true;
            }
            if (projectileTimer <= 0 || projectileTimer > dropOffTime) projectileDead = true;
        }
    }
    return true;
}

void Projectile::OnDestroy() {
    if (Player* shooter = flyingFor.get()) shooter->ForgetProjectile(this);
}

void Projectile::ProjectileImpact(engine::Collider* collider) {
    // Floor and fiery bonus apply to this hit only, so they do not pile up over the targets it passes through.
    double damage = actualDamage;
    if (damage < 0.25) {
        projectileDead = true;
        damage = 0;
    } else if (damage < 1) {
        damage = 1;
    }
    if (const ConsumablesManager* consumables = ConsumablesManager::Instance(); consumables && consumables->isFireBullets)
        damage *= consumables->fieryBulletDamageMultiplier;

    if (collider->CompareTag(EnemyTag)) {
        if (auto* target = collider->GetComponentInParent<Damageable>())
            target->TakeDamage(index, damage, maxDamage, actualCritAdd, isEffective ? 0.0f : 1 - currentFalloffMult,
                               false);
    } else if (collider->CompareTag(ExplosiveTag)) {
        if (auto* crate = collider->GetComponentInParent<ExplosiveProp>()) crate->TakeDamage(damage);
    }
    // Any collider on the layer uses up penetration, tagged or not.
    if (--penetration <= 0) projectileDead = true;
}

void Projectile::ResetProjectile() {
    projectileDead = false;
    projectileTimer = -1;
    effectiveTime = dropOffTime = 0;
    // A flight that ended before its fall-off left the art as it found it.
    if (artScaled)
        if (engine::Transform* art = artParent.get()) art->SetLocalScale(startScale);
    artScaled = false;
}

}  // namespace game
