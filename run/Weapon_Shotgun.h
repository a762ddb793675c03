#pragma once
#include <string>

#include "engine/Fields.h"
#include "run/Weapon.h"

namespace game {

// A shotgun: one shot is a spread of pellets that share the shot's damage, so a full hit deals the weapon's
// bullet damage, shown as one number.
class Weapon_Shotgun final : public Weapon {
public:
    int amountOfProjectiles = 20;

    // The id form reaches this one too, so the damage is split once whichever form is called.
    void InitWeapon(const WeaponDetails& details, bool autoMode, bool isPrimary) override;
    using Weapon::InitWeapon;

    std::string TypeName() const override { return "Weapon_Shotgun"; }
    static void Describe(engine::Fields<Weapon_Shotgun>& f);

protected:
    void SpawnProjectile() override;
};

}  // namespace game
