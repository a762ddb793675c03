/*
 * Enters the marker component in the component registry and does nothing else.
 */
#include "enemies/CollisionNotifier.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(CollisionNotifier)

}  // namespace game
