#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// Plays or stops particle systems by their object's name, for animation and interface events.
class PlayParticleEffect final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> targets;

    void PlayEffect(const std::string& effectName);
    void PlayAll();
    void StopEffect(const std::string& effectName);
    void StopAll();

    std::string TypeName() const override { return "PlayParticleEffect"; }
    static void Describe(engine::Fields<PlayParticleEffect>& f);
};

}  // namespace game
