#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "run/Weapon.h"

namespace engine {
class Transform;
}

namespace game {

// The vehicle's rocket launcher: each shot launches pairs of rockets, one from each tube. Rockets hurt by their
// blast only, so the damage split it shares with the shotgun changes nothing they deal.
class Weapon_RocketLauncher final : public Weapon {
public:
    int amountOfProjectiles = 20;
    engine::Ref<engine::Transform> secondRaycastOrigin;

    void InitWeapon(const WeaponDetails& details, bool autoMode, bool isPrimary) override;
    using Weapon::InitWeapon;

    std::string TypeName() const override { return "Weapon_RocketLauncher"; }
    static void Describe(engine::Fields<Weapon_RocketLauncher>& f);

protected:
    void SpawnProjectile() override;
    void PFX_PlayMuzzleFlash() override;

private:
    void Launch(engine::Transform* tube, const engine::Vector3& direction);
};

}  // namespace game
