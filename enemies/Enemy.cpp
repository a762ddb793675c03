#include "enemies/Enemy.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(Enemy)

}  // namespace game
