/*
 * Moves a boss through a loop of charging and firing at its start point, broken by a trip around
 * the screen edges when a health third is lost. Update advances the current state by elapsed time
 * or by position, and SetState restarts the clock that the charge, growth and wave timings read.
 * startPos, saved in Awake, anchors the limits of the trip and the return. A venom ball is held in
 * chargingVenomBall until it is fired or destroyed.
 */
#include "enemies/Boss_Rivuviro.h"

#include <cmath>

#include "enemies/EnemyVariantEffect.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(Boss_Rivuviro)

void Boss_Rivuviro::Describe(engine::Fields<Boss_Rivuviro>& f) {
    f.Base<Boss>();
    f.Field("collider", &Boss_Rivuviro::collider);
    f.Field("venomBallSpawnPoint", &Boss_Rivuviro::venomBallSpawnPoint);
    f.Field("venomBallSpeed", &Boss_Rivuviro::venomBallSpeed);
    f.Field("venomBallLifetime", &Boss_Rivuviro::venomBallLifetime);
    f.Field("chargeTime", &Boss_Rivuviro::chargeTime);
    f.Field("timeUntilNextCharge", &Boss_Rivuviro::timeUntilNextCharge);
    f.Field("initialSize", &Boss_Rivuviro::initialSize);
    f.Field("maxSize", &Boss_Rivuviro::maxSize);
    f.Field("leaveScreenSpeed", &Boss_Rivuviro::leaveScreenSpeed);
    f.Field("leaveScreenDistanceToMove", &Boss_Rivuviro::leaveScreenDistanceToMove);
    f.Field("edgeBottomDistanceFromStartPoint", &Boss_Rivuviro::edgeBottomDistanceFromStartPoint);
    f.Field("edgeTopDistanceFromStartPoint", &Boss_Rivuviro::edgeTopDistanceFromStartPoint);
    f.Field("edgeHorizontalOffset", &Boss_Rivuviro::edgeHorizontalOffset);
    f.Field("edgeSpeed", &Boss_Rivuviro::edgeSpeed);
    f.Field("alongSideShotSpeed", &Boss_Rivuviro::alongSideShotSpeed);
    f.Field("alongSideShotHoldTime", &Boss_Rivuviro::alongSideShotHoldTime);
    f.Field("alongLeftShotTimes", &Boss_Rivuviro::alongLeftShotTimes);
    f.Field("alongRightShotTimes", &Boss_Rivuviro::alongRightShotTimes);
    f.Field("alongLeftLaunchPoints", &Boss_Rivuviro::alongLeftLaunchPoints);
    f.Field("alongRightLaunchPoints", &Boss_Rivuviro::alongRightLaunchPoints);
    f.Field("damageProportionTakenWhileMoving", &Boss_Rivuviro::damageProportionTakenWhileMoving);
}

void Boss_Rivuviro::Awake() {
    chargeAnimTrigger = engine::Animator::StringToHash("Charge");
    fireAnimTrigger = engine::Animator::StringToHash("Fire");
    dieAnimTrigger = engine::Animator::StringToHash("Die");
    emergeFromGroundTrigger = engine::Animator::StringToHash("Emerge");
    // The same trigger serves the entrance in StartBossFight and the return in
    // StopMovingAlongEdge.
    returnToHoleTrigger = engine::Animator::StringToHash("Spawn");
    SetState(State::Stationary);
    startPos = transform()->position();
}

void Boss_Rivuviro::SetState(State newState) {
    state = newState;
    stateStartTime = engine::Time::time;
}

void Boss_Rivuviro::StartBossFight() {
    Boss::StartBossFight();
    if (engine::Animator* anim = Anim()) anim->SetTrigger(returnToHoleTrigger);
}

