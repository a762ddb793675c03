/*
 * Registers a transition kit's environment type and template under their field names.
 */
#include "run/TransitionKit.h"

#include "run/EnumFields.h"

namespace game {

void TransitionKit::Describe(engine::Fields<TransitionKit>& f) {
    EnumField(f, "envType", &TransitionKit::envType);
    f.Field("kit", &TransitionKit::kit);
}

}  // namespace game
