#pragma once
#include <array>
#include <string>
#include <string_view>

#include "enemies/Enemy.h"
#include "engine/AnimationCurve.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// The jumper: hurt within range it leaps across the lane, each time it falls below another share of its
// health; after enough leaps, or when the player comes close, it charges and lunges across the lane at the
// player, leaving once the lunge has crossed the lane's band.
class Enemy_Stalker final : public Enemy {
public:
    Enemy_Stalker() : Enemy(true) {}

    enum class State : int { Walking = 0, Jumping = 1, Charging = 2, Attacking = 3 };

    // A lunge that never leaves the lane's band ends after this many seconds all the same.
    static constexpr float LungeTimeLimit = 6;

    float jumpDuration = 0;
    float jumpMinDistX = 0;
    float jumpDistZ = 0;
    engine::AnimationCurve jumpPositionCurve;
    int jumpsTilAttack = 0;
    float attackChargeTime = 0;
    float attackSpeed = 0;
    float attackMaxRangeX = 4;
    float attackTriggerDistanceFromPlayer = 10;
    float maxDistanceToTriggerJump = 20;
    float pctDamagePerJump = 0.2f;
    engine::Template attackPfx;

    State state = State::Walking;
    int timesJumped = 0;
    engine::Vector3 attackVec;

    void Init(std::optional<EnemyType> type, bool isElite, bool movesForwards) override;
    void TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage, float falloffMult,
                    bool forceCrit) override;
    bool UpdateEnemy(float deltaTime) override;
    void AttackHit(engine::Transform* playerNode);
    // The leap's landing point from where it stands now.
    engine::Vector3 JumpTarget() const;

    std::string TypeName() const override { return "Enemy_Stalker"; }
    static void Describe(engine::Fields<Enemy_Stalker>& f);

private:
    void Jump();
    void ChargeAttack();
    void Attack();
    engine::Vector3 PlayerNode() const;

    engine::Coroutine move;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Enemy_Stalker::State> {
    using S = game::Enemy_Stalker::State;
    static constexpr std::string_view fullName = "Enemy_Stalker+State";
    static constexpr std::array<EnumEntry<S>, 4> entries{{
        {"Walking", S::Walking},
        {"Jumping", S::Jumping},
        {"Charging", S::Charging},
        {"Attacking", S::Attacking},
    }};
};
