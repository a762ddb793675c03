#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/TriggerEvents.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "foundation/EnumInfo.h"
#include "run/Damageable.h"
#include "run/SavedAnimCurve.h"

namespace engine {
class Animator;
class Collider;
class Transform;
}  // namespace engine

namespace game {

class EnemyVariantEffect;

// Base of the level bosses: the fight starts when the player comes close, weapon hits count only once it is
// under way, the health is counted in thirds (each lost third brings the chapter's layout and lets the boss
// escalate), projectiles come from pools filled when the level loads, and the death throws a shower of cash
// and drops an epic weapon. The boss steps itself; the roster does not.
class Boss : public Damageable, public engine::TriggerEvents {
public:
    enum class IntroState : int { Waiting = 0, Intro = 1, Gameplay = 2 };

    // Seconds a boss's death animation may take before its reward drops anyway.
    static constexpr float DeathAnimationTimeLimit = 10;
    // The most projectiles of one kind a template may have made in advance.
    static constexpr int MaxPoolSize = 256;

    // The live boss; a destroyed one reads as none.
    static inline engine::Ref<Boss> instance;
    static IntroState CurrentIntroState() { return currentIntroState; }
    static void CurrentIntroState(IntroState value) { currentIntroState = value; }
    // One list of projectiles per kind, with a cursor each.
    static inline std::vector<std::vector<engine::Ref<EnemyVariantEffect>>> projectilePool;
    static inline std::vector<int> currentPoolIndices;

    // Template values.
    engine::Ref<engine::Animator> animator;
    float distanceAheadOfPlayerToSpawn = 0;
    float distanceAheadOfPlayerToTriggerFight = 0;
    float healthMultiplier = 0;
    bool isAlpha = false;
    std::vector<engine::Template> projectilePrefabs;
    std::vector<int> projectilePoolSizes;
    float podiumSizeMultiplier = 0.6f;
    engine::Ref<engine::Transform> cashPickupSpawnLocation;
    int numberOfCashPickupsDropped = 0;
    float delayBetweenCashPickupsdropped = 0;
    int numberOfUpgradesPurchaseableWithPickups = 0;
    SavedAnimCurve cashPickupLaunchCurve;
    float cashPickupLaunchDistance = 0;
    float delayOnResumeLevelAfterLastCashDrop = 0.3f;

    // Run state.
    int currentHealthThird = 2;
    std::vector<engine::Ref<engine::GameObject>> spawnedCashPickups;
    int deathFinishedAnimTrigger = 0;
    engine::Vector3 cashPosTemp;

    // Fills the projectile pools from a boss template; a template that is no playable boss is logged and
    // fills nothing.
    static void OnLevelLoad(const engine::Template& bossPrefab);
    // Whether the template carries a boss that can fight (the unfinished kind cannot).
    static bool IsPlayableBossTemplate(const engine::Template& bossPrefab);
    // The template's distanceAheadOfPlayerToSpawn, read before the boss is made.
    static float SpawnOffsetOf(const engine::Template& bossPrefab);
    // An initialised projectile of the kind; none when the kind has no pool.
    EnemyVariantEffect* SpawnProjectile(int projectileIndex);
    // Takes a projectile out of its pool for good (it is about to be destroyed).
    static void DropFromPool(const EnemyVariantEffect* projectile);

    double MaxHealth() const override;
    void Init(std::optional<EnemyType> type, bool isElite, bool movesForwards) override;
    void TakeDamage(int projectileIndex, double damage, double maxDamage, double addCritDamage, float falloffMult,
                    bool forceCrit) override;
    void FreezeGrenadeEffect() override;
    virtual bool IsDead() const = 0;
    virtual void StartBossFight();
    virtual void IntroComplete();
    virtual void OnDeathAnimationComplete();
    virtual void OnHealthThirdDepleted(int depletedHealthThird);

    bool InDeathState() const { return CurrentState() == DeathState(); }
    bool LootDropped() const { return lootDropped; }
    // The directions of the cash shower, before it starts: N of them, as the shower flies them.
    std::vector<engine::Vector2> CashDirections() const;
    // The time from death until the player runs on.
    float CashShowerDuration() const;
    // When the boss died and when the player was let go again (scaled game clock); negative until then.
    float DiedAt() const { return diedAt; }
    float ShowerEndedAt() const { return showerEndedAt; }
    float FightStartedAt() const { return fightStartedAt; }

    static void DeInit();
    static void Describe(engine::Fields<Boss>& f);

protected:
    void CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) override;
    void Die(bool criticalHit) override;
    bool BurnsAsBoss() const override { return true; }
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Animator* Anim();
    // Starts the wait for the death animation's end; the reward drops at its end or after the time limit.
    void WaitForDeathAnimation(std::string animationName);
    // Moves a launched projectile along a fixed direction every frame from this one on, after holdTime
    // seconds where it is, while it is in play. The boss steps its shots itself, from a list that keeps its
    // storage, so a fight's shots allocate nothing.
    void MoveProjectile(EnemyVariantEffect* shot, const engine::Vector3& direction, float speed, float holdTime = 0);
    int ShotsInFlight() const { return static_cast<int>(movers.size()); }

private:
    static inline IntroState currentIntroState = IntroState::Waiting;

    static double Third(double health, double maxHealth);
    static void DestroyPooledProjectiles();
    engine::Routine SpawnCashPickups();
    engine::Routine MoveCashPickup(engine::Ref<engine::GameObject> pickup, engine::Vector2 direction);
    void Unfreeze();

    struct Mover {
        engine::Ref<EnemyVariantEffect> shot;
        engine::Vector3 direction;
        float speed = 0;
        float startAt = 0;    // game time its flight begins
        int movedFrame = -1;  // the frame it last moved in
    };
    void StepProjectiles();
    std::vector<Mover> movers;

    bool lootDropped = false;
    bool playerSlowedForFight = false;
    float diedAt = -1;
    float showerEndedAt = -1;
    float fightStartedAt = -1;
    engine::Coroutine deathWait;
    engine::Coroutine deathLimit;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Boss::IntroState> {
    using S = game::Boss::IntroState;
    static constexpr std::string_view fullName = "Boss+IntroState";
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"Waiting", S::Waiting},
        {"Intro", S::Intro},
        {"Gameplay", S::Gameplay},
    }};
};
