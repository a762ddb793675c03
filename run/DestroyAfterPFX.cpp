#include "run/DestroyAfterPFX.h"

#include <cmath>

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

void DestroyAfterPFX::OnEnable() { WatchParticles(); }

void DestroyAfterPFX::OnDisable() { CancelInvoke(&DestroyAfterPFX::CheckFinished); }

void DestroyAfterPFX::WatchParticles() {
    CancelInvoke(&DestroyAfterPFX::CheckFinished);
    const double left = particlesToPlay ? particlesToPlay->PlayingTimeLeft() : 0.0;
    // A looping system is looked at every frame (a delay of 0 set from the check itself waits a frame).
    Invoke(&DestroyAfterPFX::CheckFinished, std::isinf(left) ? 0.0f : static_cast<float>(left));
}

void DestroyAfterPFX::CheckFinished() {
    if (particlesToPlay && particlesToPlay->isPlaying()) {
        WatchParticles();   // played again since, or a hair early by rounding
        return;
    }
    RecycleStack* pool = recyclePFX ? PFXManager::PoolOf(*this) : nullptr;
    if (!pool) {
        engine::Destroy(gameObject());
        return;
    }
    if (PFXManager::instance) transform()->SetParent(PFXManager::instance->transform(), true);
    pool->Recycle(gameObject());
}

}  // namespace game
