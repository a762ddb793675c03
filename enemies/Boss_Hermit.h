/*
 * Declares a boss that runs two state machines side by side: state covers the whole fight and
 * legState the leg beams. SetState and SetLegState change them separately, and only state decides
 * whether the boss counts as dead. The pattern lists hold Leg values, and CurrentLeg hands one out
 * through an optional. The EnumInfo specialisation after the class pairs those values with their
 * names, so it has to change together with Leg.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/Boss.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace engine {
// The class holds Transform only through engine::Ref, so a forward declaration is enough here.
class Transform;
}

namespace game {

// The stationary boss: after its entrance it sways and swings its legs, fires pairs of spike shots straight
// at the player on a period, and runs a leg-beam cycle (wait, charge, fire) whose legs come in turn from the
// pattern of its current health third.
class Boss_Hermit final : public Boss {
public:
    enum class State : int { Spawn = 0, Gameplay = 1, Dying = 2 };
    enum class LegState : int { Waiting = 0, Charging = 1, Firing = 2 };
    // Both is a value of its own, not a combination of flags: joining the numbers of Left and
    // Right bitwise gives 0 | 1 = 1, which is just Right.
    enum class Leg : int { Left = 0, Right = 1, Both = 2 };

    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> leftLegShotParent;
    engine::Ref<engine::Transform> rightLegShotParent;
    engine::Ref<engine::Transform> leftSpikeShotParent;
    engine::Ref<engine::Transform> rightSpikeShotParent;
    float horizontalDistance = 0;
    float swayRate = 0;
    float timeBetweenSpikeShots = 0;
    float spikeShotSpeed = 0;
    float legWaitTime = 0;
    float legChargeTime = 0;
    float legFireTime = 0;
    float rotationDistance = 0;
    float rotationRate = 0;
    std::vector<Leg> fullHealthLegSides;
    std::vector<Leg> twoThirdsHealthLegSides;
    std::vector<Leg> oneThirdHealthLegSides;
    engine::Template legShotCharge;
    engine::Template legShotObject;

    State state = State::Spawn;
    LegState legState = LegState::Waiting;
    float stateStartTime = 0;
    float bodyInitialXPos = 0;
    float leftInitialRot = 0;
    float rightInitialRot = 0;
    engine::Ref<engine::GameObject> spawnedLeftLegCharge;
    engine::Ref<engine::GameObject> spawnedRightLegCharge;
    engine::Ref<engine::GameObject> spawnedLeftLegShot;
    engine::Ref<engine::GameObject> spawnedRightLegShot;
    bool resetLegShotIndexNextShot = true;
    int legShotIndex = 0;
    engine::Vector3 temp;

    int CurrentState() const override { return static_cast<int>(state); }
    // A constant, unlike CurrentState: the two are equal exactly when IsDead is true, that is when
    // both give 2.
    int DeathState() const override { return static_cast<int>(State::Dying); }
    bool IsDead() const override { return state == State::Dying; }
    void StartBossFight() override;
    void IntroComplete() override;
    void OnHealthThirdDepleted(int depletedHealthThird) override;
    void SetState(State newState);
    void SetLegState(LegState step);
    const std::vector<Leg>* GetLegPattern() const;
    // The leg the cycle's current step uses; none for an empty pattern.
    std::optional<Leg> CurrentLeg() const;
    // spikePairs is private, so outside code can read the count here but not change it.
    int SpikePairsFired() const { return spikePairs; }

    std::string TypeName() const override { return "Boss_Hermit"; }
    static void Describe(engine::Fields<Boss_Hermit>& f);

protected:
    void Awake() override;
    void Update() override;
    void Die(bool criticalHit) override;

private:
    engine::Routine FireSpikeShots();
    void FireSpikePair();
    static void Show(const engine::Ref<engine::GameObject>& part, bool on);

    engine::Coroutine legStep;
    int spikePairs = 0;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Boss_Hermit::Leg> {
    using S = game::Boss_Hermit::Leg;
    static constexpr std::string_view fullName = "Boss_Hermit+Leg";
    // The array size is fixed at 3, so a fourth Leg value needs both a new entry and a larger
    // size.
    static constexpr std::array<EnumEntry<S>, 3> entries{{{"Left", S::Left}, {"Right", S::Right}, {"Both", S::Both}}};
};
