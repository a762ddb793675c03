#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "run/WeaponData.h"

namespace engine {
class Text;
}

namespace game {

// A weapon-swap button of an older layout; its operations do nothing.
class WeaponSwitchItem final : public engine::Component {
public:
    engine::Ref<engine::Text> weaponNameText;
    WeaponData weaponData;

    void InitButton(const WeaponData&) {}
    void SwitchOutWeapon() {}

    std::string TypeName() const override { return "WeaponSwitchItem"; }
    static void Describe(engine::Fields<WeaponSwitchItem>& f);
};

}  // namespace game
