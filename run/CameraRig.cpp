/*
 * Moves the view on two levels. The parent chases the player's forward node every frame, while
 * coroutines blend the camera's local position and rotation between framings. The GoTo methods
 * start these blends and at once record the framing they head for, so a later death blend has a
 * starting point. Init must run first, as it takes the standard framing from the scene.
 */
#include "run/CameraRig.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(CameraRig)

void CameraRig::Describe(engine::Fields<CameraRig>& f) {
    f.Field("followCam", &CameraRig::followCam);
    f.Field("cameraParent", &CameraRig::cameraParent);
    // Init replaces this and the rotation below with the scene's values when followCam is set.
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
    // The first rig to initialise stays the instance for as long as it exists.
    if (!instance) instance = this;
    if (followCam) {
        followCam->SetEnabled(false);
        // The standard framing is wherever the scene placed the camera.
        standardCameraPos = followCam->transform()->localPosition();
        standardCameraRotation = followCam->transform()->localRotation().eulerAngles();
    }
    currentState = State::Standard;
}

void CameraRig::Update() {
    // Overwrites any value from SetTargetPosition while a player exists; without one the last
    // target stands.
    if (Player::instance) targetPos = Player::instance->GetForwardNodePositon();
}

void CameraRig::LateUpdate() {
    // In every state, so the rig keeps with the forward node in menus, the Havlok and at death.
    if (cameraParent)
        cameraParent->SetPosition(engine::Vector3::SmoothDamp(cameraParent->position(), targetPos, velocity, 0.05f,
                                                              engine::Mathf::Infinity, engine::Time::deltaTime));
}

// Cuts to the standard framing with no blend. The coroutines are stopped first, or a running blend
// would move the camera away again on its next step.
void CameraRig::ResetCamera() {
    StopAllCoroutines();
    if (cameraParent) cameraParent->SetLocalPosition(engine::Vector3::zero);
    if (auto* cam = CameraTransform()) {
        cam->SetLocalPosition(standardCameraPos);
        cam->SetLocalRotation(engine::Quaternion::Euler(standardCameraRotation));
    }
    currentCameraPos = standardCameraPos;
    currentCameraRot = standardCameraRotation;
}

void CameraRig::StartBlends(engine::Vector3 fromPos, engine::Vector3 toPos, engine::Vector3 fromRot,
                            engine::Vector3 toRot, float time) {
    // Position and rotation run as separate coroutines with the same duration, so both old ones
    // must be stopped before new ones start.
    if (positionBlend) StopCoroutine(positionBlend);
    if (rotationBlend) StopCoroutine(rotationBlend);
    positionBlend = StartCoroutine(MoveCameraToPosition(fromPos, toPos, time));
    rotationBlend = StartCoroutine(
        MoveCameraToRotation(engine::Quaternion::Euler(fromRot), engine::Quaternion::Euler(toRot), time));
}

void CameraRig::GoToHavlokPos() {
    // The blend starts at the standard framing, so the camera jumps there first if it was
    // elsewhere.
    StartBlends(standardCameraPos, havlokCameraPos, standardCameraRotation, havlokCameraRotation, timeToBossPos);
    currentCameraPos = havlokCameraPos;
    currentCameraRot = havlokCameraRotation;
    currentState = State::Havlok;
}

void CameraRig::GoToNormalPos() {
    StartBlends(havlokCameraPos, standardCameraPos, havlokCameraRotation, standardCameraRotation,
                timeToReturnToNormal);
    currentCameraPos = standardCameraPos;
    currentCameraRot = standardCameraRotation;
    currentState = State::Standard;
}

// Relies on currentCameraPos and currentCameraRot, which ResetCamera and the other two GoTo
// methods set.
void CameraRig::GoToDeathPos() {
    // From the framing last chosen, not from where a running blend has got to.
    StartBlends(currentCameraPos, deathCameraPos, currentCameraRot, deathCameraRotation, timeToDeathPos);
    currentState = State::Death;
}

// Replaces the effect under cameraParent; an empty template just removes the old one.
void CameraRig::SpawnNewPFX(const engine::Template& _pfx) {
    if (engine::GameObject* old = activeParticleSystem.get()) {
        if (auto* particles = old->GetComponent<engine::ParticleSystem>()) particles->Stop();
        engine::Destroy(old);
    }
    activeParticleSystem = nullptr;
    if (_pfx) activeParticleSystem = engine::Instantiate(_pfx, cameraParent.get());
}

void CameraRig::ResetCameraOffset() {
    if (auto* cam = CameraTransform()) cam->SetLocalPosition(standardCameraPos);
}

// Gives zero when there is no rig or no follow camera, which a caller cannot tell from a real
// result of zero.
engine::Vector3 CameraRig::WorldToScreenPos(const engine::Vector3& _position) {
    const CameraRig* rig = instance.get();
    return rig && rig->followCam ? rig->followCam->WorldToScreenPoint(_position) : engine::Vector3::zero;
}

namespace {
// Eases in and out: 0.25 becomes 0.0625 * 2.5, about 0.156, and 0.5 stays 0.5. The clamp holds the
// result at 1 once a blend's time has run out.
float SmoothStep01(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}
}  // namespace

engine::Routine CameraRig::MoveCameraToPosition(engine::Vector3 _from, engine::Vector3 _to, float _time) {
    float timer = _time;
    // The timer drops before t is worked out, so the last pass has a timer below zero and lands
    // exactly on _to. A _time of 0 still makes one pass, with t set to 1.
    while (timer >= 0) {
        timer -= engine::Time::deltaTime;
        const float t = _time > 0 ? (_time - timer) / _time : 1;
        if (auto* cam = CameraTransform()) cam->SetLocalPosition(engine::Vector3::Lerp(_from, _to, SmoothStep01(t)));
        co_await engine::NextFrame{};
    }
}

engine::Routine CameraRig::MoveCameraToPosition_Elastic(engine::Vector3 _from, engine::Vector3 _to, float _time) {
    float timer = _time;
    while (timer >= 0) {
        timer -= engine::Time::deltaTime;
        const float t = _time > 0 ? (_time - timer) / _time : 1;
        // Ease out with a little overshoot past the end.
        const float v = t - 1;
        // At t = 0, v is -1 and f is 0; at t = 0.5, f is about 1.088, already past the end; at t =
        // 1, f is 1. LerpUnclamped is needed to let the values above 1 through.
        const float f = v * v * (2.70158f * v + 1.70158f) + 1;
        if (auto* cam = CameraTransform()) cam->SetLocalPosition(engine::Vector3::LerpUnclamped(_from, _to, f));
        co_await engine::NextFrame{};
    }
}

engine::Routine CameraRig::MoveCameraToRotation(engine::Quaternion _from, engine::Quaternion _to, float _time) {
    float timer = _time;
    while (timer >= 0) {
        timer -= engine::Time::deltaTime;
        const float t = _time > 0 ? (_time - timer) / _time : 1;
        if (auto* cam = CameraTransform()) cam->SetLocalRotation(engine::Quaternion::Lerp(_from, _to, SmoothStep01(t)));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
