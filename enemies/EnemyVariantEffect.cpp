/*
 * Runs the shared life of a pooled effect: Init switches it on and starts its timers, and Recycle
 * ends it. A parent initialises its child effects with its own template and alone runs the
 * lifetime timer. Recycle can come from that timer, from a death box or from the manager's clear
 * signal, and it sends a parent to its pool but merely switches a child off.
 */
#include "enemies/EnemyVariantEffect.h"

#include "enemies/EnemyManager.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SphereCollider.h"
#include "foundation/OrvUtils.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnemyVariantEffect)

void EnemyVariantEffect::Describe(engine::Fields<EnemyVariantEffect>& f) {
    f.Field("duration", &EnemyVariantEffect::duration);
    f.Field("childrenEff", &EnemyVariantEffect::childrenEff);
    f.Field("sphereCollider", &EnemyVariantEffect::sphereCollider);
    f.Field("sphereColliderDuration", &EnemyVariantEffect::sphereColliderDuration);
}

void EnemyVariantEffect::Awake() {
    // The callback holds a checked reference, so a signal that arrives once the object is gone
    // does nothing.
    engine::Ref<EnemyVariantEffect> self(this);
    clearConnection = EnemyManager::ClearVariantEffects.Add([self] {
        if (self) self->Recycle();
    });
}

void EnemyVariantEffect::OnDestroy() { clearConnection.Disconnect(); }

void EnemyVariantEffect::Init(const engine::Template& prefab, bool child) {
    sourcePrefab = prefab;
    isChild = child;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);

    if (engine::SphereCollider* c = sphereCollider.get()) {
        c->SetEnabled(true);
        // A reused effect may still have the delay of its last run pending, which would switch the
        // collider off too early. With the defaults the collider goes off at 3.5 and the effect
        // recycles at 5.
        if (colliderDelay) StopCoroutine(colliderDelay);
        // The routine runs on this component, so `this` is alive whenever it calls back; a pointer alone keeps
        // the callback in the std::function itself, with no allocation.
        colliderDelay = StartCoroutine(OrvUtils::Delay(sphereColliderDuration, [this] {
            if (engine::SphereCollider* c = sphereCollider.get()) c->SetEnabled(false);
        }));
    }
    if (!isChild) {
        if (recycleDelayIe) StopCoroutine(recycleDelayIe);
        recycleDelayIe = StartCoroutine(OrvUtils::Delay(duration, [this] { Recycle(); }));
    }
    // Init is virtual, so each child also runs its own kind's setup, and does so before a derived
    // parent continues after its base call. Skipping `this` prevents endless recursion when the
    // list contains the effect itself.
    for (const auto& ref : childrenEff)
        if (EnemyVariantEffect* c = ref.get(); c && c != this) c->Init(prefab, true);
}

void EnemyVariantEffect::Recycle() {
    // Without a template there is no pool to look up, so an effect that was never initialised
    // ignores the clear signal.
    if (!sourcePrefab) return;
    // An early recycle must cancel the timer, or it could fire during the object's next use.
    if (recycleDelayIe) StopCoroutine(recycleDelayIe);
    if (isChild) {
        if (gameObject()->activeSelf()) gameObject()->SetActive(false);
        return;
    }
    const int slot = EnemyManager::variantEffectPools.Find(sourcePrefab);
    // If the pool does not take the object, it is still switched off.
    if (!EnemyManager::variantEffectPools.Recycle(slot, gameObject())) gameObject()->SetActive(false);
}

// Hitting the player does not end the effect, which can hurt again on a later contact. A child
// that meets a death box goes off alone, and the parent's next Init switches it on again.
void EnemyVariantEffect::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == "DeathBox") {
        Recycle();
    } else if (tag == "Player") {
        if (Player* player = Player::instance.get()) player->TakeDamage(nullptr);
    }
}

}  // namespace game
