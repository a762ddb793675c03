/*
 * Registers the component and exposes its prefab and duration as named fields, with no behaviour.
 */
#include "run/Mercenary.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(Mercenary)

void Mercenary::Describe(engine::Fields<Mercenary>& f) {
    f.Field("mercenaryPrefab", &Mercenary::mercenaryPrefab);
    f.Field("activeDuration", &Mercenary::activeDuration);
}

}  // namespace game
