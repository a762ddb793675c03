/*
 * Fires rockets from two tubes, replacing the base weapon's single projectile and flash while
 * keeping its aiming, cooldown and delayed spawning. A missing second tube falls back to the
 * muzzle, so both rockets of a pair then start there.
 */
#include "run/Weapon_RocketLauncher.h"

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "run/Projectile.h"

namespace game {

HAVLOK_COMPONENT(Weapon_RocketLauncher)

void Weapon_RocketLauncher::Describe(engine::Fields<Weapon_RocketLauncher>& f) {
    f.Base<Weapon>();
    f.Field("amountOfProjectiles", &Weapon_RocketLauncher::amountOfProjectiles);
    f.Field("secondRaycastOrigin", &Weapon_RocketLauncher::secondRaycastOrigin);
}

void Weapon_RocketLauncher::InitWeapon(const WeaponDetails& details, bool, bool primary) {
    // The base goes first because it assigns the damage that is split next; the other way round
    // the split would be overwritten.
    Weapon::InitWeapon(details, false, primary);
    SplitDamage(amountOfProjectiles);
}

// Expects a living player: SpawnProjectile checks for one before calling.
void Weapon_RocketLauncher::Launch(engine::Transform* tube, const engine::Vector3& direction) {
    Player* player = Player::instance.get();
    engine::GameObject* go = player->LaunchProjectile(projectilePrefab, tube);
    if (!go) return;
    go->transform()->SetLocalScale(engine::Vector3::one);
    go->transform()->SetForward(direction);
    if (auto* projectile = go->GetComponent<Projectile>())
        projectile->InitProjectile(Player::CurrentShotIndex(), range, maxRange, Damage, AdditionalCritDamage,
                                   projectileSpeedMultiplier, projectilePenetration, false);
}

void Weapon_RocketLauncher::SpawnProjectile() {
    if (!Player::instance || !projectilePrefab) return;
    // Copied once and used without spread, so all rockets of a shot fly parallel.
    const engine::Vector3 direction = currentAimingDirection;
    static const engine::AudioCues::CueId fire = engine::AudioCues::Cue("SFX_RocketLauncher_Fire");
    engine::AudioCues::PlaySound(fire);
    engine::Transform* second = secondRaycastOrigin ? secondRaycastOrigin.get() : Muzzle();
    // The amount counts pairs: 20 launches 40 rockets in one shot.
    for (int i = 0; i < amountOfProjectiles; ++i) {
        Launch(Muzzle(), direction);
        Launch(second, direction);
    }
}

void Weapon_RocketLauncher::PFX_PlayMuzzleFlash() {
    Player* player = Player::instance.get();
    if (muzzlePFX.empty() || !player || !player->IsInVehicle()) return;
    engine::Transform* second = secondRaycastOrigin ? secondRaycastOrigin.get() : Muzzle();
    // Each tube picks its own flash, attached to the vehicle's weapon parent; on foot there is
    // none.
    for (engine::Transform* tube : {Muzzle(), second}) {
        const engine::Template& flash = muzzlePFX[static_cast<size_t>(OrvUtils::GetRandomIndex(muzzlePFX))];
        PFXManager::PlayPFX(flash, tube->position(), tube->forward(), player->vehicleWeaponParent.get());
    }
}

}  // namespace game
