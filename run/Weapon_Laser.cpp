/*
 * Switches the beam object and its sounds on and off from touch input, each frame during play.
 * TryFireWeapon can still aim the vehicle, but the empty FireWeapon adds no shots or cooldown.
 */
#include "run/Weapon_Laser.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(Weapon_Laser)

namespace {
engine::AudioCues::CueId LoopCue() {
    // Starting and stopping share this one id, so the loop that was started is the one stopped.
    static const engine::AudioCues::CueId loop = engine::AudioCues::Cue("SFX_Humvee_Laser_Loop");
    return loop;
}
}  // namespace

void Weapon_Laser::Describe(engine::Fields<Weapon_Laser>& f) {
    f.Base<Weapon>();
    f.Field("laserObject", &Weapon_Laser::laserObject);
}

void Weapon_Laser::Update() {
    Weapon::Update();
    if (!GameManager::IsCurrentGameState(GameState::InGame)) {
        // A beam left burning past the end of play would keep hurting (and humming) until the next touch.
        if (laserObject && laserObject->activeSelf()) DisableLaser();
        return;
    }
    if (engine::Input::GetPrimaryDown()) {
        static const engine::AudioCues::CueId start = engine::AudioCues::Cue("SFX_Humvee_Laser_Start");
        engine::AudioCues::PlaySound(start);
        engine::AudioCues::PlaySound(LoopCue());
        if (laserObject) laserObject->SetActive(true);
    }
    if (engine::Input::GetPrimaryUp()) DisableLaser();
}

// The sounds are handled even without a beam object.
void Weapon_Laser::DisableLaser() {
    static const engine::AudioCues::CueId stop = engine::AudioCues::Cue("SFX_Humvee_Laser_Stop");
    engine::AudioCues::PlaySound(stop);
    engine::AudioCues::StopSound(LoopCue());
    if (laserObject) laserObject->SetActive(false);
}

}  // namespace game