void Boss_Rivuviro::Update() {
    Boss::Update();
    if (isFrozen || CurrentIntroState() == IntroState::Waiting) return;
    const float now = engine::Time::time;
    const float dt = engine::Time::deltaTime;
    engine::Transform* t = transform();
    switch (state) {
        case State::Stationary:
            if (now > stateStartTime + timeUntilNextCharge) {
                StartChargingVenomBall();
                SetState(State::Stationary_Charging);
            }
            break;
        case State::Stationary_Charging: {
            // A chargeTime of 0 skips the division and gives the ball its full size at once. With
            // initialSize 1, maxSize 3 and chargeTime 2, half a second gives k = 0.25 and a size
            // of 1.5.
            const float k = engine::Mathf::Clamp01(chargeTime > 0 ? (now - stateStartTime) / chargeTime : 1);
            if (EnemyVariantEffect* ball = chargingVenomBall.get()) {
                const float size = engine::Mathf::Lerp(initialSize, maxSize, k);
                ball->transform()->SetLocalScale({size, size, size});
            }
            // The size is set before this check, so on the firing frame k has reached 1 and the
            // ball leaves at maxSize.
            if (now > stateStartTime + chargeTime) {
                FireVenomBall();
                SetState(State::Stationary);
            }
            break;
        }
        case State::Leaving_Screen: {
            engine::Vector3 p = t->position();
            p.z -= leaveScreenSpeed * dt;
            t->SetPosition(p);
            // With startPos.z 20 and a distance to move of 30, the boss jumps to the left edge
            // once z drops below -10. With edge distances of 25 (bottom) and 15 (top) it then
            // climbs from z -5 to 35, and the right edge takes it back down to -5.
            if (p.z < startPos.z - leaveScreenDistanceToMove) StartMovingAlongLeftEdge();
            break;
        }
        case State::Moving_Along_Left_Edge: {
            engine::Vector3 p = t->position();
            p.z += edgeSpeed * dt;
            t->SetPosition(p);
            // This has to come before the edge switch, which changes the state, restarts the clock
            // and zeroes the counter; in the other order a left wave due on this frame would be
            // lost.
            WaveCheck(alongLeftShotTimes);
            if (p.z > startPos.z + edgeTopDistanceFromStartPoint) StartMovingAlongRightEdge();
            break;
        }
        case State::Moving_Along_Right_Edge: {
            engine::Vector3 p = t->position();
            p.z -= edgeSpeed * dt;
            t->SetPosition(p);
            WaveCheck(alongRightShotTimes);
            if (p.z < startPos.z - edgeBottomDistanceFromStartPoint) StopMovingAlongEdge();
            break;
        }
        default: break;
    }
    position = t->position();
}

void Boss_Rivuviro::StartChargingVenomBall() {
    // The intro lasts until the first charge begins.
    if (CurrentIntroState() == IntroState::Intro) IntroComplete();
    if (engine::Animator* anim = Anim()) anim->SetTrigger(chargeAnimTrigger);
    EnemyVariantEffect* ball = SpawnProjectile(0);
    if (ball && venomBallSpawnPoint) ball->transform()->SetPosition(venomBallSpawnPoint->position());
    chargingVenomBall = ball;
}

void Boss_Rivuviro::FireVenomBall() {
    if (engine::Animator* anim = Anim()) anim->SetTrigger(fireAnimTrigger);
    if (EnemyVariantEffect* ball = chargingVenomBall.get()) {
        const engine::Vector3 from = venomBallSpawnPoint ? venomBallSpawnPoint->position() : ball->transform()->position();
        const Player* player = Player::instance.get();
        engine::Vector3 to = (player && player->playerNode ? player->playerNode->position() : from + engine::Vector3::back) - from;
        // Height is dropped before normalising, so the ball flies level and its speed does not
        // depend on how high the target is.
        to.y = 0;
        MoveProjectile(ball, to.normalized(), venomBallSpeed);
    }
    // Letting go of the ball here keeps a later DestroyChargingBall from destroying one that is
    // already in flight.
    chargingVenomBall = nullptr;
}

void Boss_Rivuviro::StartMovingAlongLeftEdge() {
    SetState(State::Moving_Along_Left_Edge);
    wavesFiredInCurrentState = 0;
    transform()->SetPosition({-edgeHorizontalOffset, 0, startPos.z - edgeBottomDistanceFromStartPoint});
    transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
}

void Boss_Rivuviro::StartMovingAlongRightEdge() {
    SetState(State::Moving_Along_Right_Edge);
    wavesFiredInCurrentState = 0;
    transform()->SetPosition({edgeHorizontalOffset, 0, startPos.z + edgeTopDistanceFromStartPoint});
    transform()->SetRotation(engine::Quaternion::LookRotation({0, 0, 1}));
}

