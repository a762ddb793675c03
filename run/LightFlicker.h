#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Light;
}

namespace game {

// Lets its light's intensity wander by noise between its base and flickerIntensity below it.
class LightFlicker final : public engine::Component {
public:
    bool flicker = true;
    float flickerIntensity = 0.5f;
    float baseIntensity = 0;
    engine::Ref<engine::Light> lightComp;

    std::string TypeName() const override { return "LightFlicker"; }
    static void Describe(engine::Fields<LightFlicker>& f);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace game
