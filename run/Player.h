#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/RecycleStack.h"
#include "meta/CostumeManager.h"

namespace engine {
class AudioMixerSnapshot;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterArt;
class Enemy;
class Projectile;
class UI_StatBar;
class UI_WorldSpaceTrackLocator;

// The player's avatar in a run: the forward node runs along +z at the current speed and carries the steered
// node, which eases toward the finger; the steered node's world position is the player's position. It loads
// the body, resets at each level start, scores the whole metres walked, walks into the Havlok house at the end
// of a level and out of it at the next start, ramps its speed for a boss fight, fires its weapons and
// projectiles, throws grenades, fights with the mercenary clone, and meets death and the continue offer.
class Player final : public engine::Component {
public:
    static inline engine::Ref<Player> instance;

    engine::Ref<engine::Transform> playerNode;
    engine::Ref<engine::Transform> forwardMovement;
    engine::Ref<engine::GameObject> humveeObject;
    engine::Template humveeExplosion;
    engine::Ref<engine::ParticleSystem> humveeTrailPFX;
    engine::Ref<engine::Renderer> vehicleRenderer;
    std::shared_ptr<engine::Material> hitMaterial;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> frozenMaterial;
    float damageInvulnrabilityTime = 1;
    engine::Ref<engine::GameObject> damageInvulnrabilityFx;
    engine::Template wsHealthBarPrefab;
    engine::Ref<engine::Transform> healthLocator;
    float yOffsetInVehicle = 0.7f;
    engine::Ref<engine::Transform> artContainer;
    engine::Ref<engine::Transform> vehicleWeaponParent;
    float flashTime = 0.05f;
    float reloadSweetSpotPoint = 0;
    float reloadSweetSpotDuration = 0;
    float walkStartLerpTime = 0.5f;
    float sprintLerpTime = 0.5f;
    float stopSprintLerpTime = 0.3f;
    float weaponSwapAnimDuration = 0.53f;
    float minFidgetInterval = 3;
    float maxFidgetInterval = 10;
    float fidgetAnimDuration = 5.43f;
    float baseLightIntensity = 3.75f;
    float muzzleFlashIntensity = 6;
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::GameObject> standardPfx;    // off during the blood moon
    engine::Ref<engine::GameObject> bloodMoonPfx;   // on during the blood moon
    engine::Template grenadePrefab;
    engine::Template freezeGrenadePrefab;
    std::vector<engine::Template> allProjectilesPrefabs;
    float standardPlayerSpeed = 0;
    float vehiclePlayerSpeed = 0;
    float specialPlayerSpeed = 0;
    float frostEffectSpeedMultiplier = 0.3f;
    float playerMaxMovementZ = 0;
    float playerMaxMovementZDuringBoss = 15;
    float bossSpeedLerpDuration = 0;
    float startingSpeed = 0;
    std::vector<int> playerDeathMilstones;
    bool godMode = false;
    engine::Ref<engine::AudioMixerSnapshot> snapshotNormal;
    engine::Ref<engine::AudioMixerSnapshot> snapshotFilter;
    engine::Ref<engine::AudioMixerSnapshot> snapshotBloodMoon;
    float cloneCharacterRadius = 2;
    float cloneMoveSmoothSpeed = 0.9f;
    engine::Vector3 clonePosOffset{-1, 0, 0};
    bool isMercenaryActive = false;
    float switchSpeed = 5;
    float cloneDisabledRadius = 18;   // nothing reads it
    engine::Vector3 cloneSpawnOffset{0, 0, -15};
    float maxEdgePos = 0.65f;

    static bool DisableWeaponToggle() { return disableWeaponToggle; }
    static void DisableWeaponToggle(bool value) { disableWeaponToggle = value; }
    float PlayerPositionAtHavlok = 0;   // nothing reads or writes it

    int currentHealthPips = 1;
    int maxHealthPips = 1;
    float currentPlayerSpeed = 1;
    engine::Vector3 startPos;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> currentMovementTarget;
    bool isUsingPrimaryWeapon = true;
    float currentFlashTimer = 0;
    bool muzzleFlashCalled = false;
    // In flight, in the order handed out. A projectile torn down in flight takes itself out (ForgetProjectile),
    // so a step needs no handle to test for each of them.
    std::vector<Projectile*> activeProjectiles;
    std::map<std::string, RecycleStack> projectileRecycleStacks;   // by template name
    engine::Ref<Enemy> killerEnemy;
    bool damageInvulnrability = false;
    engine::Ref<UI_StatBar> currentHealthBar;
    engine::Ref<engine::GameObject> currentHealthBarObject;
    engine::Ref<UI_WorldSpaceTrackLocator> currentHealthLocator;
    float totalPreviousKitLength = 0;
    int previousScore = 0;
    engine::Vector3 movementVel;
    engine::Vector3 mouseMovementTarget;
    engine::Vector3 playerMovementTarget;
    engine::Ref<Enemy> grenadeEnemy;
    float speedAtBossFightStart = 0;

