#pragma once

#include "engine/Fields.h"
#include "engine/Object.h"
#include "run/EnvironmentType.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// The weather effect in the scene that goes with one environment kind.
class EnvPFX {
public:
    EnvironmentType tpye = EnvironmentType::Forest;   // the saved name keeps its spelling
    engine::Ref<engine::ParticleSystem> particles;

    static void Describe(engine::Fields<EnvPFX>& f);
};

}  // namespace game
