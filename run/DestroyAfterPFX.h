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
// destroyed when it is not to be recycled, or when its pool is gone).
class DestroyAfterPFX final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particlesToPlay;
    bool recyclePFX = false;

    std::string TypeName() const override { return "DestroyAfterPFX"; }
    static void Describe(engine::Fields<DestroyAfterPFX>& f);

protected:
    void Update() override;

private:
    friend class PFXManager;
    // The pool that handed this instance out and the pools' generation then; a DeInit since makes it stale.
    RecycleStack* home = nullptr;
    int homeGeneration = -1;
};

}  // namespace game