    CharacterArt* CurrentCharacterArt() const;
    CharacterArt* CloneCharacterArt() const;
    bool HavlokTriggered() const { return havlokTriggered; }
    void HavlokTriggered(bool value) { havlokTriggered = value; }
    bool IsInVehicle() const { return isInVehicle; }
    static int CurrentShotIndex() { return currentShotIndex; }
    static void CurrentShotIndex(int value) { currentShotIndex = value; }

    // The level's life cycle.
    void Init();
    void LoadBody();
    void ResetPlayer();
    void ExitHavlok();
    // The level just beaten is named by the caller, which reads it before the chapter moves on.
    void EnterHavlok(engine::Transform* target, int beatenChapterIndex, int beatenLevelIndex);
    void HavlokEntered();
    void RemoveBody();
    void SetCostume(CostumeManager::CostumeDefinition& costume);
    void SetForVehicle(bool isVehicle);

    // Speed.
    void StartBossFight();
    void StopBossFight();
    void ResetSpeed() { currentPlayerSpeed = startingSpeed; }
    float GetSpeed() const { return currentPlayerSpeed; }
    float MaxMovementZ() const;

    // Steering.
    void PlayerFollowMouse(engine::Vector3 worldDelta, bool stickControls);
    void ResetMovementTarget();
    void RotateConstant(float value, bool travellingLeft);
    void RotatePlayer(engine::Vector3 direction);
    static engine::Vector3 ExponentialDecayLerp(engine::Vector3 a, engine::Vector3 b, float deltaTime, float smoothing);
    engine::Vector3 GetNodePositon() const;
    engine::Vector3 GetForwardNodePositon() const;

    // Weapons, projectiles, grenades and the mercenary clone. The touch controls' finger down and up switch
    // the weapon on and off.
    void ActivateWeapon();
    void DeactivateWeapon();
    void WeaponLogic(float deltaTime);
    // A pooled projectile of the template under parent, counted in flight; the weapon arms it.
    engine::GameObject* SpawnProjectile(const engine::Template& projectile, engine::Transform* parent);
    // A pooled projectile at the root, at the muzzle's origin, turned and scaled as SpawnProjectile under the
    // muzzle then SetParent(nullptr, true) would leave it, counted in flight; the weapon aims and arms it.
    engine::GameObject* LaunchProjectile(const engine::Template& projectile, engine::Transform* muzzle);
    void UpdateProjectiles();
    void RecycleProjectile(Projectile* projectile);
    // Takes a projectile torn down in flight out of activeProjectiles.
    void ForgetProjectile(const Projectile* projectile);
    void InitializeProjectilePools();
    void MuzzleFlash();
    void EndMuzzleFlash();
    void MuzzleFlashCountdown(float deltaTime);
    // True when the primary is in use afterwards.
    bool ToggleCurrentWeapon();
    void RefreshWeapons();
    void ThrowGrenade();
    void ThrowFreezeGrenade();
    void EnableMercenaryConsumable();
    void DisableMercenaryConsumable();
    void AddToZombiesKilled();

    // Health: a hit from a zombie, or from a hazard or a boss (no attacker). Two hits within the window after
    // an on-foot hit cost one pip.
    void TakeDamage(Enemy* attacker);
    // A fresh world-space bar above the player, at the pips' share.
    void InitHealthbar();
    void RemoveHealthBar();
    // The vehicle's hit flash, and its look back (frozen while an icy runner is near).
    void FlashWhite();
    void SetNormalMaterial();

    void Die(Enemy* killer);
    void PlayerContinued();
    // Removes, with their death effect, the zombies behind the player and up to the design's distance ahead.
    void ClearImmediateEnemies();
    void ConfirmDeath();

    std::string TypeName() const override { return "Player"; }
    static void Describe(engine::Fields<Player>& f);

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Connection touchDownConnection, touchReleaseConnection;   // go with this player
    static inline int currentShotIndex = 0;
    static inline bool disableWeaponToggle = false;

    void PlayerMovement();
    void TrackTutorialZombie();
    void CalculateScore();
    void PlayerRotationFollowMouse(float tilt);
    engine::Routine SpeedRamp(bool down);

    void LoadBodyWeapons();
    void FiringStep();
    void WeaponAndCloneStep();
    void ProjectileStep() { UpdateProjectiles(); }
    // The pool of a template, found by the template itself after its first use rather than by its name.
    RecycleStack& PoolFor(const engine::Template& projectile);
    // Counts a projectile just handed out by pool in flight; null when it has no Projectile.
    Projectile* TakeInFlight(engine::GameObject* go, RecycleStack& pool, const engine::Template& projectile);

    std::vector<std::pair<engine::Template, RecycleStack*>> poolByTemplate;
    bool steppingProjectiles = false;
    bool forgotWhileStepping = false;   // a projectile left its place empty during the step
    engine::Coroutine mercenaryTimer;

    engine::Ref<CharacterArt> currentCharacterArt;
    engine::Ref<CharacterArt> cloneCharacterArt;
    bool havlokTriggered = false;
    bool isInVehicle = false;
    // Armed by Die and spent by the first ConfirmDeath or PlayerContinued, so one death ends a run once.
    bool deathPending = false;
    engine::Coroutine bossRamp;
};

}  // namespace game
