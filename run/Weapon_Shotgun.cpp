/*
 * Fires one shot as a burst of pellets, each launched from the muzzle along the aim with its own
 * small random offset. InitWeapon divides the damage among the pellets beforehand, so
 * SpawnProjectile can hand the same Damage to each of them.
 */
#include "run/Weapon_Shotgun.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "run/Player.h"
#include "run/Projectile.h"

namespace game {

HAVLOK_COMPONENT(Weapon_Shotgun)

void Weapon_Shotgun::Describe(engine::Fields<Weapon_Shotgun>& f) {
    f.Base<Weapon>();
    f.Field("amountOfProjectiles", &Weapon_Shotgun::amountOfProjectiles);
}

void Weapon_Shotgun::InitWeapon(const WeaponDetails& details, bool, bool primary) {
    // The mode argument is ignored and false goes to the base. The split follows the base set-up
    // because it works on the damage of these details.
    Weapon::InitWeapon(details, false, primary);
    SplitDamage(amountOfProjectiles);
}

void Weapon_Shotgun::SpawnProjectile() {
    Player* player = Player::instance.get();
    if (!player || !projectilePrefab) return;
    engine::Transform* muzzle = Muzzle();
    for (int i = 0; i < amountOfProjectiles; ++i) {
        engine::GameObject* go = player->LaunchProjectile(projectilePrefab, muzzle);
        // One failed launch ends the burst; pellets already launched stay in flight.
        if (!go) return;
        go->transform()->SetLocalScale(engine::Vector3::one);
        // Only the circle's x spreads the pellets sideways; the height has its own narrow draw.
        const float side = engine::Random::insideUnitCircle().x * weaponSpread;
        const float up = engine::Random::Range(-0.03f, 0.05f);
        go->transform()->SetForward(currentAimingDirection + engine::Vector3(side, up, 0));
        if (auto* projectile = go->GetComponent<Projectile>())
            projectile->InitProjectile(Player::CurrentShotIndex(), range, maxRange, Damage, AdditionalCritDamage,
                                       projectileSpeedMultiplier, projectilePenetration, false);
    }
}

}  // namespace game
