/*
 * Binds a kit type's names and weights to fields; the two lists pair up by index, unchecked here.
 */
#include "run/EnvironmentKitData.h"

#include "run/EnumFields.h"

namespace game {

void EnvironmentKitData::Describe(engine::Fields<EnvironmentKitData>& f) {
    EnumField(f, "environmentType", &EnvironmentKitData::environmentType);
    f.Field("environmentKitNames", &EnvironmentKitData::environmentKitNames);
    f.Field("kitChances", &EnvironmentKitData::kitChances);
}

}  // namespace game
