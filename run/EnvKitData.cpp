/*
 * Reads one environment kind, by name or number, and its kits.
 */
#include "run/EnvKitData.h"

#include "run/EnumFields.h"

namespace game {

void EnvKitData::Describe(engine::Fields<EnvKitData>& f) {
    EnumField(f, "envType", &EnvKitData::envType);
    f.Field("kits", &EnvKitData::kits);
}

}  // namespace game
