/*
 * Passes the id given by an animation event straight to the audio cues; the component keeps no
 * state of its own.
 */
#include "run/AnimationAudioTrigger.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(AnimationAudioTrigger)

void AnimationAudioTrigger::Describe(engine::Fields<AnimationAudioTrigger>& f) {
    f.Method("PlayAudio", &AnimationAudioTrigger::PlayAudio);
}

void AnimationAudioTrigger::PlayAudio(std::string id) { engine::AudioCues::PlaySound(id); }

}  // namespace game
