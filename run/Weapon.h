#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioCues.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/EnumInfo.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class CharacterArt;
class InventoryItem;
class WeaponArtScriptable;
class WeaponData;
class WeaponDetails;
class WeaponSkinScriptable;

// The component on every weapon model a character carries, on foot and mounted on the vehicle: it takes its
// statistics from the inventory item it stands for and its damage from the inventory's curves, wears the
// item's skin, aims along the character's hand (or turns the vehicle towards the closest zombie), and fires
// pooled projectiles on a cooldown while the trigger is held. Screens show a model through InitForUI.
class Weapon : public engine::Component {
public:
    // The names are the weapon ids of the inventory and the keys of the weapon table.
    enum class Model : int {
        Pistol_Glock = 0,
        AssaultRifle_AR15 = 1,
        SMG_Hurricane = 2,
        Shotgun_Maverick12G = 3,
        Pistol_Bulldog44 = 4,
        AssaultRifle_AR47 = 5,
        SMG_MP56 = 6,
        Shotgun_Maul = 7,
        Pistol_Markos = 8,
        AssaultRifle_SKAR = 9,
        SMG_Vektor = 10,
        Shotgun_Ruin20G = 11,
        AssaultRifle_ABolt = 12,
        AssaultRifle_SCAL = 13,
        Pistol_Blast = 14,
        // Mounted on the vehicle in vehicle levels.
        Vehicle_Chaingun = 15,
        Vehicle_Flamethrower = 16,
        Vehicle_GrenadeLauncher = 17,
        Vehicle_Cannon = 18,
    };

    enum class Type : int { Rifle = 0, Shotgun = 1, Handgun = 2, SMG = 3, Vehicle = 4 };

    std::vector<engine::Ref<engine::Renderer>> weaponRenderers;
    float uiScale = 1;
    engine::Ref<engine::Transform> centerLocator;
    bool isVehicleWeapon = false;
    engine::Ref<engine::Transform> raycastOrigin;   // the muzzle
    engine::Ref<engine::GameObject> laserHierarchy;
    engine::Ref<engine::GameObject> laserUIHierarchy;
    std::vector<engine::Ref<engine::Renderer>> laserRenderers;
    std::vector<engine::Template> muzzlePFX;
    engine::Template projectilePrefab;
    float projectileSpeedMultiplier = 1;
    int projectilePenetration = 0;
    std::string weaponFireString;
    float audioRicoChance = 0.7f;

    std::shared_ptr<WeaponDetails> currentData;
    std::shared_ptr<WeaponData> currentWeaponData;
    std::shared_ptr<const WeaponArtScriptable> currentWeaponArt;
    std::shared_ptr<const WeaponSkinScriptable> currentWeaponSkin;
    std::shared_ptr<engine::Material> weaponMat;

    double Damage = 0;
    double AdditionalCritDamage = 0;
    bool IsActive() const { return isActive; }
    static bool Swapping() { return swapping; }
    static void Swapping(bool value) { swapping = value; }
    engine::Coroutine LaserFrameDelayIe;
    float CurrentAnimFloat = 0;

    float firerateMultiplier = 2;
    float cooldown = 0;
    float shotCooldown = 0.2f;
    float reloadTimer = 0;
    float reloadCooldown = 2;
    int clipSize = 10;
    float weaponSpread = 0.1f;
    float range = 35;
    float maxRange = 35;
    bool isPrimary = false;
    engine::Vector3 currentAimingDirection;
    engine::Vector3 currentWeaponForward;
    bool firstShot = false;
    engine::Ref<engine::Transform> weaponLaserParent;
    std::string skinkey;

    ~Weapon() override;

    Type WeaponType() const;

    // The trial weapon's details when one is set and this is the primary, else the owned weapon's.
    virtual void InitWeapon(int id, bool autoMode, bool isPrimary);
    virtual void InitWeapon(const WeaponDetails& details, bool autoMode, bool isPrimary);
    void InitForUI(const InventoryItem& item);
    void SetActive(CharacterArt* characterArt);
    void UnparentLaser(CharacterArt* characterArt);
    void ReparentLaser();
    void UpdateWeapon(float deltaTime);
    void TryFireWeapon(float deltaTime, CharacterArt* characterArt);
    void ToggleActiveState(bool active) { isActive = active; }
    void AddZombiesKilled();
    void TintLaser(const engine::Color& color);

    std::string TypeName() const override { return "Weapon"; }
    static void Describe(engine::Fields<Weapon>& f);

protected:
    virtual void FireWeapon();
    virtual void SpawnProjectile();
    virtual void PFX_PlayMuzzleFlash();
    // Weapons whose shot is several projectiles share the damage out among them.
    void SplitDamage(int parts);
    engine::Transform* Muzzle() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplySkin();
    void FromItem(const InventoryItem& item);
    // Never called: no reload in this game.
    bool IsInReloadSweetSpot() const;

    static inline bool swapping = false;
    bool isActive = false;
    // Shots fired this frame whose muzzle flash and projectile come on the next frame.
    int pendingShots = 0;
    int pendingShotFrame = 0;
    engine::AudioCues::CueId fireCue = engine::AudioCues::NoCue;
};

}  // namespace game

template <>
struct game::EnumInfo<game::Weapon::Model> {
    using M = game::Weapon::Model;
    static constexpr std::string_view fullName = "Weapon+Model";
    static constexpr std::array<EnumEntry<M>, 19> entries{{
        {"Pistol_Glock", M::Pistol_Glock},
        {"AssaultRifle_AR15", M::AssaultRifle_AR15},
        {"SMG_Hurricane", M::SMG_Hurricane},
        {"Shotgun_Maverick12G", M::Shotgun_Maverick12G},
        {"Pistol_Bulldog44", M::Pistol_Bulldog44},
        {"AssaultRifle_AR47", M::AssaultRifle_AR47},
        {"SMG_MP56", M::SMG_MP56},
        {"Shotgun_Maul", M::Shotgun_Maul},
        {"Pistol_Markos", M::Pistol_Markos},
        {"AssaultRifle_SKAR", M::AssaultRifle_SKAR},
        {"SMG_Vektor", M::SMG_Vektor},
        {"Shotgun_Ruin20G", M::Shotgun_Ruin20G},
        {"AssaultRifle_ABolt", M::AssaultRifle_ABolt},
        {"AssaultRifle_SCAL", M::AssaultRifle_SCAL},
        {"Pistol_Blast", M::Pistol_Blast},
        {"Vehicle_Chaingun", M::Vehicle_Chaingun},
        {"Vehicle_Flamethrower", M::Vehicle_Flamethrower},
        {"Vehicle_GrenadeLauncher", M::Vehicle_GrenadeLauncher},
        {"Vehicle_Cannon", M::Vehicle_Cannon},
    }};
};

template <>
struct game::EnumInfo<game::Weapon::Type> {
    using T = game::Weapon::Type;
    static constexpr std::string_view fullName = "Weapon+Type";
    static constexpr std::array<EnumEntry<T>, 5> entries{{
        {"Rifle", T::Rifle},
        {"Shotgun", T::Shotgun},
        {"Handgun", T::Handgun},
        {"SMG", T::SMG},
        {"Vehicle", T::Vehicle},
    }};
};
