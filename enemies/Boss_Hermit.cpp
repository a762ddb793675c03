/*
 * Runs a boss fight in which the body sways, spike shots fly in pairs and the legs charge and fire
 * by a pattern that depends on the health third. StartBossFight waits out the intro animation,
 * then IntroComplete enters Gameplay and starts two independent loops: the FireSpikeShots
 * coroutine, and SetLegState, which schedules its own next step. Update moves the body and legs
 * from the time since the last SetState. Losing a third only sets a flag, which the leg cycle
 * picks up at its next wait.
 */
#include "enemies/Boss_Hermit.h"

#include <cmath>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"

namespace game {

HAVLOK_COMPONENT(Boss_Hermit)

void Boss_Hermit::Describe(engine::Fields<Boss_Hermit>& f) {
    f.Base<Boss>();
    f.Field("body", &Boss_Hermit::body);
    f.Field("leftLeg", &Boss_Hermit::leftLeg);
    f.Field("rightLeg", &Boss_Hermit::rightLeg);
    f.Field("leftLegShotParent", &Boss_Hermit::leftLegShotParent);
    f.Field("rightLegShotParent", &Boss_Hermit::rightLegShotParent);
    f.Field("leftSpikeShotParent", &Boss_Hermit::leftSpikeShotParent);
    f.Field("rightSpikeShotParent", &Boss_Hermit::rightSpikeShotParent);
    f.Field("horizontalDistance", &Boss_Hermit::horizontalDistance);
    f.Field("swayRate", &Boss_Hermit::swayRate);
    f.Field("timeBetweenSpikeShots", &Boss_Hermit::timeBetweenSpikeShots);
    f.Field("spikeShotSpeed", &Boss_Hermit::spikeShotSpeed);
    f.Field("legWaitTime", &Boss_Hermit::legWaitTime);
    f.Field("legChargeTime", &Boss_Hermit::legChargeTime);
    f.Field("legFireTime", &Boss_Hermit::legFireTime);
    f.Field("rotationDistance", &Boss_Hermit::rotationDistance);
    f.Field("rotationRate", &Boss_Hermit::rotationRate);
    f.Field("fullHealthLegSides", &Boss_Hermit::fullHealthLegSides);
    f.Field("twoThirdsHealthLegSides", &Boss_Hermit::twoThirdsHealthLegSides);
    f.Field("oneThirdHealthLegSides", &Boss_Hermit::oneThirdHealthLegSides);
    f.Field("legShotCharge", &Boss_Hermit::legShotCharge);
    f.Field("legShotObject", &Boss_Hermit::legShotObject);
}

void Boss_Hermit::Awake() {
    SetState(State::Spawn);
    // The rest position and angles are the centres of the sway. Update works out each pose from
    // them afresh, so no error builds up from frame to frame.
    if (body) bodyInitialXPos = body->position().x;
    if (leftLeg) leftInitialRot = leftLeg->eulerAngles().y;
    if (rightLeg) rightInitialRot = rightLeg->eulerAngles().y;
    // Effects are made once, hidden, and then only switched on and off during the fight. A missing
    // template or parent gives null, which Show accepts.
    auto make = [](const engine::Template& t, engine::Transform* parent) -> engine::GameObject* {
        if (!t || !parent) return nullptr;
        engine::GameObject* go = engine::Instantiate(t, parent);
        if (go) go->SetActive(false);
        return go;
    };
    spawnedLeftLegCharge = make(legShotCharge, leftLegShotParent.get());
    spawnedLeftLegShot = make(legShotObject, leftLegShotParent.get());
    spawnedRightLegCharge = make(legShotCharge, rightLegShotParent.get());
    spawnedRightLegShot = make(legShotObject, rightLegShotParent.get());
}

// Every state change also restarts the clock that Update's sway and swing run on.
void Boss_Hermit::SetState(State newState) {
    state = newState;
    stateStartTime = engine::Time::time;
}

void Boss_Hermit::StartBossFight() {
    Boss::StartBossFight();
    // The wait may outlast the boss, so the callback holds a Ref and does nothing once the boss is
    // gone. Without an animator the intro completes at once.
    engine::Ref<Boss_Hermit> self(this);
    auto done = [self] {
        if (self) self->IntroComplete();
    };
    if (engine::Animator* anim = Anim())
        StartCoroutine(OrvUtils::WaitForAnimation(anim, this, done, "Intro", 0));
    else
        done();
}

void Boss_Hermit::IntroComplete() {
    // A boss already in its death state must not be put back into Gameplay by a late intro
    // callback.
    if (InDeathState()) return;
    Boss::IntroComplete();
    // Must come before FireSpikeShots starts, as that routine quits at once in any other state.
    SetState(State::Gameplay);
    SetLegState(LegState::Waiting);
    StartCoroutine(FireSpikeShots());
}

void Boss_Hermit::Update() {
    Boss::Update();
    if (isFrozen || state != State::Gameplay) return;
    const float t = engine::Time::time - stateStartTime;
    if (engine::Transform* b = body.get()) {
        engine::Vector3 p = b->position();
        // The rate divides the time, so a larger value sways more slowly: with swayRate 2 a full
        // cycle takes about 12.6 seconds. Cosine starts at 1, so the sway begins at the full
        // positive offset; a rate of 0 holds it there.
        p.x = bodyInitialXPos + std::cos(swayRate != 0 ? t / swayRate : 0) * horizontalDistance;
        b->SetPosition(p);
    }
    const float swing = std::cos(rotationRate != 0 ? t / rotationRate : 0) * rotationDistance;
    if (leftLeg) leftLeg->SetRotation(engine::Quaternion::Euler(0, leftInitialRot + swing, 0));
    if (rightLeg) rightLeg->SetRotation(engine::Quaternion::Euler(0, rightInitialRot + swing, 0));
}

// The first pair comes after one full delay, not at the start of the fight. A pair that falls due
// while the boss is frozen is held until it thaws.
engine::Routine Boss_Hermit::FireSpikeShots() {
    if (state != State::Gameplay) co_return;
    co_await engine::WaitForSeconds(timeBetweenSpikeShots);
    for (;;) {
        while (isFrozen) co_await engine::NextFrame{};
        FireSpikePair();
        if (state != State::Gameplay) co_return;
        co_await engine::WaitForSeconds(timeBetweenSpikeShots);
    }
}

void Boss_Hermit::FireSpikePair() {
    for (engine::Transform* parent : {leftSpikeShotParent.get(), rightSpikeShotParent.get()}) {
        EnemyVariantEffect* shot = SpawnProjectile(0);
        // With no projectile to be had the pair is abandoned and not counted in spikePairs.
        if (!shot) return;
        if (parent) {
            shot->transform()->SetPosition(parent->position());
            shot->transform()->SetRotation(parent->rotation());
        }
        // The direction is a constant, so the parent's rotation turns the shot but does not steer
        // its path.
        MoveProjectile(shot, engine::Vector3::back, spikeShotSpeed);
    }
    ++spikePairs;
}

// currentHealthThird counts down from 2 to 0, so the full-health pattern belongs to 2. Values
// outside that range give null, and callers handle those above 2 themselves.
const std::vector<Boss_Hermit::Leg>* Boss_Hermit::GetLegPattern() const {
    switch (currentHealthThird) {
        case 0: return &oneThirdHealthLegSides;
        case 1: return &twoThirdsHealthLegSides;
        case 2: return &fullHealthLegSides;
        default: return nullptr;
    }
}

std::optional<Boss_Hermit::Leg> Boss_Hermit::CurrentLeg() const {
    // A hit that left the boss at full health counts as the top third.
    const std::vector<Leg>* pattern = currentHealthThird > 2 ? &fullHealthLegSides : GetLegPattern();
    // With no pattern neither leg charges or fires, though the cycle keeps its timing.
    if (!pattern || pattern->empty()) return std::nullopt;
    // An index chosen for the old third's pattern may lie past the new one's end: it wraps.
    return (*pattern)[static_cast<size_t>(legShotIndex) % pattern->size()];
}

void Boss_Hermit::Show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (engine::GameObject* go = part.get(); go && go->activeSelf() != on) go->SetActive(on);
}

