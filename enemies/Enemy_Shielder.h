#pragma once
#include <string>

#include "enemies/Enemy.h"
#include "engine/Color.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UI_StatBar;

// The shield carrier: its shield soaks bullets until it breaks (damage beyond it is lost), comes down near
// the player for the attack and goes up again when the player gets away. A blast from behind lowers it and
// kills the shielder. The first shield hit in range sets off its element's reaction.
class Enemy_Shielder final : public Enemy {
public:
    Enemy_Shielder() : Enemy(true) {}

    engine::Color shieldBarColor{0, 0, 0, 0};
    float shieldLowerDistance = 3;
    float attackDistance = 2;
    float shieldRaiseDistance = 5;
    float shieldToggleDuration = 0.3f;
    engine::Ref<engine::GameObject> shieldObject;
    engine::Ref<engine::Transform> shieldPfxLocator;
    engine::Template shieldBreakPfx;
    engine::Template ricochetPfx;
    float shieldPfxOffsetZ = 0.2f;
    float shieldPfxRangeXY = 0.2f;
    float maxDistanceToTriggerJump = 20;
    float shockSpeedBoostMultiplier = 0;
    float shockSpeedBoostDuration = 0;

    bool firstHit = true;
    float speedBoostStartTime = 0;
    engine::Ref<UI_StatBar> shieldHealthBar;

    bool ShieldActive() const { return shieldActive; }
    bool ShieldBroken() const { return shieldBroken; }
    bool HasAttacked() const { return hasAttacked; }
    double ShieldHealth() const { return shieldHealth; }
    double ShieldMaxHealth() const { return shieldMaxHealth; }
    void ShieldHealth(double value) { shieldHealth = value; }

    void Init(std::optional<EnemyType> type, bool isElite, bool movesForwards) override;
    void TakeExplosiveDamage(double percentageDamage, const engine::Vector3& fromPosition) override;
    bool UpdateEnemy(float deltaTime) override;
    void SetShieldActive(bool active);
    void AnimTriggerToxicEffect();
    void AnimTriggerFrostEffect();

    std::string TypeName() const override { return "Enemy_Shielder"; }
    static void Describe(engine::Fields<Enemy_Shielder>& f);

protected:
    void CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) override;
    void InitHealthbar(bool disable) override;
    void HitPlayer() override;

private:
    void ElementReaction();
    bool Boosting() const;

    bool shieldActive = true;
    bool shieldBroken = false;
    bool hasAttacked = false;
    double shieldHealth = 0;
    double shieldMaxHealth = 0;
    engine::Coroutine shieldRoutine;
};

}  // namespace game
