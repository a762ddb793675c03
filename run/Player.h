#pragma once
#include <map>
#include <string>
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

namespace engine {
class Transform;
}

namespace game {

class CharacterArt;
class Enemy;
class Projectile;

// The player's avatar in a run: the forward node that runs along +z, the steered node it carries, the body,
// the health pips, death and the continue offer. For now what the run's life cycle calls.
class Player final : public engine::Component {
public:
    static inline engine::Ref<Player> instance;

    engine::Ref<engine::Transform> playerNode;
    engine::Ref<engine::Transform> forwardMovement;
    engine::Ref<engine::GameObject> humveeObject;
    float yOffsetInVehicle = 0.7f;
    engine::Ref<engine::Transform> artContainer;
    float standardPlayerSpeed = 0;
    float vehiclePlayerSpeed = 0;
    float specialPlayerSpeed = 0;
    float startingSpeed = 0;
    std::vector<int> playerDeathMilstones;
    bool godMode = false;

    // Weapons, projectiles, grenades and the mercenary clone.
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
    engine::Template grenadePrefab;
    engine::Template freezeGrenadePrefab;
    std::vector<engine::Template> allProjectilesPrefabs;
    float cloneCharacterRadius = 2;
    float cloneMoveSmoothSpeed = 0.9f;
    engine::Vector3 clonePosOffset{-1, 0, 0};
    bool isMercenaryActive = false;
    float switchSpeed = 5;
    float cloneDisabledRadius = 18;   // nothing reads it
    engine::Vector3 cloneSpawnOffset{0, 0, -15};
    float maxEdgePos = 0.65f;
    float currentFlashTimer = 0;
    bool muzzleFlashCalled = false;
    std::vector<engine::Ref<Projectile>> activeProjectiles;   // in flight, in the order handed out
    std::map<std::string, RecycleStack> projectileRecycleStacks;   // by template name
    static bool DisableWeaponToggle() { return disableWeaponToggle; }
    static void DisableWeaponToggle(bool value) { disableWeaponToggle = value; }

    int currentHealthPips = 1;
    int maxHealthPips = 1;
    float currentPlayerSpeed = 1;
    engine::Vector3 startPos;
    engine::Quaternion targetRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> currentMovementTarget;
    bool isUsingPrimaryWeapon = true;
    engine::Ref<Enemy> killerEnemy;
    bool damageInvulnrability = false;
    float totalPreviousKitLength = 0;
    int previousScore = 0;
    engine::Vector3 mouseMovementTarget;
    engine::Vector3 playerMovementTarget;
    engine::Ref<Enemy> grenadeEnemy;

    CharacterArt* CurrentCharacterArt() const;
    CharacterArt* CloneCharacterArt() const;
    bool HavlokTriggered() const { return havlokTriggered; }
    bool IsInVehicle() const { return isInVehicle; }
    static int CurrentShotIndex() { return currentShotIndex; }
    static void CurrentShotIndex(int value) { currentShotIndex = value; }

    void Init();
    void LoadBody();
    void ResetPlayer();
    void ExitHavlok();
    void RemoveBody();
    void SetForVehicle(bool isVehicle);
    void ResetMovementTarget();
    engine::Vector3 GetNodePositon() const;
    engine::Vector3 GetForwardNodePositon() const;

    // The touch controls' finger down and up.
    void ActivateWeapon();
    void DeactivateWeapon();
    void WeaponLogic(float deltaTime);
    // A pooled projectile of the template under parent, counted in flight; the weapon arms it.
    engine::GameObject* SpawnProjectile(const engine::Template& projectile, engine::Transform* parent);
    void UpdateProjectiles();
    void RecycleProjectile(Projectile* projectile);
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
    static engine::Vector3 ExponentialDecayLerp(engine::Vector3 a, engine::Vector3 b, float deltaTime, float smoothing);

    void Die(Enemy* killer);
    void PlayerContinued();
    // Removes, with their death effect, the zombies behind the player and up to the design's distance ahead.
    void ClearImmediateEnemies();
    void ConfirmDeath();

    std::string TypeName() const override { return "Player"; }
    static void Describe(engine::Fields<Player>& f);

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Connection touchDownConnection, touchReleaseConnection;   // go with this player
    static inline int currentShotIndex = 0;
    static inline bool disableWeaponToggle = false;

    void LoadBodyWeapons();
    void FiringStep();
    void WeaponAndCloneStep();
    void ProjectileStep() { UpdateProjectiles(); }
    // The pool of a template, found by the template itself after its first use rather than by its name.
    RecycleStack& PoolFor(const engine::Template& projectile);

    std::vector<std::pair<engine::Template, RecycleStack*>> poolByTemplate;
    engine::Coroutine mercenaryTimer;

    engine::Ref<CharacterArt> currentCharacterArt;
    engine::Ref<CharacterArt> cloneCharacterArt;
    bool havlokTriggered = false;
    bool isInVehicle = false;
    // Armed by Die and spent by the first ConfirmDeath or PlayerContinued, so one death ends a run once.
    bool deathPending = false;
};

}  // namespace game
