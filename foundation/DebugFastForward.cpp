/*
 * Registers the DebugFastForward component with the engine.
 */
#include "foundation/DebugFastForward.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(game::DebugFastForward)

}  // namespace game
