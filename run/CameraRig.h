/*
 * Declares the camera rig together with the names of its states. Framings are stored as local
 * position and Euler angles below cameraParent, and the rig's own movement is kept apart in
 * targetPos and velocity. The instance and the current state are static, so other code can ask for
 * the state without holding a rig.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/EnumInfo.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The follow-camera rig: a parent that follows the player's forward node and the follow camera below it,
// blended between the standard, Havlok and death framings.
class CameraRig final : public engine::Component {
public:
    enum class State : int { Standard = 0, Havlok = 1, Death = 2 };

    static inline engine::Ref<CameraRig> instance;

    // Moved only in local space; world movement belongs to cameraParent.
    engine::Ref<engine::Camera> followCam;
    engine::Ref<engine::Transform> cameraParent;
    engine::Vector3 standardCameraPos;
    engine::Vector3 standardCameraRotation;
    engine::Vector3 havlokCameraPos;
    engine::Vector3 havlokCameraRotation;
    engine::Vector3 deathCameraPos;
    engine::Vector3 deathCameraRotation;
    // Blend lengths in seconds.
    float timeToReturnToNormal = 2;
    float timeToBossPos = 2;
    float timeToDeathPos = 0.75f;
    // The framing last chosen, recorded when its blend starts and not when it ends. The death
    // framing is not recorded here.
    engine::Vector3 currentCameraPos;
    engine::Vector3 currentCameraRot;
    engine::Vector3 targetPos;
    // SmoothDamp's running speed, which must persist between frames for the motion to stay smooth.
    engine::Vector3 velocity;
    engine::Ref<engine::GameObject> activeParticleSystem;   // the stage's camera-attached weather

    static State CurrentState() { return currentState; }

    void Init();
    void ResetCamera();
    void GoToHavlokPos();
    void GoToNormalPos();
    void GoToDeathPos();
    void SpawnNewPFX(const engine::Template& _pfx);
    engine::Routine MoveCameraToPosition(engine::Vector3 _from, engine::Vector3 _to, float _time);
    engine::Routine MoveCameraToRotation(engine::Quaternion _from, engine::Quaternion _to, float _time);
    engine::Routine MoveCameraToPosition_Elastic(engine::Vector3 _from, engine::Vector3 _to, float _time);
    void ResetCameraOffset();
    void SetTargetPosition(engine::Vector3 _targetPos) { targetPos = _targetPos; }
    static engine::Vector3 WorldToScreenPos(const engine::Vector3& _position);

    std::string TypeName() const override { return "CameraRig"; }
    static void Describe(engine::Fields<CameraRig>& f);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    // Shared by all rigs; Init sets it back to Standard.
    static inline State currentState = State::Standard;
    engine::Transform* CameraTransform() const;
    // A new framing stops the blends still running, so no two blends move the camera at once.
    void StartBlends(engine::Vector3 fromPos, engine::Vector3 toPos, engine::Vector3 fromRot, engine::Vector3 toRot,
                     float time);

    // Kept so that StartBlends can stop the previous pair. MoveCameraToPosition_Elastic is not
    // tracked here when started directly, so StartBlends does not stop it.
    engine::Coroutine positionBlend;
    engine::Coroutine rotationBlend;
};

}  // namespace game

template <>
struct game::EnumInfo<game::CameraRig::State> {
    using S = game::CameraRig::State;
    static constexpr std::string_view fullName = "CameraRig+State";
    // The size is written out, so a new State needs both an entry and a larger count.
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"Standard", S::Standard},
        {"Havlok", S::Havlok},
        {"Death", S::Death},
    }};
};
