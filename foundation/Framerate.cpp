/*
 * Registers game::Framerate as an engine component through the HAVLOK_COMPONENT macro.
 */
#include "foundation/Framerate.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(game::Framerate)

}  // namespace game
