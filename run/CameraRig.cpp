#include "run/CameraRig.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(CameraRig)

void CameraRig::Describe(engine::Fields<CameraRig>& f) {
    f.Field("followCam", &CameraRig::followCam);
    f.Field("cameraParent", &CameraRig::cameraParent);
    f.Field("standardCameraPos", &CameraRig::standardCameraPos);
    f.Field("standardCameraRotation", &CameraRig::standardCameraRotation);
    f.Field("havlokCameraPos", &CameraRig::havlokCameraPos);
    f.Field("havlokCameraRotation", &CameraRig::havlokCameraRotation);
    f.Field("deathCameraPos", &CameraRig::deathCameraPos);
    f.Field("deathCameraRotation", &CameraRig::deathCameraRotation);
    f.Field("timeToReturnToNormal", &CameraRig::timeToReturnToNormal);
    f.Field("timeToBossPos", &CameraRig::timeToBossPos);
    f.Field("timeToDeathPos", &CameraRig::timeToDeathPos);
}

engine::Transform* CameraRig::CameraTransform() const { return followCam ? followCam->transform() : nullptr; }

void CameraRig::Init() {
    if (!instance) instance = this;
    if (followCam) {
        followCam->SetEnabled(false);
        // The standard framing is wherever the scene placed the camera.
        standardCameraPos = followCam->transform()->localPosition;
        standardCameraRotation = followCam->transform()->localRotation.eulerAngles();
    }
    currentState = State::Standard;
}

void CameraRig::ResetCamera() {
    StopAllCoroutines();
    if (cameraParent) cameraParent->localPosition = engine::Vector3::zero;
    if (auto* cam = CameraTransform()) {
        cam->localPosition = standardCameraPos;
        cam->localRotation = engine::Quaternion::Euler(standardCameraRotation);
    }
    currentCameraPos = standardCameraPos;
    currentCameraRot = standardCameraRotation;
}

void CameraRig::GoToHavlokPos() {
    StartCoroutine(MoveCameraToPosition(standardCameraPos, havlokCameraPos, timeToBossPos));
    StartCoroutine(MoveCameraToRotation(engine::Quaternion::Euler(standardCameraRotation),
                                        engine::Quaternion::Euler(havlokCameraRotation), timeToBossPos));
    currentCameraPos = havlokCameraPos;
    currentCameraRot = havlokCameraRotation;
    currentState = State::Havlok;
}

void CameraRig::GoToNormalPos() {
    StartCoroutine(MoveCameraToPosition(havlokCameraPos, standardCameraPos, timeToReturnToNormal));
    StartCoroutine(MoveCameraToRotation(engine::Quaternion::Euler(havlokCameraRotation),
                                        engine::Quaternion::Euler(standardCameraRotation), timeToReturnToNormal));
    currentCameraPos = standardCameraPos;
    currentCameraRot = standardCameraRotation;
    currentState = State::Standard;
}

void CameraRig::GoToDeathPos() {
    // From the framing last chosen, not from where a running blend has got to.
    StartCoroutine(MoveCameraToPosition(currentCameraPos, deathCameraPos, timeToDeathPos));
    StartCoroutine(MoveCameraToRotation(engine::Quaternion::Euler(currentCameraRot),
                                        engine::Quaternion::Euler(deathCameraRotation), timeToDeathPos));
    currentState = State::Death;
}

namespace {
float SmoothStep01(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

engine::Routine CameraRig::MoveCameraToPosition(engine::Vector3 _from, engine::Vector3 _to, float _time) {
    float timer = _time;
    while (timer >= 0) {
        timer -= engine::Time::deltaTime;
        const float t = _time > 0 ? (_time - timer) / _time : 1;
        if (auto* cam = CameraTransform()) cam->localPosition = engine::Vector3::Lerp(_from, _to, SmoothStep01(t));
        co_await engine::NextFrame{};
    }
}

engine::Routine CameraRig::MoveCameraToRotation(engine::Quaternion _from, engine::Quaternion _to, float _time) {
    float timer = _time;
    while (timer >= 0) {
        timer -= engine::Time::deltaTime;
        const float t = _time > 0 ? (_time - timer) / _time : 1;
        if (auto* cam = CameraTransform()) cam->localRotation = engine::Quaternion::Lerp(_from, _to, SmoothStep01(t));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
