/*
 * Layers shake, drift, zoom, greyscale and blood-moon grading on the follow camera. Shake advances
 * in FixedUpdate, while coroutines move the greyscale and blood-moon intensities; these only
 * change members, and LateUpdate then writes the combined result to the shake node, the camera and
 * the render settings. Start must have stored the initial view and lighting first, since zoom and
 * grading blend away from those values.
 */
#include "run/MainCamera.h"

#include <algorithm>
#include <limits>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "run/CameraRig.h"
#include "run/EnvironmentManager.h"
#include "run/GreyscalePostProcessing.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(MainCamera)

namespace {
// Eases with no slope at either end: 0.25 gives about 0.156 and 0.5 gives 0.5. The clamp holds a
// move that has run past its time at 1.
float SmoothStep01(float t) {
    t = engine::Mathf::Clamp01(t);
    return t * t * (3 - 2 * t);
}

// Noise in -1..1 along the shake's clock, one row per axis.
float Noise(float time, float row) { return 2 * engine::Mathf::PerlinNoise(time, row) - 1; }

// A drift move is redrawn until it is short or long enough; a bound keeps odd settings from looping for ever.
constexpr int kMaxDriftDraws = 64;
}  // namespace

void MainCamera::Describe(engine::Fields<MainCamera>& f) {
    f.Field("shakeTransform", &MainCamera::shakeTransform);
    f.Field("maxShakeDuration", &MainCamera::maxShakeDuration);
    f.Field("shakeCurve", &MainCamera::shakeCurve);
    f.Field("maxShakeRangeX", &MainCamera::maxShakeRangeX);
    f.Field("maxShakeRangeY", &MainCamera::maxShakeRangeY);
    f.Field("maxShakeRotZ", &MainCamera::maxShakeRotZ);
    f.Field("minShakeFrequency", &MainCamera::minShakeFrequency);
    f.Field("maxShakeFrequency", &MainCamera::maxShakeFrequency);
    f.Field("shakeFrequencyCurve", &MainCamera::shakeFrequencyCurve);
    f.Field("enemyShakeCap", &MainCamera::enemyShakeCap);
    f.Field("driftSpeed", &MainCamera::driftSpeed);
    f.Field("minDriftDist", &MainCamera::minDriftDist);
    f.Field("maxDriftDist", &MainCamera::maxDriftDist);
    f.Field("useZoom", &MainCamera::useZoom);
    f.Field("zoomedInFovMultiplier", &MainCamera::zoomedInFovMultiplier);
    f.Field("zoomStartDist", &MainCamera::zoomStartDist);
    f.Field("zoomSmoothing", &MainCamera::zoomSmoothing);
    f.Field("bloodMoonPfxObj", &MainCamera::bloodMoonPfxObj);
    f.Field("bloodMoonTransitionTime", &MainCamera::bloodMoonTransitionTime);
    f.Field("bloodMoonFilterColor", &MainCamera::bloodMoonFilterColor);
    f.Field("bloodMoonFogColor", &MainCamera::bloodMoonFogColor);
    f.Field("bloodMoonFogStart", &MainCamera::bloodMoonFogStart);
    f.Field("bloodMoonFogEnd", &MainCamera::bloodMoonFogEnd);
    f.Field("bloodMoonAmbientColor", &MainCamera::bloodMoonAmbientColor);
    f.Field("bloodMoonHighlightColor", &MainCamera::bloodMoonHighlightColor);
    f.Field("bloodMoonDirectionalColor", &MainCamera::bloodMoonDirectionalColor);
    f.Field("bloodMoonDirectionalIntensity", &MainCamera::bloodMoonDirectionalIntensity);
    f.Field("bloodMoonDirectionalShadowStrength", &MainCamera::bloodMoonDirectionalShadowStrength);
}

void MainCamera::Awake() {
    instance = this;
    // The node's rest position. LateUpdate builds each position from it instead of adding to the
    // current one, so offsets cannot pile up.
    if (shakeTransform) startPos = shakeTransform->localPosition();
}

void MainCamera::Start() {
    const CameraRig* rig = CameraRig::instance.get();
    // The rig's follow camera comes first, then a camera on this object. With neither, the zoom
    // does nothing.
    cam = rig && rig->followCam ? rig->followCam.get() : gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* c = cam.get()) {
        initRot = c->transform()->rotation();
        initFov = c->fieldOfView;
    }
    GetInitLightingValues();
}

void MainCamera::AddShake(float trauma, bool breakCap) {
    // With a cap of 0.3, adding 0.2 to a trauma of 0.2 gives 0.3, and a trauma of 0.8 stays 0.8.
    // With breakCap, 0.8 plus 0.5 stops at 1.
    const float cap = breakCap ? 1.0f : std::max(trauma, enemyShakeCap);
    // A small shake under a low cap adds up to that cap, but never calms a bigger shake already running
    // (a zombie killed by a blast would otherwise halve the blast's shake).
    shakeTrauma = std::max(shakeTrauma, std::min(shakeTrauma + trauma, cap));
}

