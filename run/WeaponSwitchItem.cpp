/*
 * Registers the component and exposes its single described field, the text for the weapon's name.
 */
#include "run/WeaponSwitchItem.h"

#include "engine/ComponentRegistry.h"
#include "engine/Text.h"

namespace game {

HAVLOK_COMPONENT(WeaponSwitchItem)

void WeaponSwitchItem::Describe(engine::Fields<WeaponSwitchItem>& f) {
    f.Field("weaponNameText", &WeaponSwitchItem::weaponNameText);
}

}  // namespace game
