/*
 * Binds the fog settings to their field names, the mode through EnumField because it is an enum.
 */
#include "run/FogProfile.h"

#include "run/EnumFields.h"

namespace game {

void FogProfile::Describe(engine::Fields<FogProfile>& f) {
    f.Field("fogEnabled", &FogProfile::fogEnabled);
    f.Field("fogColour", &FogProfile::fogColour);
    EnumField(f, "fogMode", &FogProfile::fogMode);
    f.Field("fogStart", &FogProfile::fogStart);
    f.Field("fogEnd", &FogProfile::fogEnd);
}

}  // namespace game
