/*
 * Builds the resource paths of a weapon's texture maps from its weaponID and lists the fields read
 * from its record. The paths are put together on each call, so they follow a changed weaponID; an
 * ID of "Rifle" gives "WeaponTextures/Rifle_id".
 */
#include "meta/WeaponArtScriptable.h"

namespace game {

std::string WeaponArtScriptable::IdTexPath() const { return WeaponTextureFolder + weaponID + "_id"; }
std::string WeaponArtScriptable::NormalTexPath() const { return WeaponTextureFolder + weaponID + "_normals"; }
std::string WeaponArtScriptable::PositionTexPath() const { return WeaponTextureFolder + weaponID + "_position"; }
std::string WeaponArtScriptable::WorldNormalTexPath() const {
    return WeaponTextureFolder + weaponID + "_worldspacenormals";
}

// hasNormalMap is left out because it is looked up, not part of the record.
void WeaponArtScriptable::Describe(engine::Fields<WeaponArtScriptable>& f) {
    f.Field("weaponID", &WeaponArtScriptable::weaponID);
    f.Field("weaponScaleMult", &WeaponArtScriptable::weaponScaleMult);
    f.Field("iconCameraOffsetPosition", &WeaponArtScriptable::iconCameraOffsetPosition);
    f.Field("iconCameraOffsetEuler", &WeaponArtScriptable::iconCameraOffsetEuler);
    f.Field("weaponPath", &WeaponArtScriptable::weaponPath);
}

}  // namespace game