void MainCamera::FixedUpdate() { UpdateShake(); }

// Trauma falls in a straight line: with maxShakeDuration 2, a step of 0.02 seconds takes off 0.01.
// The two curves decide how strong and how fast the shake is at each trauma.
void MainCamera::UpdateShake() {
    if (shakeTrauma <= 0) return;
    const float dt = engine::Time::fixedDeltaTime;
    // The clock is summed up step by step, so a change of frequency alters the pace of the noise
    // without making it jump.
    shakeTime += dt * engine::Mathf::Lerp(minShakeFrequency, maxShakeFrequency,
                                          shakeFrequencyCurve.Evaluate(shakeTrauma));
    const float a = shakeCurve.Evaluate(shakeTrauma);
    // The rows 0, 10 and 20 lie apart in the noise, so the two axes and the roll do not move in
    // step.
    shakePos.x = maxShakeRangeX * a * Noise(shakeTime, 0);
    shakePos.y = maxShakeRangeY * a * Noise(shakeTime, 10);
    shakeRot = maxShakeRotZ * a * Noise(shakeTime, 20);
    // No duration means no time to decay over: the shake ends at once rather than dividing by zero.
    shakeTrauma = maxShakeDuration > 0 ? std::max(shakeTrauma - dt / maxShakeDuration, 0.0f) : 0.0f;
}

void MainCamera::LateUpdate() {
    // The zoom goes first because it updates zoomFactor, which scales the drift below: the idle
    // sway shrinks as a zombie comes near.
    if (useZoom) UpdateZoom();
    UpdateDrift();
    if (engine::Transform* t = shakeTransform.get()) {
        t->SetLocalPosition(startPos + shakePos + driftPos * zoomFactor);
        t->SetLocalRotation(engine::Quaternion::Euler(0, 0, shakeRot));
    }
    if (useZoom && cam) cam->fieldOfView = targetFov;
    GreyscalePostProcessing::bwIntensity = currentGreyscaleIntensity;
    SetBloodMoonEffects(currentBloodMoonIntensity);
}

void MainCamera::UpdateZoom() {
    const engine::Camera* c = cam.get();
    if (!c) return;
    // With no closest enemy the view eases back to its starting width.
    float wanted = initFov;
    if (EnemyManager::ClosestEnemyToPlayer) {
        // A zero start distance would divide by zero: the zoom then never begins.
        const float near = zoomStartDist > 0
                               ? engine::Mathf::Clamp01(EnemyManager::ClosestEnemyToPlayerDistance / zoomStartDist)
                               : 1.0f;
        zoomFactor = engine::Mathf::Lerp(zoomFactor, near, zoomSmoothing);
        // With a starting view of 60, a multiplier of 0.8 and a start distance of 10, an enemy at
        // 5 gives near 0.5 and a wanted view of 54.
        wanted = engine::Mathf::Lerp(initFov * zoomedInFovMultiplier, initFov, near);
    }
    // Closes a fixed share of the gap on each frame: at 0.1, going from 60 towards 54 gives 59.4
    // first. It is counted in frames, not seconds.
    targetFov = engine::Mathf::Lerp(c->fieldOfView, wanted, zoomSmoothing);
}

// Each move starts where the last one aimed, so the path has no jumps. Targets lie on a circle of
// radius maxDriftDist, and a draw counts only if the move is at most minDriftDist or at least
// about that radius long. If all draws fail, the last one stands.
void MainCamera::NewDriftMove() {
    driftOrigin = driftTarget;
    float m = 0;
    for (int draw = 0; draw < kMaxDriftDraws; ++draw) {
        const float angle = engine::Random::Range(0.0f, 360.0f);
        driftTarget = engine::Quaternion::Euler(0, 0, angle) * engine::Vector3::up * maxDriftDist;
        // The very first move starts from the centre, so its length is the radius itself; this is
        // where the rounding allowance below matters.
        m = engine::Vector3::Distance(driftOrigin, driftTarget);
        // A hair of rounding must not turn a point of the circle into a short move.
        if (m <= minDriftDist || m >= maxDriftDist * 0.9999f) break;
    }
    // A length of 3 at speed 2 takes 1.5 seconds. Without speed the time is infinite, progress
    // stays 0 and the drift rests at its origin.
    driftTime = driftSpeed > 0 ? m / driftSpeed : std::numeric_limits<float>::infinity();
    driftTimer = 0;
}

void MainCamera::UpdateDrift() {
    driftTimer += engine::Time::deltaTime;
    // Time and timer both begin at 0, so the first frame already draws a move.
    if (driftTimer >= driftTime) NewDriftMove();
    // A move of no length is over at once (rather than 0 / 0).
    const float progress = driftTime > 0 ? driftTimer / driftTime : 1.0f;
    driftPos = engine::Vector3::Lerp(driftOrigin, driftTarget, SmoothStep01(progress));
}

