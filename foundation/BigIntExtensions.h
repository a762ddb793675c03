#pragma once
#include "engine/Component.h"

namespace game {

// Kept so that scenes naming it still load; it does nothing.
class BigIntExtensions : public engine::Component {};

}  // namespace game
