/*
 * Binds one kind's tints to their field names; the kind goes through EnumField as it is an enum.
 */
#include "run/EnvTintColours.h"

#include "run/EnumFields.h"

namespace game {

void EnvTintColours::Describe(engine::Fields<EnvTintColours>& f) {
    EnumField(f, "type", &EnvTintColours::type);
    f.Field("fogTintColour", &EnvTintColours::fogTintColour);
    f.Field("pfxTintColour", &EnvTintColours::pfxTintColour);
    f.Field("enemyTintColour", &EnvTintColours::enemyTintColour);
}

}  // namespace game
