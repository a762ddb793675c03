/*
 * The three state queries throw std::logic_error instead of returning a value, so a caller that
 * does not catch it has its own call unwound.
 */
#include "enemies/Boss_Nightmare.h"

#include <stdexcept>

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(Boss_Nightmare)

int Boss_Nightmare::CurrentState() const { throw std::logic_error("The method or operation is not implemented."); }
int Boss_Nightmare::DeathState() const { throw std::logic_error("The method or operation is not implemented."); }
bool Boss_Nightmare::IsDead() const { throw std::logic_error("The method or operation is not implemented."); }

}  // namespace game
