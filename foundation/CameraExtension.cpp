/*
 * Resolves the interface camera in three steps: the cached reference, a search by tag, then the
 * main camera.
 */
#include "foundation/CameraExtension.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace game {

engine::Camera* CameraExtension::GetUICamera(engine::Camera*) {
    if (uiCamera) return uiCamera.get();
    if (engine::GameObject* tagged = engine::Scene::Current().FindWithTag("UICamera")) {
        uiCamera = tagged->GetComponent<engine::Camera>();
        // A tagged object without a camera component falls through to the warning and the main
        // camera.
        if (uiCamera) return uiCamera.get();
    }
    engine::Debug::LogWarning(
        "Camera tagged 'UICamera' does not exist, tag UI Camera correctly. Returning Main Camera instead.");
    return engine::Camera::main();
}

}  // namespace game
