#pragma once

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The pointer cursor's state; nothing is drawn.
struct Cursor {
    static inline bool visible = true;
    static inline CursorLockMode lockState = CursorLockMode::None;
};

}  // namespace engine
