#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// Plays the cue an animation event names.
class AnimationAudioTrigger final : public engine::Component {
public:
    void PlayAudio(std::string id);

    std::string TypeName() const override { return "AnimationAudioTrigger"; }
    static void Describe(engine::Fields<AnimationAudioTrigger>& f);
};

}  // namespace game
