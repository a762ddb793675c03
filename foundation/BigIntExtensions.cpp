/*
 * Registers the component with the engine and adds no behaviour.
 */
#include "foundation/BigIntExtensions.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(game::BigIntExtensions)

}  // namespace game
