#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The camera's feel on top of the rig: a shake driven by trauma that explosions, hits and deaths add, a slow
// idle drift, a zoom that narrows the view as the closest zombie comes near, the greyscale pulse of a hit and
// the blood-moon grading. The shake node sits between the rig's parent and the follow camera, so the rig's own
// framings and this feel do not overwrite each other.
class MainCamera final : public engine::Component {
public:
    // The newest one created.
    static inline engine::Ref<MainCamera> instance;

    engine::Ref<engine::Transform> shakeTransform;
    float maxShakeDuration = 1;   // seconds for a trauma of 1 to die away
    engine::AnimationCurve shakeCurve;
    float maxShakeRangeX = 0;
    float maxShakeRangeY = 0;
    float maxShakeRotZ = 0;   // degrees
    float minShakeFrequency = 0;
    float maxShakeFrequency = 0;
    engine::AnimationCurve shakeFrequencyCurve;
    float enemyShakeCap = 0.3f;
    float driftSpeed = 0;
    float minDriftDist = 0;
    float maxDriftDist = 0;
    bool useZoom = true;
    float zoomedInFovMultiplier = 1;
    float zoomStartDist = 10;
    float zoomSmoothing = 0.1f;   // per frame
    engine::Ref<engine::GameObject> bloodMoonPfxObj;
    float bloodMoonTransitionTime = 1;
    engine::Color bloodMoonFilterColor;
    engine::Color bloodMoonFogColor;
    float bloodMoonFogStart = 0;
    float bloodMoonFogEnd = 0;
    engine::Color bloodMoonAmbientColor;
    engine::Color bloodMoonHighlightColor;
    engine::Color bloodMoonDirectionalColor;
    float bloodMoonDirectionalIntensity = 1;
    float bloodMoonDirectionalShadowStrength = 1;

    engine::Ref<engine::Camera> cam;
    engine::Vector3 shakePos;
    float shakeRot = 0;
    engine::Vector3 startPos;
    float shakeTrauma = 0;
    float shakeTime = 0;
    engine::Vector3 driftPos;
    engine::Vector3 driftOrigin;
    engine::Vector3 driftTarget;
    float driftTime = 0;
    float driftTimer = 0;
    float zoomFactor = 1;
    float targetFov = 0;
    engine::Quaternion initRot;
    float initFov = 60;
    engine::Color initFogColor;
    float initFogStart = 0;
    float initFogEnd = 0;
    engine::Color initAmbientColor;
    engine::Color initHighlightColor;
    engine::Color initDirectionalColor;
    float initDirectionalIntensity = 1;
    float initDirectionalShadowStrength = 1;
    float currentGreyscaleIntensity = 0;
    float currentBloodMoonIntensity = 0;
    engine::Coroutine bloodMoonRoutine;

    // Trauma adds up to a cap: 1 when breakCap, else the larger of the added trauma and enemyShakeCap; it
    // never lowers the trauma already there.
    void AddShake(float trauma, bool breakCap);
    void SaturationPulse();
    // The hit's greyscale: full at once, held, then faded to exactly 0.
    engine::Routine SaturationPulseCr();
    void StartBloodMoonEffects();
    void StopBloodMoonEffects(bool immediate);
    void GetInitLightingValues();
    void SetBloodMoonEffects(float intensity);
    void UpdateZoom();
    void UpdateDrift();
    void UpdateShake();

    std::string TypeName() const override { return "MainCamera"; }
    static void Describe(engine::Fields<MainCamera>& f);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void NewDriftMove();
    static void SetPlayerPfx(bool bloodMoon);
};

}  // namespace game
