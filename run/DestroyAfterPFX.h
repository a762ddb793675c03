#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class RecycleStack;

// On every pooled effect: once its particle system has stopped, the effect goes back to its pool (or is
// destroyed when it is not to be recycled, or when its pool is gone). It does not look every frame: it looks
// when its particles are due to end (a delayed call in scaled time), and again then if they still play.
class DestroyAfterPFX final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particlesToPlay;
    bool recyclePFX = false;

    // Looks next when the particles, as they play now, are due to end; at once when they do not play, and
    // every frame while they loop. Enabling does it; so does whoever plays the particles afterwards.
    void WatchParticles();

    std::string TypeName() const override { return "DestroyAfterPFX"; }
    static void Describe(engine::Fields<DestroyAfterPFX>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PFXManager;
    void CheckFinished();
    // The pool that handed this instance out and the pools' generation then; a DeInit since makes it stale.
    RecycleStack* home = nullptr;
    int homeGeneration = -1;
};

}  // namespace game
