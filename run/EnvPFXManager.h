#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "run/EnvPFX.h"
#include "run/EnvironmentType.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The older spawner's weather: plays the effect of the kind of kit the spawner is on.
class EnvPFXManager final : public engine::Component {
public:
    static inline engine::Ref<EnvPFXManager> Instance;

    EnvironmentType currentType = EnvironmentType::Forest;
    std::vector<EnvPFX> allPFXData;
    std::map<EnvironmentType, engine::Ref<engine::ParticleSystem>> envSystems;

    // Neither has a caller in the game.
    void InitEnvParticles();
    void StopEnvParticles();

    std::string TypeName() const override { return "EnvPFXManager"; }
    static void Describe(engine::Fields<EnvPFXManager>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override { OnValueChanged(); }

private:
    void OnValueChanged();
    engine::ParticleSystem* EffectOf(EnvironmentType type) const;
};

}  // namespace game
