/*
 * Moves a thrown grenade along its arc and sets off one of two blasts when its flight time is up.
 * ThrowGrenade must come first: until it sets grenadeMoving, Update does nothing. Update then
 * advances the timer and position and picks the blast by isFreezeGrenade. Both blasts finish in
 * AfterBlast, which gives up the player's protection and destroys the object. The static inFlight
 * count is shared by all grenades, so overlapping throws keep godMode on until the last one ends.
 */
#include "run/Grenade.h"

#include <algorithm>

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Haptics.h"
#include "meta/ConsumablesManager.h"
#include "run/ExplosiveBlast.h"
#include "run/GameManager.h"
#include "run/MainCamera.h"
#include "run/PFXManager.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(Grenade)

void Grenade::Describe(engine::Fields<Grenade>& f) {
    f.Field("grenadeLiveTime", &Grenade::grenadeLiveTime);
    f.Field("grenadeTravelDistance", &Grenade::grenadeTravelDistance);
    f.Field("distanceAheadOfGrenadeToClear", &Grenade::distanceAheadOfGrenadeToClear);
    f.Field("distanceAheadOfFreezeGrenadeToClear", &Grenade::distanceAheadOfFreezeGrenadeToClear);
    f.Field("grenadeMovementArc", &Grenade::grenadeMovementArc);
    f.Field("isFreezeGrenade", &Grenade::isFreezeGrenade);
    f.Field("grenadePFX", &Grenade::grenadePFX);
    f.Field("grenadePFXLod", &Grenade::grenadePFXLod);
    f.Field("freezeGrenadePFX", &Grenade::freezeGrenadePFX);
}

const engine::Template& Grenade::GrenadePFX() const { return GameManager::isLowEnd ? grenadePFXLod : grenadePFX; }

float Grenade::Arc(float progress) const {
    return grenadeMovementArc.length() > 0 ? grenadeMovementArc.Evaluate(progress) : 0.0f;
}

void Grenade::ThrowGrenade(const engine::Vector3& position) {
    // A grenade counts once in inFlight however often it is thrown, because ReleaseProtection
    // takes away only one.
    if (!holdsProtection) {
        holdsProtection = true;
        ++inFlight;
    }
    if (Player* player = Player::instance.get()) player->godMode = true;
    static const engine::AudioCues::CueId throwCue = engine::AudioCues::Cue("SFX_Grenade_Throw");
    engine::AudioCues::PlaySound(throwCue);
    grenadeTimer = 0;
    currentPosition = position;
    startingZPos = position.z;
    // Only z of the end position is used by the flight; x stays at the throw position and y comes
    // from the arc.
    grenadeEndPosition = {0, 0, position.z + grenadeTravelDistance};
    currentPosition.y = Arc(0);
    transform()->SetPosition(currentPosition);
    grenadeMoving = true;
}

void Grenade::Update() {
    if (!grenadeMoving) return;
    // Real time: the throw keeps its pace while the game is slowed or paused.
    grenadeTimer += engine::Time::unscaledDeltaTime;
    // A flight time of zero or less gives progress 1, so the grenade lands on its first Update
    // instead of dividing by zero.
    const float p = grenadeLiveTime > 0 ? grenadeTimer / grenadeLiveTime : 1.0f;
    currentPosition.y = Arc(p);
    // With the defaults and a throw from z 10, the end is z 15: after 0.25 s p is 0.5 and z is
    // 12.5. The last frame usually overshoots p 1, and the min holds z at 15, which the blast's
    // reach is measured from.
    currentPosition.z = std::min(engine::Mathf::Lerp(startingZPos, grenadeEndPosition.z, p), grenadeEndPosition.z);
    transform()->SetPosition(currentPosition);
    if (grenadeTimer < grenadeLiveTime) return;
    // Cleared before the blast, so a further Update on this object cannot set it off twice.
    grenadeMoving = false;
    if (isFreezeGrenade)
        FreezeBlast();
    else
        Blast();
}

void Grenade::Blast() {
    static const engine::AudioCues::CueId explosion = engine::AudioCues::Cue("SFX_Grenade_Explo");
    static const engine::AudioCues::CueId zombies = engine::AudioCues::Cue("SFX_Zomb_Explo");
    engine::AudioCues::PlaySound(explosion);
    engine::AudioCues::PlaySound(zombies);
    const engine::Vector3 at = transform()->position();
    // The effect is parented to the PFX manager, not to the grenade, which is about to be
    // destroyed.
    if (GrenadePFX() && PFXManager::instance) PFXManager::PlayPFX(GrenadePFX(), at, PFXManager::instance->transform());
    // However far behind: the blast clears the lane up to its reach ahead.
    const float reach = at.z + distanceAheadOfGrenadeToClear;
    ExplosiveBlast::ForEachActiveZombie([reach](Enemy& zombie) {
        if (zombie.position.z <= reach) zombie.DeathFromGrenade();
    });
    // The boss is hit wherever it stands, with no reach check; without a consumables manager the
    // amount falls back to 1/6.
    if (Boss* boss = Boss::instance.get()) {
        const ConsumablesManager* consumables = ConsumablesManager::Instance();
        boss->TakeExplosiveDamage(consumables ? consumables->grenadeBossHealthDamage : 1.0f / 6.0f, at);
    }
    AfterBlast();
}

void Grenade::FreezeBlast() {
    static const engine::AudioCues::CueId explosion = engine::AudioCues::Cue("SFX_Grenade_Explo");
    static const engine::AudioCues::CueId zombies = engine::AudioCues::Cue("SFX_Zomb_Explo");
    engine::AudioCues::PlaySound(explosion);
    engine::AudioCues::PlaySound(zombies);
    const engine::Vector3 at = transform()->position();
    if (freezeGrenadePFX && PFXManager::instance)
        PFXManager::PlayPFX(freezeGrenadePFX, at, PFXManager::instance->transform());
    // Landing at z 15 with the default of 10 freezes zombies up to z 25.
    const float reach = at.z + distanceAheadOfFreezeGrenadeToClear;
    ExplosiveBlast::ForEachActiveZombie([reach](Enemy& zombie) {
        if (zombie.position.z <= reach) zombie.FreezeGrenadeEffect();
    });
    if (Boss* boss = Boss::instance.get()) boss->FreezeGrenadeEffect();
    AfterBlast();
}

void Grenade::AfterBlast() {
    ReleaseProtection();
    Haptics::Play(HapticTypes::Warning);
    if (MainCamera* camera = MainCamera::instance.get()) camera->AddShake(1, true);
    // A grenade lands in real time, so it may land on the pause screen or during the continue offer's
    // advertisement: their stopped clock stays stopped.
    if (!GameManager::IsCurrentGameState(GameState::Paused) && !GameManager::IsCurrentGameState(GameState::Continue))
        engine::Time::timeScale = 1;
    engine::Destroy(gameObject());
}

void Grenade::ReleaseProtection() {
    // Runs both on landing and again from OnDestroy; the flag makes the second call do nothing, so
    // another grenade's share of the count is not taken.
    if (!holdsProtection) return;
    holdsProtection = false;
    // ResetInFlight may have zeroed the count while this grenade was still flying, so it must not
    // drop below zero.
    if (inFlight > 0) --inFlight;
    // With two in flight, the first landing leaves 1 and godMode stays on; the second leaves 0 and
    // ends it.
    if (inFlight == 0)
        if (Player* player = Player::instance.get()) player->godMode = false;
}

void Grenade::OnDestroy() {
    // Removed before it landed (the run ended under it): its protection must not outlive it.
    ReleaseProtection();
}

}  // namespace game
