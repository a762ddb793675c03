#include "run/DestroyAfterPFX.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "run/PFXManager.h"

namespace game {

HAVLOK_COMPONENT(DestroyAfterPFX)

void DestroyAfterPFX::Describe(engine::Fields<DestroyAfterPFX>& f) {
    f.Field("particlesToPlay", &DestroyAfterPFX::particlesToPlay);
    f.Field("recyclePFX", &DestroyAfterPFX::recyclePFX);
}

void DestroyAfterPFX::Update() {
    if (particlesToPlay && particlesToPlay->isPlaying()) return;
    RecycleStack* pool = recyclePFX ? PFXManager::PoolOf(*this) : nullptr;
    if (!pool) {
        engine::Destroy(gameObject());
        return;
    }
    if (PFXManager::instance) transform()->SetParent(PFXManager::instance->transform(), true);
    pool->Recycle(gameObject());
}

}  // namespace game
