/*
 * Shows a reusable emblem for a loot drop and hands it back when its time is up. InitEmblem runs
 * at each use, lighting the one effect of the rarity and starting the timer; DestroyEmblem then
 * ends the showing through LootManager.
 */
#include "meta/LootEmblem.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "meta/LootManager.h"

namespace game {

HAVLOK_COMPONENT(LootEmblem)

void LootEmblem::Describe(engine::Fields<LootEmblem>& f) {
    f.Field("rarityPFX", &LootEmblem::rarityPFX);
    f.Field("emblemRigidbody", &LootEmblem::emblemRigidbody);
}

void LootEmblem::InitEmblem(Rarity rarity) {
    for (size_t i = 0; i < rarityPFX.size(); ++i)
        if (engine::GameObject* pfx = rarityPFX[i].get()) pfx->SetActive(static_cast<int>(i) == static_cast<int>(rarity));
    // A reused emblem may still have a call pending from its last showing, which would end this
    // one early.
    CancelInvoke(&LootEmblem::DestroyEmblem);
    Invoke(&LootEmblem::DestroyEmblem, Lifetime);
}

void LootEmblem::DestroyEmblem() {
    if (LootManager::instance)
        LootManager::instance->RecycleEmblem(gameObject());
    else
        gameObject()->SetActive(false);
}

void LootEmblem::PopEmblem() {
    engine::Rigidbody* body = emblemRigidbody.get();
    if (!body) return;
    // A kinematic body ignores forces, so this comes before the impulses.
    body->isKinematic = false;
    body->useGravity = true;
    const float rx = engine::Random::Range(-1.0f, 1.0f), rz = engine::Random::Range(-1.0f, 1.0f);
    body->AddForce(engine::Vector3::up * 5.5f, engine::ForceMode::Impulse);
    body->AddForce(engine::Vector3(rx, 0, rz) * 1.5f, engine::ForceMode::Impulse);
    // Bodies here do not turn, so the emblem's spin has nothing to act on.
}

}  // namespace game
