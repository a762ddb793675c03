#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace game {

// How one weapon model looks: its template, its texture maps and how the thumbnail camera frames it.
// Shipped as a JSON record under the resource folder "WeaponArt".
class WeaponArtScriptable {
public:
    static constexpr const char* WeaponTextureFolder = "WeaponTextures/";

    std::string weaponID;   // the weapon model's name
    float weaponScaleMult = 1;
    engine::Vector3 iconCameraOffsetPosition{0, 0, -3};
    engine::Vector3 iconCameraOffsetEuler{0, 0, 0};
    std::string weaponPath;   // template of the weapon model
    // Whether the normal map at NormalTexPath ships: looked up once as the art is read, not at every arming.
    bool hasNormalMap = false;

    std::string IdTexPath() const;
    std::string NormalTexPath() const;
    std::string PositionTexPath() const;
    std::string WorldNormalTexPath() const;

    static void Describe(engine::Fields<WeaponArtScriptable>& f);
};

}  // namespace game
