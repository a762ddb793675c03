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
    if (!rootTransform) rootTransform = transform();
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
    engine::Transform* root = rootTransform.get();
    if (!root) return;
    if (engine::Transform* target = trackTarget.get()) root->SetPosition(target->position() + positionOffset);
    engine::Transform* cam = cameraTransform.get();
    if (!followCamera || !cam) {
        root->SetRotation(rotOffset);
        return;
    }
    root->LookAt(cam->position());
    root->Rotate(engine::Vector3::up, 180.0f);
    engine::Quaternion r = root->rotation() * rotOffset;
    if (followCameraXOnly) r = engine::Quaternion::Euler(r.eulerAngles().x, 0, 0);
    root->SetRotation(r);
}

}  // namespace game