// Enters one step of the Waiting, Charging, Firing loop, switches the effects for it and schedules
// the next.
void Boss_Hermit::SetLegState(LegState step) {
    legState = step;
    const std::optional<Leg> leg = step == LegState::Waiting ? std::nullopt : CurrentLeg();
    const bool left = leg && (*leg == Leg::Left || *leg == Leg::Both);
    const bool right = leg && (*leg == Leg::Right || *leg == Leg::Both);
    float duration = 0;
    LegState next = LegState::Waiting;
    switch (step) {
        case LegState::Waiting: {
            const std::vector<Leg>* pattern = currentHealthThird > 2 ? &fullHealthLegSides : GetLegPattern();
            const int length = pattern ? static_cast<int>(pattern->size()) : 0;
            // The index moves on only here, so charging and firing share one entry. With three
            // entries, index 2 becomes 3 and wraps to 0; an empty pattern stays at 0.
            if (resetLegShotIndexNextShot) {
                legShotIndex = 0;
                resetLegShotIndexNextShot = false;
            } else if (++legShotIndex >= length) {
                legShotIndex = 0;
            }
            // Both shots are hidden whichever leg fired, as the pattern may have changed since.
            Show(spawnedLeftLegShot, false);
            Show(spawnedRightLegShot, false);
            duration = legWaitTime;
            next = LegState::Charging;
            break;
        }
        case LegState::Charging:
            if (left) Show(spawnedLeftLegCharge, true);
            if (right) Show(spawnedRightLegCharge, true);
            duration = legChargeTime;
            next = LegState::Firing;
            break;
        case LegState::Firing:
            if (left) Show(spawnedLeftLegCharge, false), Show(spawnedLeftLegShot, true);
            if (right) Show(spawnedRightLegCharge, false), Show(spawnedRightLegShot, true);
            duration = legFireTime;
            next = LegState::Waiting;
            break;
    }
    // A step entered at 10 seconds with a duration of 1.5 ends once the time passes 11.5. The
    // comparison is strict, so even a zero duration waits for the clock to advance.
    const float end = engine::Time::time + duration;
    engine::Ref<Boss_Hermit> self(this);
    // Dropping the earlier wait keeps a single chain of leg steps running.
    if (legStep) StopCoroutine(legStep);
    legStep = StartCoroutine(OrvUtils::WaitForCondition([end] { return engine::Time::time > end; },
                                                        [self, next] {
                                                            if (self) self->SetLegState(next);
                                                        }));
}

void Boss_Hermit::OnHealthThirdDepleted(int depletedHealthThird) {
    Boss::OnHealthThirdDepleted(depletedHealthThird);
    // Only flagged here, so a charge or shot under way runs its time before the new pattern starts
    // from its first entry.
    resetLegShotIndexNextShot = true;
}

void Boss_Hermit::Die(bool criticalHit) {
    // A repeated call must not run the base death or start the wait for the reward again.
    if (state == State::Dying) return;
    Boss::Die(criticalHit);
    SetState(State::Dying);
    // None of its own steps drops the reward: the end of its death animation does, as for the other bosses.
    if (engine::Animator* anim = Anim()) anim->SetTrigger("Dying");
    WaitForDeathAnimation("Dying");
}

}  // namespace game
