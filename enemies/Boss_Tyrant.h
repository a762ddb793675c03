#pragma once
#include <array>
#include <string>
#include <string_view>

#include "enemies/Boss.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace game {

// The charging boss: after its entrance it charges diagonally across the lane, bouncing off the side and
// depth bounds with a shake and a crash, idles, telegraphs and charges again in its last direction. Each lost
// third makes it roar and charge faster; the alpha variant fans projectiles out at every bounce.
class Boss_Tyrant final : public Boss {
public:
    enum class State : int { Waiting = 0, Charging = 1, Telegraphing = 2, Dying = 3 };

    float chargeDuration = 0;
    float fullHealthChargeSpeed = 0;
    float twoThirdsHealthChargeSpeed = 0;
    float oneThirdHealthChargeSpeed = 0;
    float wallHitScreenShake = 1;
    float deathLoopDuration = 2;
    float rotationSmoothing = 0.1f;
    float idleTimeBetweenCharges = 3;
    int alphaNumberOfProjectiles = 0;
    float alphaProjectileSpeed = 0;
    float alphaProjectileAngleSpacing = 0;
    float xBounds = 0;
    float zMinFromStartPoint = 0;
    float zMaxFromStartPoint = 0;

    State state = State::Telegraphing;
    float stateStartTime = 0;
    engine::Vector3 direction{0, 0, -1};
    engine::Vector3 nextChargeDir;
    float chargeSpeed = 0;
    engine::Vector3 startPos;
    engine::Vector3 projectileSpawnTemp;

    int CurrentState() const override { return static_cast<int>(state); }
    int DeathState() const override { return static_cast<int>(State::Dying); }
    bool IsDead() const override { return state == State::Dying; }
    void StartBossFight() override;
    void OnDeathAnimationComplete() override;
    void OnHealthThirdDepleted(int depletedHealthThird) override;

    void StartCharge();
    void SpawnProjectiles(const engine::Vector3& centre);
    // The fan's yaw offsets in degrees for n projectiles spaced s apart, in firing order.
    static float FanOffset(int i, int n, float s);
    void SetState(State newState);
    bool AnimationWaitPending() const { return pendingWait.IsRunning(); }

    std::string TypeName() const override { return "Boss_Tyrant"; }
    static void Describe(engine::Fields<Boss_Tyrant>& f);

protected:
    void Awake() override;
    void Update() override;
    void Die(bool criticalHit) override;

private:
    void StartAnimationWait(std::string stateName, std::vector<std::string> cancelStates);
    void Bounced(const engine::Vector3& fanCentre);

    engine::Coroutine pendingWait;
    int roarTrigger = 0, runChargeTrigger = 0, dyingTrigger = 0, deadTrigger = 0, entryTrigger = 0, runningBool = 0;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Boss_Tyrant::State> {
    using S = game::Boss_Tyrant::State;
    static constexpr std::string_view fullName = "Boss_Tyrant+State";
    static constexpr std::array<EnumEntry<S>, 4> entries{{
        {"Waiting", S::Waiting},
        {"Charging", S::Charging},
        {"Telegraphing", S::Telegraphing},
        {"Dying", S::Dying},
    }};
};