void MainCamera::SaturationPulse() { StartCoroutine(SaturationPulseCr()); }

engine::Routine MainCamera::SaturationPulseCr() {
    currentGreyscaleIntensity = 1;
    const Player* player = Player::instance.get();
    // Used twice, for the hold and for the fade: an invulnerability of 2 seconds gives 1.5 plus
    // 1.5, so the pulse outlasts it by a second.
    const float fade = 0.75f * (player ? player->damageInvulnrabilityTime : 1.0f);
    co_await engine::WaitForSeconds(fade);
    co_await OrvUtils::TimerLoop(fade, [this](float v) { currentGreyscaleIntensity = v; }, true);
}

// Stores the look that the blood moon blends away from and back to. Without a player or a sun the
// directional values keep what they held before.
void MainCamera::GetInitLightingValues() {
    initFogColor = engine::RenderSettings::fogColor;
    initFogStart = engine::RenderSettings::fogStartDistance;
    initFogEnd = engine::RenderSettings::fogEndDistance;
    initAmbientColor = engine::RenderSettings::ambientLight;
    initHighlightColor = EnvironmentManager::CurrentZoneHighlight();
    const Player* player = Player::instance.get();
    if (const engine::Light* sun = player ? player->directionalLight.get() : nullptr) {
        initDirectionalColor = sun->color;
        initDirectionalIntensity = sun->intensity;
        initDirectionalShadowStrength = sun->shadowStrength;
    }
}

// Static, so the callback in StartBloodMoonEffects can call it without capturing this camera.
void MainCamera::SetPlayerPfx(bool bloodMoon) {
    const Player* player = Player::instance.get();
    if (!player) return;
    if (player->standardPfx) player->standardPfx->SetActive(!bloodMoon);
    if (player->bloodMoonPfx) player->bloodMoonPfx->SetActive(bloodMoon);
}

void MainCamera::StartBloodMoonEffects() {
    // The lighting must be stored before the intensity rises, since SetBloodMoonEffects overwrites
    // the same settings.
    GetInitLightingValues();
    // Two transitions at once would both write currentBloodMoonIntensity.
    if (bloodMoonRoutine) StopCoroutine(bloodMoonRoutine);
    if (bloodMoonPfxObj) bloodMoonPfxObj->SetActive(true);
    // The player's own effect changes over only once the transition is done, while the camera's
    // effect object comes on at once.
    const OrvUtils::Action done = [] { SetPlayerPfx(true); };
    bloodMoonRoutine = StartCoroutine(OrvUtils::TimerLoop(
        bloodMoonTransitionTime, [this](float v) { currentBloodMoonIntensity = v; }, done));
}

// Both effect objects switch back at once; only the grading fades, with the same loop run from 1
// down to 0.
void MainCamera::StopBloodMoonEffects(bool immediate) {
    if (bloodMoonRoutine) StopCoroutine(bloodMoonRoutine);
    if (bloodMoonPfxObj) bloodMoonPfxObj->SetActive(false);
    SetPlayerPfx(false);
    bloodMoonRoutine = StartCoroutine(OrvUtils::TimerLoop(
        immediate ? 0.0f : bloodMoonTransitionTime, [this](float v) { currentBloodMoonIntensity = v; }, true));
}

void MainCamera::SetBloodMoonEffects(float intensity) {
    // The guard reads the member, which LateUpdate also passes as the argument. At 0 nothing is
    // written, leaving fog and lights to whatever else sets them.
    if (currentBloodMoonIntensity <= 0) return;
    const float i = intensity;
    GreyscalePostProcessing::filterIntensity = i;
    GreyscalePostProcessing::tint = bloodMoonFilterColor;
    // Blends from the stored values, not the current ones, so repeating it on each frame is
    // harmless: a fog start going from 20 to 10 is 15 at half intensity, however often it is set.
    engine::RenderSettings::fogColor = engine::Color::Lerp(initFogColor, bloodMoonFogColor, i);
    engine::RenderSettings::fogStartDistance = engine::Mathf::Lerp(initFogStart, bloodMoonFogStart, i);
    engine::RenderSettings::fogEndDistance = engine::Mathf::Lerp(initFogEnd, bloodMoonFogEnd, i);
    engine::RenderSettings::ambientLight = engine::Color::Lerp(initAmbientColor, bloodMoonAmbientColor, i);
    EnvironmentManager::CurrentZoneHighlight(engine::Color::Lerp(initHighlightColor, bloodMoonHighlightColor, i));
    const Player* player = Player::instance.get();
    if (engine::Light* sun = player ? player->directionalLight.get() : nullptr) {
        sun->color = engine::Color::Lerp(initDirectionalColor, bloodMoonDirectionalColor, i);
        sun->intensity = engine::Mathf::Lerp(initDirectionalIntensity, bloodMoonDirectionalIntensity, i);
        sun->shadowStrength =
            engine::Mathf::Lerp(initDirectionalShadowStrength, bloodMoonDirectionalShadowStrength, i);
    }
}

}  // namespace game
