#pragma once

namespace engine {

// The frame a rotation or a move is given in.
enum class Space : int { World = 0, Self = 1 };

}  // namespace engine
