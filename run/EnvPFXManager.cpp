/*
 * Keeps one particle effect in step with the kind of kit the spawner reports. Start turns the
 * listed pairs into a map, and from then on Update compares the spawner's kind with currentType
 * each frame and switches effects when the two differ. A kind without an entry in the map gets no
 * effect.
 */
#include "run/EnvPFXManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "run/EnvKitSpawner.h"

namespace game {

HAVLOK_COMPONENT(EnvPFXManager)

void EnvPFXManager::Describe(engine::Fields<EnvPFXManager>& f) { f.Field("allPFXData", &EnvPFXManager::allPFXData); }

void EnvPFXManager::Awake() {
    if (!Instance) Instance = this;
}

void EnvPFXManager::Start() {
    for (const EnvPFX& data : allPFXData)
        if (!envSystems.emplace(data.tpye, data.particles).second)
            engine::Debug::LogError("[EnvPFXManager] allPFXData names the kind " +
                                    std::to_string(static_cast<int>(data.tpye)) + " twice; the first stands");
}

engine::ParticleSystem* EnvPFXManager::EffectOf(EnvironmentType type) const {
    auto it = envSystems.find(type);
    return it == envSystems.end() ? nullptr : it->second.get();
}

void EnvPFXManager::OnValueChanged() {
    // Without a spawner there is no kind to follow.
    const EnvKitSpawner* spawner = EnvKitSpawner::instance.get();
    if (!spawner) return;
    const EnvironmentType k = spawner->currentEnvironmentType;
    if (k == currentType) return;
    // currentType is the record of which effect was started, so the old effect is stopped through
    // it before it takes the new kind; the other way round the old one would play on.
    if (engine::ParticleSystem* old = EffectOf(currentType); old && old->isPlaying()) old->Stop();
    if (engine::ParticleSystem* now = EffectOf(k)) now->Play();
    currentType = k;
}

void EnvPFXManager::InitEnvParticles() {
    if (!EnvKitSpawner::instance) return;
    if (engine::ParticleSystem* ps = EffectOf(EnvKitSpawner::instance->currentEnvironmentType)) ps->Play();
}

void EnvPFXManager::StopEnvParticles() {
    if (engine::ParticleSystem* ps = EffectOf(currentType); ps && ps->isPlaying()) ps->Stop();
}

}  // namespace game
