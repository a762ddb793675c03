#pragma once
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// The interface camera, found once by its tag and cached. The engine has no camera component yet, so a camera
// is the object that carries it: the one tagged "UICamera", else the one tagged "MainCamera".
class CameraExtension {
public:
    static inline engine::Ref<engine::GameObject> uiCamera;

    // The cached interface camera, else the object tagged "UICamera" (then cached), else the main camera with a
    // warning (not cached, so the search repeats). camera is not used.
    static engine::GameObject* GetUICamera(engine::GameObject* camera = nullptr);
};

}  // namespace game
