/*
 * Drives a boss that alternates between straight charges, a pause and an animated wind-up.
 * StartAnimationWait links animation to movement: when the awaited animation ends it calls
 * StartCharge, which copies nextChargeDir into direction, and Update then moves the boss and
 * reflects direction at the bounds. Each bounce saves the new direction for the next charge. A
 * lost health third cuts into this loop with a roar and a new speed, and death stops the pending
 * wait.
 */
#include "enemies/Boss_Tyrant.h"

#include <cmath>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/MainCamera.h"

namespace game {

HAVLOK_COMPONENT(Boss_Tyrant)

void Boss_Tyrant::Describe(engine::Fields<Boss_Tyrant>& f) {
    f.Base<Boss>();
    f.Field("chargeDuration", &Boss_Tyrant::chargeDuration);
    f.Field("fullHealthChargeSpeed", &Boss_Tyrant::fullHealthChargeSpeed);
    f.Field("twoThirdsHealthChargeSpeed", &Boss_Tyrant::twoThirdsHealthChargeSpeed);
    f.Field("oneThirdHealthChargeSpeed", &Boss_Tyrant::oneThirdHealthChargeSpeed);
    f.Field("wallHitScreenShake", &Boss_Tyrant::wallHitScreenShake);
    f.Field("deathLoopDuration", &Boss_Tyrant::deathLoopDuration);
    f.Field("rotationSmoothing", &Boss_Tyrant::rotationSmoothing);
    f.Field("idleTimeBetweenCharges", &Boss_Tyrant::idleTimeBetweenCharges);
    f.Field("alphaNumberOfProjectiles", &Boss_Tyrant::alphaNumberOfProjectiles);
    f.Field("alphaProjectileSpeed", &Boss_Tyrant::alphaProjectileSpeed);
    f.Field("alphaProjectileAngleSpacing", &Boss_Tyrant::alphaProjectileAngleSpacing);
    f.Field("xBounds", &Boss_Tyrant::xBounds);
    f.Field("zMinFromStartPoint", &Boss_Tyrant::zMinFromStartPoint);
    f.Field("zMaxFromStartPoint", &Boss_Tyrant::zMaxFromStartPoint);
}

void Boss_Tyrant::Awake() {
    roarTrigger = engine::Animator::StringToHash("Roar");
    runChargeTrigger = engine::Animator::StringToHash("RunCharge");
    dyingTrigger = engine::Animator::StringToHash("Dying");
    deadTrigger = engine::Animator::StringToHash("Dead");
    entryTrigger = engine::Animator::StringToHash("Entry");
    runningBool = engine::Animator::StringToHash("Running");
    engine::Transform* t = transform();
    startPos = t->position();
    chargeSpeed = fullHealthChargeSpeed;
    t->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    // Picks one of the two diagonals towards -z at random. Both have a length of about 1 (0.7071
    // squared, twice), so chargeSpeed is the true speed along the path.
    nextChargeDir = engine::Random::value() < 0.5f ? engine::Vector3(-0.7071f, 0, -0.7071f)
                                                   : engine::Vector3(0.7071f, 0, -0.7071f);
    // Until the first charge takes over nextChargeDir, this is only the way the boss faces.
    direction = {0, 0, -1};
    SetState(State::Telegraphing);
}

void Boss_Tyrant::SetState(State newState) {
    state = newState;
    stateStartTime = engine::Time::time;
}

void Boss_Tyrant::StartAnimationWait(std::string stateName, std::vector<std::string> cancelStates) {
    // Keeps at most one wait alive. Otherwise a roar that interrupts a wind-up would leave the
    // older wait running, and it would start a charge in the middle of the roar.
    if (pendingWait) StopCoroutine(pendingWait);
    engine::Animator* anim = Anim();
    if (anim) anim->SetBool(runningBool, true);
    engine::Ref<Boss_Tyrant> self(this);
    auto charge = [self] {
        if (self) self->StartCharge();
    };
    // With no animator there is nothing to wait for, so the charge starts at once.
    if (!anim) {
        StartCharge();
        return;
    }
    pendingWait = StartCoroutine(OrvUtils::WaitForAnimationNonTimed(anim, this, charge, std::move(stateName), 0,
                                                                    std::move(cancelStates)));
}

void Boss_Tyrant::StartBossFight() {
    Boss::StartBossFight();
    if (engine::Animator* anim = Anim()) anim->SetTrigger(entryTrigger);
    StartAnimationWait("Entry", {});
}

void Boss_Tyrant::StartCharge() {
    // Keeps a late callback from bringing a dying boss back to Charging.
    if (state == State::Dying) return;
    if (CurrentIntroState() == IntroState::Intro) IntroComplete();
    SetState(State::Charging);
    direction = nextChargeDir;
}

void Boss_Tyrant::Bounced(const engine::Vector3& fanCentre) {
    // Update has already flipped direction, so the next charge carries on along the path after the
    // last bounce.
    nextChargeDir = direction;
    if (MainCamera* camera = MainCamera::instance.get()) camera->AddShake(wallHitScreenShake, true);
    static const engine::AudioCues::CueId crash = engine::AudioCues::Cue("Enemy_Runner_Explo");
    engine::AudioCues::PlaySound(crash);
    if (isAlpha) SpawnProjectiles(fanCentre);
}

void Boss_Tyrant::Update() {
    Boss::Update();
    if (isFrozen) return;
    engine::Transform* t = transform();
    const float now = engine::Time::time;
    if (state == State::Charging) {
        engine::Vector3 p = t->position() + direction * (chargeSpeed * engine::Time::deltaTime);
        // The position is not clamped, so the sign test is what stops a second flip while the boss
        // is still outside. With xBounds 5, reaching 5.1 while moving right flips it; at 5.05 on
        // the next frame it is moving left and is left alone. In a corner both axes can bounce in
        // one frame, giving two shakes and, for an alpha, two fans.
        if ((p.x > xBounds && direction.x > 0) || (p.x < -xBounds && direction.x < 0)) {
            direction.x = -direction.x;
            // The flipped sign points away from the wall just hit, so the fan opens back into the
            // arena.
            Bounced(direction.x > 0 ? engine::Vector3(1, 0, 0) : engine::Vector3(-1, 0, 0));
        }
        if ((p.z < startPos.z - zMinFromStartPoint && direction.z < 0) ||
            (p.z > startPos.z + zMaxFromStartPoint && direction.z > 0)) {
            direction.z = -direction.z;
            Bounced(direction.z > 0 ? engine::Vector3(0, 0, 1) : engine::Vector3(0, 0, -1));
        }
        t->SetPosition(p);
        position = p;
        if (now > stateStartTime + chargeDuration) {
            SetState(State::Waiting);
            if (engine::Animator* anim = Anim()) anim->SetBool(runningBool, false);
        }
    } else if (state == State::Waiting) {
        if (now - stateStartTime > idleTimeBetweenCharges) {
            SetState(State::Telegraphing);
            if (engine::Animator* anim = Anim()) anim->SetTrigger(runChargeTrigger);
            StartAnimationWait("RunCharge", {"RunLoop"});
        }
    }
    const engine::Vector3 facing = engine::Vector3::Lerp(t->forward(), direction, rotationSmoothing);
    // A blend of two opposite directions can cancel out to zero, which has no facing, so the old
    // rotation is kept then.
    if (facing.sqrMagnitude() > 1e-8f) t->SetRotation(engine::Quaternion::LookRotation(facing));
}

// Spreads the shots evenly around 0, working outwards from the middle. For n = 5 and s = 10 the
// offsets are 0, 10, -10, 20, -20; an even n has no middle shot, so n = 4 gives -5, 5, -15, 15.
float Boss_Tyrant::FanOffset(int i, int n, float s) {
    if (n % 2 == 1) {
        const float magnitude = s * static_cast<float>((i + 1) / 2);
        return i % 2 == 1 ? magnitude : -magnitude;
    }
    const float magnitude = s * static_cast<float>(i / 2) + s / 2;
    return i % 2 == 0 ? -magnitude : magnitude;
}

void Boss_Tyrant::SpawnProjectiles(const engine::Vector3& centre) {
    if (isFrozen) return;
    const int n = alphaNumberOfProjectiles;
    // Turns the centre vector into a yaw, where 0 is +z and 90 is +x: (1, 0, 0) gives 90, (0, 0,
    // 1) gives 0 and (0, 0, -1) gives 180.
    const float base = 90 - std::atan2(centre.z, centre.x) * engine::Mathf::Rad2Deg;
    for (int i = 0; i < n; ++i) {
        EnemyVariantEffect* shot = SpawnProjectile(0);
        if (!shot) return;
        engine::Transform* st = shot->transform();
        projectileSpawnTemp = transform()->position();
        st->SetPosition(projectileSpawnTemp);
        st->SetRotation(engine::Quaternion::Euler(0, FanOffset(i, n, alphaProjectileAngleSpacing) + base, 0));
        MoveProjectile(shot, st->forward(), alphaProjectileSpeed);
    }
}

void Boss_Tyrant::OnHealthThirdDepleted(int depletedHealthThird) {
    Boss::OnHealthThirdDepleted(depletedHealthThird);
    // The argument is the third just lost: 2 selects the middle speed and anything else the last
    // one.
    chargeSpeed = depletedHealthThird == 2 ? twoThirdsHealthChargeSpeed : oneThirdHealthChargeSpeed;
    SetState(State::Telegraphing);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(roarTrigger);
    StartAnimationWait("Roar", {});
}

void Boss_Tyrant::Die(bool criticalHit) {
    if (state == State::Dying) return;
    Boss::Die(criticalHit);
    SetState(State::Dying);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(dyingTrigger);
    // Without this the wait would go on for an animation whose charge can no longer start.
    if (pendingWait) StopCoroutine(pendingWait);
    engine::Ref<Boss_Tyrant> self(this);
    StartCoroutine(OrvUtils::Delay(deathLoopDuration, [self] {
        if (self) self->OnDeathAnimationComplete();
    }));
}

void Boss_Tyrant::OnDeathAnimationComplete() {
    // Once the loot has dropped, a further call neither runs the base step again nor sets the dead
    // trigger.
    if (LootDropped()) return;
    Boss::OnDeathAnimationComplete();
    if (engine::Animator* anim = Anim()) anim->SetTrigger(deadTrigger);
}

}  // namespace game
