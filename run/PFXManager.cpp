/*
 * Hands out pooled particle effects and remembers where each has to go back. Both PlayPFX
 * overloads end in Play, which finds the pool, places the effect and stamps its DestroyAfterPFX
 * with the pool and the current generation; PoolOf later reads that stamp. The name-keyed map owns
 * the pools and poolByTemplate holds pointers into it, so DeInit must empty both together.
 */
#include "run/PFXManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "run/DestroyAfterPFX.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(PFXManager)

void PFXManager::Describe(engine::Fields<PFXManager>& f) {
    f.Field("characterPowerPFX", &PFXManager::characterPowerPFX);
    f.Field("characterCoinPFX", &PFXManager::characterCoinPFX);
    f.Field("characterCritPFX", &PFXManager::characterCritPFX);
    f.Field("allPreWarmPFX", &PFXManager::allPreWarmPFX);
    f.Field("highEndPreWarmPFX", &PFXManager::highEndPreWarmPFX);
    f.Field("lowEndPreWarmPFX", &PFXManager::lowEndPreWarmPFX);
}

void PFXManager::Init() {
    if (!instance) instance = this;
    PreWarmPFX();
}

void PFXManager::DeInit() {
    recycledPFX = {};
    poolByTemplate.clear();
    // Effects still out hold a pointer to a dropped pool. The new generation makes them fail the
    // check in PoolOf, so that pointer is not followed.
    ++generation;
}

void PFXManager::PreWarmPFX() {
    PreWarm(allPreWarmPFX);
    PreWarm(GameManager::isLowEnd ? lowEndPreWarmPFX : highEndPreWarmPFX);
}

void PFXManager::PreWarm(const std::vector<engine::Template>& templates) {
    static const engine::Vector3 outOfSight{100, 100, 100};
    static const engine::Vector3 ahead{0, 0, 1};
    for (const engine::Template& pfx : templates) {
        // All five are out before any goes back, so the pool makes five.
        std::vector<engine::GameObject*> played;
        // Uses the overload with a direction because the low-end cap in Play does not apply to it.
        for (int i = 0; i < lowEndPoolSize; ++i)
            if (engine::ParticleSystem* ps = PlayPFX(pfx, outOfSight, ahead, transform()))
                played.push_back(ps->gameObject());
        bool existed = false;
        RecycleStack& pool = PoolFor(pfx, existed);
        for (engine::GameObject* go : played) pool.Recycle(go);
    }
}

RecycleStack& PFXManager::PoolFor(const engine::Template& pfx, bool& existed) {
    for (const auto& [t, pool] : poolByTemplate)
        if (t == pfx) {
            existed = true;
            return *pool;
        }
    auto [it, created] = recycledPFX.try_emplace(pfx.name());
    existed = !created;
    // The pointer stays valid as pools are added, since std::map does not move its elements. Two
    // templates with the same name share one pool.
    poolByTemplate.emplace_back(pfx, &it->second);
    return it->second;
}

RecycleStack* PFXManager::PoolOf(DestroyAfterPFX& effect) {
    if (effect.home && effect.homeGeneration == generation) return effect.home;
    // Not handed out by PlayPFX, or handed out before the pools were forgotten.
    if (effect.homeGeneration != -1 && effect.homeGeneration != generation) return nullptr;
    std::string key = effect.gameObject()->name;
    // Strips the suffix at the very end of the name only: in "Spark(Clone)" it starts at 5, and 5
    // + 7 equals the length 12, so the key is "Spark".
    if (const auto at = key.rfind("(Clone)"); at != std::string::npos && at + 7 == key.size()) key.erase(at);
    auto it = recycledPFX.find(key);
    return it == recycledPFX.end() ? nullptr : &it->second;
}

engine::ParticleSystem* PFXManager::PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                            const engine::Vector3& forward, engine::Transform* parent) {
    return Play(pfx, position, &forward, parent);
}

engine::ParticleSystem* PFXManager::PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                            engine::Transform* parent) {
    return Play(pfx, position, nullptr, parent);
}

engine::ParticleSystem* PFXManager::Play(const engine::Template& pfx, const engine::Vector3& position,
                                         const engine::Vector3* forward, engine::Transform* parent) {
    if (!pfx || !parent) return nullptr;
    currentSystemName = pfx.name();
    bool existed = false;
    RecycleStack& pool = PoolFor(pfx, existed);
    // On a low-end device a call without a direction gets nothing once five are made and none is
    // free. A template's first use passes, as its pool did not exist yet.
    if (existed && !forward && GameManager::isLowEnd && pool.NumAvailable() == 0 && pool.PoolSize >= lowEndPoolSize) {
        currentSystemName.clear();
        return nullptr;
    }
    engine::GameObject* effect = pool.RetrieveOrCreate(pfx, true, false);
    engine::ParticleSystem* particles = nullptr;
    if (effect) {
        effect->transform()->SetParent(parent);
        effect->transform()->SetPosition(position);
        if (forward) effect->transform()->SetForward(*forward);
        if (auto* after = effect->GetComponent<DestroyAfterPFX>()) {
            after->home = &pool;
            after->homeGeneration = generation;
            particles = after->particlesToPlay.get();
            // A system that is already running is neither restarted nor watched anew.
            if (particles && particles->isStopped()) {
                particles->Play();
                after->WatchParticles();
            }
        }
    }
    currentSystemName.clear();
    return particles;
}

}  // namespace game
