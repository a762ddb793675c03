#pragma once

namespace engine {

class GameObject;
class Transform;

// Copies a live object as it is now: its name, tag, layer, active flags and transforms, the serialised fields of
// every component (those added in code too), and every child, also those added at run time. References into
// the original land on the same place in the copy; others stay. Awake and OnEnable come once all is copied.
class LiveCopy {
public:
    // Named "<name>(Clone)", at the original's world place (or its local one under parent).
    static GameObject* Make(GameObject* original, Transform* parent);
};

}  // namespace engine
