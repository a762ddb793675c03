#include "run/PFXManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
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

void PFXManager::DeInit() { recycledPFX = {}; }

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
        for (int i = 0; i < lowEndPoolSize; ++i)
            if (engine::GameObject* go = PlayPFX(pfx, outOfSight, ahead, transform())) played.push_back(go);
        for (engine::GameObject* go : played) recycledPFX[pfx.name()].Recycle(go);
    }
}

engine::GameObject* PFXManager::PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                        const engine::Vector3& forward, engine::Transform* parent) {
    return Play(pfx, position, &forward, parent);
}

engine::GameObject* PFXManager::PlayPFX(const engine::Template& pfx, const engine::Vector3& position,
                                        engine::Transform* parent) {
    return Play(pfx, position, nullptr, parent);
}

engine::GameObject* PFXManager::Play(const engine::Template& pfx, const engine::Vector3& position,
                                     const engine::Vector3* forward, engine::Transform* parent) {
    if (!pfx || !parent) return nullptr;
    currentSystemName = pfx.name();
    auto pool = recycledPFX.find(currentSystemName);
    if (pool == recycledPFX.end()) {
        pool = recycledPFX.emplace(currentSystemName, RecycleStack()).first;
    } else if (!forward && GameManager::isLowEnd && pool->second.NumAvailable() == 0 &&
               pool->second.PoolSize >= lowEndPoolSize) {
        currentSystemName.clear();
        return nullptr;
    }
    engine::GameObject* effect = pool->second.RetrieveOrCreate(pfx, true, false);
    if (effect) {
        effect->transform()->SetParent(parent);
        effect->transform()->SetPosition(position);
        if (forward) effect->transform()->SetForward(*forward);
        // TODO: start the effect's particle system once effects carry one.
    }
    currentSystemName.clear();
    return effect;
}

}  // namespace game
