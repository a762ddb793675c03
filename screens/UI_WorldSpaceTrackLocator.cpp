#include "screens/UI_WorldSpaceTrackLocator.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "run/CameraRig.h"

namespace game {

HAVLOK_COMPONENT(UI_WorldSpaceTrackLocator)

void UI_WorldSpaceTrackLocator::Describe(engine::Fields<UI_WorldSpaceTrackLocator>& f) {
    f.Field("rootTransform", &UI_WorldSpaceTrackLocator::rootTransform);
    f.Field("positionOffset", &UI_WorldSpaceTrackLocator::positionOffset);
    f.Field("rotationOffset", &UI_WorldSpaceTrackLocator::rotationOffset);
    f.Field("followCamera", &UI_WorldSpaceTrackLocator::followCamera);
    f.Field("followCameraXOnly", &UI_WorldSpaceTrackLocator::followCameraXOnly);
    f.Field("trackTarget", &UI_WorldSpaceTrackLocator::trackTarget);
}

void UI_WorldSpaceTrackLocator::Awake() {
    if (!rootTransform) {
        rootTransform = transform();
        ownRoot = transform();
    }
    if (CameraRig* rig = CameraRig::instance.get(); rig && rig->followCam) cameraTransform = rig->followCam->transform();
    rotOffset = rotationOffset == engine::Vector3::zero ? engine::Quaternion::identity
                                                        : engine::Quaternion::LookRotation(rotationOffset);
}

void UI_WorldSpaceTrackLocator::SetTrackTarget(engine::Transform* target) { trackTarget = target; }

void UI_WorldSpaceTrackLocator::SetCamera(engine::Camera* camera) {
    cameraTransform = camera ? camera->transform() : nullptr;
}

void UI_WorldSpaceTrackLocator::SetRotationOffset(const engine::Vector3& direction) {
    rotationOffset = direction;
    rotOffset = engine::Quaternion::Euler(direction);
}

void UI_WorldSpaceTrackLocator::LateUpdate() {
    engine::Transform* root = ownRoot ? ownRoot : rootTransform.get();
    if (!root) return;
    if (engine::Transform* target = trackTarget.get()) root->SetPosition(target->position() + positionOffset);
    engine::Transform* cam = cameraTransform.get();
    if (!followCamera || !cam) {
        root->SetRotation(rotOffset);
        return;
    }
    // Look at the camera, half a turn about the own up axis, then the offset: worked out as one rotation and
    // written once, rather than as three turns of the transform that each rebuild its matrices.
    static const engine::Quaternion halfTurn = engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up);
    // Where the object now stands, as its world position reads it (the parent's matrix applied to the local
    // position), without rebuilding its own world matrix: nothing reads that before the next move.
    const engine::Transform* parent = root->parent();
    const engine::Vector3 at = parent ? parent->TransformPoint(root->localPosition()) : root->localPosition();
    const engine::Vector3 toCamera = cam->position() - at;
    const engine::Quaternion facing =
        toCamera.sqrMagnitude() < 1e-12f ? root->rotation() : engine::Quaternion::LookRotation(toCamera);
    engine::Quaternion r = facing * halfTurn * rotOffset;
    if (followCameraXOnly) r = engine::Quaternion::Euler(r.eulerAngles().x, 0, 0);
    root->SetRotation(r);
}

}  // namespace game
