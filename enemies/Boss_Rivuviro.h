/*
 * Declares a boss whose behaviour is one state value plus the time it was entered; the timings and
 * the choice of launch points hang on these two. The tunables start at zero and are exposed by
 * name through Describe, while the runtime fields below them are not. The EnumInfo specialisation
 * at the end repeats the state names, so it must be kept in step with the enum.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Boss.h"
#include "engine/Collider.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// The burrowing boss: from its hole it charges and fires venom balls at the player. Each lost third makes it
// emerge, leave towards the camera, crawl up the left edge and back down the right one firing waves of side
// shots, and return to its hole. Out of its hole it takes only part of the damage, and never across a third.
class Boss_Rivuviro final : public Boss {
public:
    // The order matters: OutOfHole tests a range from Emerging to Moving_Along_Right_Edge, so a
    // new state placed between them counts as out of the hole.
    enum class State : int {
        Stationary = 0,
        Stationary_Charging = 1,
        Emerging = 2,
        Leaving_Screen = 3,
        Moving_Along_Left_Edge = 4,
        Moving_Along_Right_Edge = 5,
        Dying = 6
    };

    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Transform> venomBallSpawnPoint;
    float venomBallSpeed = 0;
    float venomBallLifetime = 0;
    float chargeTime = 0;
    float timeUntilNextCharge = 0;
    float initialSize = 0;
    float maxSize = 0;
    float leaveScreenSpeed = 0;
    float leaveScreenDistanceToMove = 0;
    float edgeBottomDistanceFromStartPoint = 0;
    float edgeTopDistanceFromStartPoint = 0;
    float edgeHorizontalOffset = 0;
    float edgeSpeed = 0;
    float alongSideShotSpeed = 0;
    float alongSideShotHoldTime = 0;
    // Seconds since the boss entered the left edge state, in ascending order; each entry is one
    // wave, fired from the left launch points that are set.
    std::vector<float> alongLeftShotTimes;
    std::vector<float> alongRightShotTimes;
    std::vector<engine::Ref<engine::Transform>> alongLeftLaunchPoints;
    std::vector<engine::Ref<engine::Transform>> alongRightLaunchPoints;
    // Multiplies a hit taken while OutOfHole is true: 0.25 turns 200 into 50, and the default of 0
    // leaves nothing of it.
    float damageProportionTakenWhileMoving = 0;

    State state = State::Stationary;
    float stateStartTime = 0;
    // Refers to a ball only while it is charging; firing or destroying it clears the reference.
    engine::Ref<EnemyVariantEffect> chargingVenomBall;
    int wavesFiredInCurrentState = 0;
    // World position saved in Awake; the edge limits are offsets from its z, and the boss is put
    // back here after the trip.
    engine::Vector3 startPos;
    engine::Vector3 temp;

    int CurrentState() const override { return static_cast<int>(state); }
    int DeathState() const override { return static_cast<int>(State::Dying); }
    bool IsDead() const override { return state == State::Dying; }
    void StartBossFight() override;
    void OnHealthThirdDepleted(int depletedHealthThird) override;
    void SetState(State newState);
    bool OutOfHole() const { return state >= State::Emerging && state <= State::Moving_Along_Right_Edge; }

    std::string TypeName() const override { return "Boss_Rivuviro"; }
    static void Describe(engine::Fields<Boss_Rivuviro>& f);

protected:
    void Awake() override;
    void Update() override;
    void CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) override;
    void Die(bool criticalHit) override;

private:
    void StartChargingVenomBall();
    void FireVenomBall();
    void StartMovingAlongLeftEdge();
    void StartMovingAlongRightEdge();
    void StopMovingAlongEdge();
    void WaveCheck(const std::vector<float>& times);
    void FireShotsFromSide();
    void DestroyChargingBall();

    // Hashes of the trigger names, filled in by Awake and 0 before that.
    int chargeAnimTrigger = 0, fireAnimTrigger = 0, dieAnimTrigger = 0, emergeFromGroundTrigger = 0,
        returnToHoleTrigger = 0;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Boss_Rivuviro::State> {
    using S = game::Boss_Rivuviro::State;
    static constexpr std::string_view fullName = "Boss_Rivuviro+State";
    // The size of 7 must grow with the enum, along with a new entry.
    static constexpr std::array<EnumEntry<S>, 7> entries{{
        {"Stationary", S::Stationary},
        {"Stationary_Charging", S::Stationary_Charging},
        {"Emerging", S::Emerging},
        {"Leaving_Screen", S::Leaving_Screen},
        {"Moving_Along_Left_Edge", S::Moving_Along_Left_Edge},
        {"Moving_Along_Right_Edge", S::Moving_Along_Right_Edge},
        {"Dying", S::Dying},
    }};
};
