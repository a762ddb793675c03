#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class Animator;
class GameObject;
class Light;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class InventoryItem;
class Weapon;
class WeaponDetails;
enum class PowerUpType : int;

// The component on every costume's body template: the player's body, the mercenary clone and the menu
// character. It spawns and swaps the weapon instances, drives the animator (walking, sprinting, gun raised or
// lowered, lean, menu pose, hit reaction, fidgets), lowers the gun after a pause in shooting, tints the body
// with the zone's highlight and shows the character's power-up effect.
class CharacterArt final : public engine::Component {
public:
    engine::Ref<engine::Transform> weaponParent;
    engine::Ref<engine::Transform> weaponAttachPoint;   // the hand: its forward is the aim
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> playerRenderers;
    engine::MaterialPropertyBlock propertyBlock;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Light> playerLight;
    engine::Ref<engine::Transform> rotationNode;
    engine::Ref<Weapon> CurrentPrimaryWeapon;
    engine::Ref<Weapon> CurrentSecondaryWeapon;
    bool primaryWeaponSelected = true;
    engine::Ref<engine::ParticleSystem> currentPowerupPFX;
    bool prevActive = false;
    engine::Coroutine gunLowerDelayRoutine;
    engine::Coroutine gunLowerRoutine;
    engine::Coroutine gunLowerIe;
    float currentRotation = 0;
    float targetRotation = 0;   // the left/right blend target; 0.5 is straight
    float rotationVelocity = 0;
    bool loweringGun = false;
    float gunLowerTimer = -1;
    bool isClone = false;
    engine::Coroutine fidgetIe;

    Weapon* CurrentWeapon() const;

    // Weapons.
    void SpawnWeapons(bool justPrimary);
    void SpawnOnlyWeapon(const WeaponDetails& details);
    Weapon* SpawnWeapon(const InventoryItem& item);
    Weapon* SpawnWeapon(int weaponId);
    static void ClearVehicleWeapons();
    void SwapWeapon();
    // Ignored while paused or while a swap runs.
    void TriggerWeaponSwap(std::function<void()> midpoint);
    void CompleteWeaponSwap();

    // Animation.
    void StartWalking();
    void StartSprinting();
    void StopSprinting();
    void StartInVehicleAnim();
    void UpdateActivity(bool active);
    void LowerGun();
    void TriggerRecoil();
    void Flinch();
    void SetMenuAnims(bool menu);
    void SetFidgeting(bool fidgeting);
    void SetGunFloat(float value);
    void SetWalkingFloat(float value) { targetRotation = value; }
    void UpdateWalkingFloat();
    static void TriggerAnim(engine::Animator* anim, std::string_view trigger);
    static void PlayAnim(engine::Animator* anim, std::string_view stateName);
    static void PlayAnim(engine::Animator* anim, int stateHash);
    static void SetAnimBool(engine::Animator* anim, std::string_view name, bool value);
    // On this body's own animator.
    void PlayAnim(std::string_view stateName) { PlayAnim(animator.get(), stateName); }

    // Look.
    void ResetArt();
    void SetTintAmount(const engine::Color& colour);
    const engine::Color& Tint() const { return tint; }
    void PlayPowerupPFX(PowerUpType type);
    void StopPFX();

    std::string TypeName() const override { return "CharacterArt"; }
    static void Describe(engine::Fields<CharacterArt>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetFloat(int id, float value);
    void ReturnLaser();
    engine::Routine FidgetLoop();

    engine::Color tint{0, 0, 0, 0};
    std::vector<std::pair<engine::Template, engine::Ref<engine::GameObject>>> powerupEffects;
};

}  // namespace game
