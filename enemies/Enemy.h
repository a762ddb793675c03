#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "enemies/Element.h"
#include "enemies/EnemyState.h"
#include "enemies/EnemyType.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Prefetch.h"
#include "engine/Quaternion.h"
#include "engine/Template.h"
#include "engine/TriggerEvents.h"
#include "engine/Vector3.h"
#include "meta/LootItem.h"
#include "run/Damageable.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class EnemyAvoidanceManager;
class UI_StatBar;
class UI_WorldSpaceTrackLocator;

// The actor of every normal zombie: its kind and element, its state machine, its walk down the lane towards
// the player, the wind-up and the hit, its health bar and its own death (experience, side quests, the hazard
// it leaves, its loot and its way back to the pool). It has no per-frame callback: the roster steps it.
class Enemy : public Damageable, public engine::TriggerEvents {
public:
    static constexpr float SpawnAudioDistance = 2.0f;
    static constexpr float BehindPlayerSpeedDecayMulitplier = 0.8f;
    // Every type in declaration order, as the spawn director walks them.
    static const std::array<EnemyType, 9> Types;
    // The batched avoidance switch; the game manager turns it off at start-up.
    static inline bool useThreading = true;

    // One avoidance ray of the template, and a hit of it.
    struct RaycastInfo {
        float raycastAngle = 0;
        float raycastDistance = 3;
        int raycastMask = 0;
        float rotationPriorityMultiplier = 1;
        static void Describe(engine::Fields<RaycastInfo>& f);
    };
    // What the batched avoidance would ask of the physics for one ray.
    struct RaycastCommand {
        engine::Vector3 from;
        engine::Vector3 direction;
        float distance = 0;
        int layerMask = 0;
        int maxHits = 1;
    };
    struct HitInfo {
        int rayIndex = 0;
        engine::RaycastHit hit;
        engine::Vector3 direction;
    };

private:
    // What the frame reads of every zombie, on one line of its own (beside the position, rotation and stun of
    // the base): the roster fetches it ahead of the step. What a walk reads only now and then comes after it.
    alignas(64) engine::Transform* ownTransform = nullptr;   // transform(), kept at Init: a frame reads no object for it
    engine::Quaternion writtenRotation = engine::Quaternion::identity;
    float currentDistanceFromPlayer = 0;

public:
    // Template values read every frame.
    Element element = Element::None;
    float rotationSpeed = 1;
    // Run state read every frame.
    EnemyState currentEnemyState = EnemyState::Idle;
    float speedMultipler = 1;
    float startingSpeedMulti = 1;
    float currentSpeed = 0;
    float rotationCooldown = 0;
    float targetX = 0;
    bool behindPlayer = false;
    bool movesForwards = false;

private:
    bool slowOnPlayerApproach : 1 = false;
    bool barBurning : 1 = false;          // what its health bar was last told
    bool collisionHitsHeld : 1 = false;   // currentCollisionHits has entries to clear
    // The class has an UpdateEnemy of its own; the roster steps the others without a look at the object's class.
    bool ownFrameStep : 1 = false;

public:
    // Read near the player, or when a walk changes.
    EnemyType type = EnemyType::Standard;
    bool noLongerCheckingCollisions = false;
    bool spawnAudioPlayed = false;
    bool chargingAttack = false;

    std::vector<HitInfo> currentCollisionHits;

    // Template values.
    std::vector<float> RegularZombieVariationAnimFloats{0, 0.3f, 0.6f};
    bool isEliteBoss = false;
    float sightDistance = 15;
    float baseMovementSpeed = 1;
    float bossMovementSpeed = 4;
    float eliteHealthMultiplier = 1;
    engine::Ref<engine::Collider> bodyCollider;
    engine::Template toxicEffectPrefab;
    float icySlowRadius = 5;
    engine::Template icyEffectPrefab;
    engine::Template shockEffectPrefab;
    std::vector<engine::Ref<engine::GameObject>> disableForPodiumObjects;
    std::vector<engine::Ref<engine::GameObject>> highEndDeviceOnlyObjects;
    engine::Template wsHealthBarPrefab;
    engine::Vector3 hpPosOffset;
    engine::Vector3 hpRotOffset;
    std::string groundSpawnAudio;
    std::string chargeAudio;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ParticleSystem> activeBurnSystem;
    std::vector<RaycastInfo> allRaycasts;

    // Run state.
    engine::MaterialPropertyBlock enemyPropertyBlock;
    engine::Ref<UI_StatBar> currentHealthBar;
    engine::Ref<engine::GameObject> currentHealthBarObject;
    engine::Ref<UI_WorldSpaceTrackLocator> currentHealthLocator;
    bool deathIsGrenade = false;
    bool isElite = false;
    float minRotationPS = 7;
    float maxRotationPS = 12;
    float minRotSpeed = 1;
    float maxRotSpeed = 3;
    float minDistanceToTarget = 3;

