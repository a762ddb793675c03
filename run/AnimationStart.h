#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace game {

// Starts an animator somewhere random in its clip, at a random speed, with some parameters set, each time its
// object is enabled, so that copies of one prop do not move in step.
class AnimationStart final : public engine::Component {
public:
    struct AnimFloat {
        std::string name;
        float minValue = 0;
        float maxValue = 0;
        static void Describe(engine::Fields<AnimFloat>& f);
    };

    engine::Ref<engine::Animator> targetAnimator;
    std::string defaultAnimName;
    float minNormStart = 0;
    float maxNormStart = 0.5f;
    float minSpeed = 1;
    float maxSpeed = 1;
    std::vector<std::string> startBools;
    std::vector<AnimFloat> startFloats;

    std::string TypeName() const override { return "AnimationStart"; }
    static void Describe(engine::Fields<AnimationStart>& f);

protected:
    void OnEnable() override;
};

}  // namespace game
