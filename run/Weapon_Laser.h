#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "run/Weapon.h"

namespace engine {
class GameObject;
}

namespace game {

// The vehicle's laser: a beam that is on while the finger is down and hurts whatever stands in it every
// physics step (see LaserWeaponCollider). It fires from its own frame, not from the firing loop.
class Weapon_Laser final : public Weapon {
public:
    engine::Ref<engine::GameObject> laserObject;

    void DisableLaser();

    std::string TypeName() const override { return "Weapon_Laser"; }
    static void Describe(engine::Fields<Weapon_Laser>& f);

protected:
    void FireWeapon() override {}
    void Update() override;
};

}  // namespace game