void Boss_Rivuviro::StopMovingAlongEdge() {
    transform()->SetPosition(startPos);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(returnToHoleTrigger);
    SetState(State::Stationary);
}

// Looks only at the next unfired time, so the times must ascend, and a call fires at most one
// wave. With {0.5, 1.2}, the first wave goes out just after 0.5 s in the state and the second just
// after 1.2 s. The size test comes first, so an empty or used-up list is not indexed.
void Boss_Rivuviro::WaveCheck(const std::vector<float>& times) {
    if (wavesFiredInCurrentState < static_cast<int>(times.size()) &&
        times[static_cast<size_t>(wavesFiredInCurrentState)] < engine::Time::time - stateStartTime)
        FireShotsFromSide();
}

void Boss_Rivuviro::FireShotsFromSide() {
    const auto& points = state == State::Moving_Along_Left_Edge ? alongLeftLaunchPoints : alongRightLaunchPoints;
    for (const auto& ref : points) {
        engine::Transform* point = ref.get();
        if (!point) continue;
        EnemyVariantEffect* shot = SpawnProjectile(1);
        if (!shot) break;
        shot->transform()->SetPosition(point->position());
        shot->transform()->SetRotation(point->rotation());
        MoveProjectile(shot, shot->transform()->forward(), alongSideShotSpeed, alongSideShotHoldTime);
    }
    // Counted even if a launch point was missing or a spawn failed, so the wave is not tried again
    // on the next frame.
    ++wavesFiredInCurrentState;
}

void Boss_Rivuviro::DestroyChargingBall() {
    if (EnemyVariantEffect* ball = chargingVenomBall.get()) {
        // A destroyed ball leaves its pool, so the pool never hands it out again.
        DropFromPool(ball);
        engine::Destroy(ball->gameObject());
    }
    chargingVenomBall = nullptr;
}

void Boss_Rivuviro::OnHealthThirdDepleted(int depletedHealthThird) {
    Boss::OnHealthThirdDepleted(depletedHealthThird);
    // A third lost while the boss is already out of its hole or dying does not restart the trip.
    if (state != State::Stationary && state != State::Stationary_Charging) return;
    SetState(State::Emerging);
    engine::Animator* anim = Anim();
    if (anim) anim->SetTrigger(emergeFromGroundTrigger);
    DestroyChargingBall();
    engine::Ref<Boss_Rivuviro> self(this);
    auto emerged = [self] {
        // The animation can end after the boss has died or been destroyed, so the step is taken
        // only if it still exists and is still Emerging.
        if (self && self->state == State::Emerging) self->SetState(State::Leaving_Screen);
    };
    if (anim)
        StartCoroutine(OrvUtils::WaitForAnimationNonTimed(anim, this, emerged, "Emerge"));
    else
        emerged();
}

void Boss_Rivuviro::CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) {
    if (OutOfHole()) {
        damage *= damageProportionTakenWhileMoving;
        const double max = MaxHealth();
        // Compares the health band before and after the hit and drops the whole hit if they
        // differ. With a maximum of 900, health 500 is in band 1 (1.67); scaled damage of 100
        // leaves 400, still band 1 (1.33), and passes, while 300 leaves 200, band 0 (0.67), and is
        // ignored. Truncation goes towards zero, so in the lowest band a hit that takes health
        // slightly below zero still counts as band 0 and can kill.
        if (std::trunc((health - damage) / max / 0.333) != std::trunc(health / max / 0.333)) return;
    }
    Boss::CalculateDamageTaken(damage, fromProjectile, isCritical);
}

void Boss_Rivuviro::Die(bool criticalHit) {
    Boss::Die(criticalHit);
    DestroyChargingBall();
    if (collider) collider->SetEnabled(false);
    // A repeated call returns here, so the death trigger and the wait for its animation start
    // once.
    if (state == State::Dying) return;
    SetState(State::Dying);
    if (engine::Animator* anim = Anim()) anim->SetTrigger(dieAnimTrigger);
    WaitForDeathAnimation("Die");
}

}  // namespace game
