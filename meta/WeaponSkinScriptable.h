#pragma once
#include <string>

#include "engine/Fields.h"
#include "meta/Rarity.h"

namespace game {

// One weapon skin. Shipped as a JSON record under the resource folder "WeaponSkins"; for now it carries its
// name, id and rarity, what the static tables group and look skins up by.
class WeaponSkinScriptable {
public:
    std::string skinName;
    std::string uniqueID;
    Rarity rarity = Rarity::Common;

    static void Describe(engine::Fields<WeaponSkinScriptable>& f);
};

}  // namespace game
