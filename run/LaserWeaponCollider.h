#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/TriggerEvents.h"

namespace game {

class Weapon_Laser;

// The laser beam's trigger volume: every physics step, each zombie inside takes the laser's damage and a
// barrel inside blows up.
class LaserWeaponCollider final : public engine::Component, public engine::TriggerEvents {
public:
    engine::Ref<Weapon_Laser> weapon;

    void OnTriggerStay(engine::Collider* other) override;

    std::string TypeName() const override { return "LaserWeaponCollider"; }
    static void Describe(engine::Fields<LaserWeaponCollider>& f);
};

}  // namespace game
