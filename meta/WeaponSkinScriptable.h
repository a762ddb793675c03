#pragma once
#include <memory>
#include <string>

#include "engine/Fields.h"
#include "meta/Rarity.h"

namespace engine {
class Material;
}

namespace game {

// One weapon skin. Shipped as a JSON record under the resource folder "WeaponSkins"; it carries its name,
// id and rarity (what the static tables group and look skins up by) and the material weapons wear.
class WeaponSkinScriptable {
public:
    std::string skinName;
    std::string uniqueID;
    Rarity rarity = Rarity::Common;
    std::shared_ptr<engine::Material> weaponMaterial;   // the material a weapon copies and wears

    static void Describe(engine::Fields<WeaponSkinScriptable>& f);
};

}  // namespace game