    // The zombie's z minus the player node's z: positive ahead of the player.
    float CurrentDistanceFromPlayer() const { return currentDistanceFromPlayer; }
    void CurrentDistanceFromPlayer(float value) { currentDistanceFromPlayer = value; }
    // Written by the tutorial and the scripted spawns; cleared when the zombie goes back to its pool.
    bool SlowOnPlayerApproach() const { return slowOnPlayerApproach; }
    void SlowOnPlayerApproach(bool value) { slowOnPlayerApproach = value; }
    bool LevelUpPlayerOnDeath() const { return levelUpPlayerOnDeath; }
    void LevelUpPlayerOnDeath(bool value) { levelUpPlayerOnDeath = value; }
    const std::optional<LootItem>& ForcedDrop() const { return forcedDrop; }
    void ForcedDrop(std::optional<LootItem> value) { forcedDrop = std::move(value); }
    const engine::Vector3& TeslaArcOrigin() const { return teslaArcOrigin; }
    void TeslaArcOrigin(const engine::Vector3& value) { teslaArcOrigin = value; }
    // The roster's pool this zombie came from; -1 for one made elsewhere.
    int PoolSlot() const { return poolSlot; }
    void PoolSlot(int slot) { poolSlot = slot; }

    double MaxHealth() const override;
    int CurrentState() const override { return static_cast<int>(currentEnemyState); }
    int DeathState() const override { return static_cast<int>(EnemyState::Dying); }
    void Init(std::optional<EnemyType> type, bool isElite, bool movesForwards) override;
    void FreezeGrenadeEffect() override;

    Enemy() = default;

    // One frame; false once the zombie is dying.
    virtual bool UpdateEnemy(float deltaTime);
    // Whether a subclass steps it its own way (the roster calls UpdateEnemy through the class then).
    bool OwnFrameStep() const { return ownFrameStep; }
    // Asks for the lines the next step reads, ahead of it.
    void PrefetchFrameState() const {
        engine::Prefetch(&position);   // the base's frame state: one line
        engine::Prefetch(&ownTransform);
    }
    // The transform the frame writes (none before Init).
    engine::Transform* OwnTransform() const { return ownTransform; }
    void ChangeState(EnemyState newState);
    void PlayAnimation(std::string_view stateName);
    void SetAnimBool(std::string_view name, bool on);
    // Takes the zombie out of play, back to its pool (a runner's own blast returns it). Nothing happens to a
    // zombie already dying.
    void RemoveEnemy(bool playPFX, bool isSpeedEnemy);
    void DeathFromGrenade();
    void SetMaterialColour(const engine::Color& colour);
    void RemoveEnemyObject();

    // The avoidance hooks; idle while useThreading is off.
    RaycastCommand GetRaycastCommand(int index) const;
    void CollisionDetectedFromThread(int index, const engine::RaycastHit& hit);
    bool ActOnCollisionDetection();

    std::string TypeName() const override { return "Enemy"; }
    static void Describe(engine::Fields<Enemy>& f);

protected:
    // For a subclass with its own UpdateEnemy.
    explicit Enemy(bool ownStep) : ownFrameStep(ownStep) {}

    friend class EnemyAvoidanceManager;   // it turns the zombies it casts rays for
    void CalculateDamageTaken(double damage, bool fromProjectile, bool isCritical) override;
    void Die(bool criticalHit) override;

    virtual void InitHealthbar(bool disable);
    void InitHealthbar(double currentHealth, double maxHealth, bool disable);
    virtual void HitPlayer();
    void CalculateMovementSpeed(float deltaTime);
    void ChasePlayer(float deltaTime);
    void CheckForPlayer();
    void StunnedMovement(float deltaTime);
    void ChasePlayerRotation(float deltaTime);

    void OnTriggerEnter(engine::Collider* other) override;
    // Out of the roster's list: nothing walks a zombie torn down.
    void OnDestroy() override;

private:
    engine::Animator* Anim();
    // ChasePlayerRotation from the way the zombie faces now (rotation * forward), worked out by the caller.
    void TurnTowardsPlayer(float deltaTime, const engine::Vector3& forward);
    engine::Vector3 DirectionOfRay(int index) const;
    void SetHighEndObjects();

    bool levelUpPlayerOnDeath = false;
    std::optional<LootItem> forcedDrop;
    engine::Vector3 teslaArcOrigin;
    int poolSlot = -1;
};

}  // namespace game
