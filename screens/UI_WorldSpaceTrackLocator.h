#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// Pins a world-space interface object to a moving target, plus an offset, and turns it to face the camera.
class UI_WorldSpaceTrackLocator final : public engine::Component {
public:
    engine::Vector3 positionOffset;
    engine::Vector3 rotationOffset;   // the scene's value is a look direction
    bool followCamera = false;
    bool followCameraXOnly = false;
    engine::Ref<engine::Transform> trackTarget;   // none leaves the object where it is
    engine::Ref<engine::Transform> cameraTransform;
    engine::Quaternion rotOffset = engine::Quaternion::identity;

    void SetTrackTarget(engine::Transform* target);
    void SetPositionOffset(const engine::Vector3& offset) { positionOffset = offset; }
    void SetCamera(engine::Camera* camera);
    // Euler angles in degrees, unlike the scene's look direction.
    void SetRotationOffset(const engine::Vector3& direction);

    std::string TypeName() const override { return "UI_WorldSpaceTrackLocator"; }
    static void Describe(engine::Fields<UI_WorldSpaceTrackLocator>& f);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Transform> rootTransform;   // read at Awake; none moves the locator's own object
    // The own transform when it is the one moved: it lives as long as this, so the frame asks no handle for it.
    engine::Transform* ownRoot = nullptr;
    // After the frame's movement, so the bar sits where its target ended up.
    void LateUpdate() override;
};

}  // namespace game
