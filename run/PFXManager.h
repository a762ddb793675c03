#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/RecycleStack.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class DestroyAfterPFX;

// Plays short effects from pools, one pool per effect template name, and fills the usual pools at start-up so
// a run's first effects create nothing. Every pooled effect carries a DestroyAfterPFX that brings it back once
// its particle system has stopped.
class PFXManager final : public engine::Component {
public:
    static inline engine::Ref<PFXManager> instance;
    static inline int lowEndPoolSize = 5;
    static inline std::map<std::string, RecycleStack> recycledPFX;
    static inline std::string currentSystemName;

    engine::Template characterPowerPFX;
    engine::Template characterCoinPFX;
    engine::Template characterCritPFX;
    std::vector<engine::Template> allPreWarmPFX;
    std::vector<engine::Template> highEndPreWarmPFX;
    std::vector<engine::Template> lowEndPreWarmPFX;

    void Init();
    // Forgets the pools without destroying their objects (the scene reload that follows removes them).
    static void DeInit();

    // A muzzle flash: never skipped on low-end devices.
    static engine::ParticleSystem* PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                           const engine::Vector3& forward, engine::Transform* parent);
    // None when the template or the parent is missing, or on a low-end device past the pool's cap.
    static engine::ParticleSystem* PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                           engine::Transform* parent);

    // The pool an effect instance goes back to; none once the pools were forgotten since it was handed out.
    static RecycleStack* PoolOf(DestroyAfterPFX& effect);

    std::string TypeName() const override { return "PFXManager"; }
    static void Describe(engine::Fields<PFXManager>& f);

private:
    void PreWarmPFX();
    void PreWarm(const std::vector<engine::Template>& templates);
    static engine::ParticleSystem* Play(const engine::Template& pfx, const engine::Vector3& position,
                                        const engine::Vector3* forward, engine::Transform* parent);
    // The pool of a template, found by the template itself after its first use rather than by its name.
    static RecycleStack& PoolFor(const engine::Template& pfx, bool& existed);

    static inline std::vector<std::pair<engine::Template, RecycleStack*>> poolByTemplate;
    static inline int generation = 0;
};

}  // namespace game
