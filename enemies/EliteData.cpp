/*
 * Binds an elite entry's weight, rarity and templates to field names, rarity through the enum
 * helper.
 */
#include "enemies/EliteData.h"

#include "run/EnumFields.h"

namespace game {

void EliteData::Describe(engine::Fields<EliteData>& f) {
    f.Field("probability", &EliteData::probability);
    EnumField(f, "rarity", &EliteData::rarity);
    f.Field("prefabs", &EliteData::prefabs);
}

}  // namespace game
