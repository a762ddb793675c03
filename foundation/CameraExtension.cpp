#include "foundation/CameraExtension.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace game {

engine::GameObject* CameraExtension::GetUICamera(engine::GameObject*) {
    if (uiCamera) return uiCamera.get();
    engine::Scene& scene = engine::Scene::Current();
    if (engine::GameObject* tagged = scene.FindWithTag("UICamera")) {
        uiCamera = tagged;
        if (uiCamera) return uiCamera.get();
    }
    engine::Debug::LogWarning(
        "Camera tagged 'UICamera' does not exist, tag UI Camera correctly. Returning Main Camera instead.");
    return scene.FindWithTag("MainCamera");
}

}  // namespace game
