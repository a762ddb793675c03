/*
 * Binds a weapon skin's record fields to its members.
 */
#include "meta/WeaponSkinScriptable.h"

#include "engine/Material.h"

namespace game {

void WeaponSkinScriptable::Describe(engine::Fields<WeaponSkinScriptable>& f) {
    f.Field("skinName", &WeaponSkinScriptable::skinName);
    f.Field("uniqueID", &WeaponSkinScriptable::uniqueID);
    // Rarity is written by name in the record; these numbers must match the values of the Rarity
    // enum.
    f.Field("rarity", &WeaponSkinScriptable::rarity,
            {{"Common", 0}, {"Uncommon", 1}, {"Rare", 2}, {"Epic", 3}, {"Legendary", 4}});
    f.Field("weaponMaterial", &WeaponSkinScriptable::weaponMaterial);
}

}  // namespace game
