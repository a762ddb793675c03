/*
 * Plays one fixed sound cue on every enable, looking its id up by name once.
 */
#include "run/OnEnableAudio.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(OnEnableAudio)

void OnEnableAudio::OnEnable() {
    static const engine::AudioCues::CueId growl = engine::AudioCues::Cue("Spooky_Tank");
    engine::AudioCues::PlaySound(growl);
}

}  // namespace game
