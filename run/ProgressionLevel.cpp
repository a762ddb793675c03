/*
 * Names the three enum fields of a level; all go through EnumField, since none is a plain value.
 */
#include "run/ProgressionLevel.h"

#include "run/EnumFields.h"

namespace game {

void ProgressionLevel::Describe(engine::Fields<ProgressionLevel>& f) {
    EnumField(f, "chunkName", &ProgressionLevel::chunkName);
    EnumField(f, "chunkGameMode", &ProgressionLevel::chunkGameMode);
    EnumField(f, "weaponToUse", &ProgressionLevel::weaponToUse);
}

}  // namespace game
