#pragma once
#include "engine/Object.h"

namespace engine {
class Camera;
}

namespace game {

// The interface camera: the camera of the object tagged "UICamera", found once and cached.
class CameraExtension {
public:
    static inline engine::Ref<engine::Camera> uiCamera;

    // The cached interface camera, else the camera of the object tagged "UICamera" (then cached), else the main
    // camera with a warning (not cached, so the search repeats); none when there is no camera at all. camera is
    // not used.
    static engine::Camera* GetUICamera(engine::Camera* camera = nullptr);
};

}  // namespace game
