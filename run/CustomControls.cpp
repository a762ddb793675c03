/*
 * Turns one finger into steering, a time scale and touch events, frame by frame. Update first
 * settles pointerOverUI and isTouching, which the later steps read, then runs the slow motion
 * (once isLeftSafeHouse is set), the steering, and the consumable delay unless auto-play is on.
 * Steering goes out through Player::PlayerFollowMouse, while the slow motion writes the global
 * Time::timeScale. The touch flags, the callbacks and the cached canvas and camera are static, so
 * they do not belong to one instance.
 */
#include "run/CustomControls.h"

#include <cmath>

#include "enemies/EnemyManager.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceInfo.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/Extensions.h"
#include "foundation/SaveData.h"
#include "run/CameraRig.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/UI_HUD.h"
#include "ui/CanvasAccessor.h"

namespace game {

HAVLOK_COMPONENT(CustomControls)

namespace {
bool TimedConsumableRunning() { return UI_HUD::instance && UI_HUD::instance->isConsumableActive; }
}  // namespace

void CustomControls::Describe(engine::Fields<CustomControls>& f) {
    f.Field("controllerSensitivity", &CustomControls::controllerSensitivity);
    f.Field("defaultMovementMultiplier", &CustomControls::defaultMovementMultiplier);
    f.Field("smoothDampTime", &CustomControls::smoothDampTime);
    f.Field("stickDeadZoneRadius", &CustomControls::stickDeadZoneRadius);
    f.Field("joystickMovementMultiplier", &CustomControls::joystickMovementMultiplier);
    f.Field("autoAim", &CustomControls::autoAim);
    f.Field("vehicleRangePctX", &CustomControls::vehicleRangePctX);
    f.Field("autoAimSmoothing", &CustomControls::autoAimSmoothing);
    f.Field("timeSlowCap", &CustomControls::timeSlowCap);
    f.Field("timeLerpRate", &CustomControls::timeLerpRate);
    f.Field("minConsumablesXPos", &CustomControls::minConsumablesXPos);
    f.Field("maxConsumablesXPos", &CustomControls::maxConsumablesXPos);
    f.Field("exitHavlokDelay", &CustomControls::exitHavlokDelay);
    f.Field("darkAlphaCap", &CustomControls::darkAlphaCap);
    f.Field("weaponUI", &CustomControls::weaponUI);
    f.Field("inactiveDarkenator", &CustomControls::inactiveDarkenator);
    f.Field("pnl_Equipment", &CustomControls::pnl_Equipment);
    f.Field("playerCam", &CustomControls::playerCam);
    f.Field("delayAfterActivation", &CustomControls::delayAfterActivation);
    f.Field("imageColor", &CustomControls::imageColor);
    f.Field("doubleTapTime", &CustomControls::doubleTapTime);
    f.Field("maxFingerMovement", &CustomControls::maxFingerMovement);
    f.Field("referenceScreen", &CustomControls::referenceScreen);
}

// The callbacks are static and outlast the component, so without this old subscribers would still
// be called after a restart.
void CustomControls::DeInit() {
    OnTouchDown.Clear();
    OnTouchRelease.Clear();
    OnDoubleTap.Clear();
}

void CustomControls::Awake() {
    instance = this;
    CalulateLowEndSensitivity();
    if (!(timeSlowCap >= kLowestSlowCap))
        engine::Debug::LogWarning("[CustomControls] timeSlowCap " + Extensions::InvariantText(timeSlowCap) +
                                  " would stop the game for good: the ease back up runs on scaled time; " +
                                  Extensions::InvariantText(kLowestSlowCap) + " is used");
}

// The comparison sends NaN to the floor too, as the negated one in Awake does: 0 or NaN gives
// 0.05, while 0.2 stays 0.2.
float CustomControls::SlowCap() const { return timeSlowCap >= kLowestSlowCap ? timeSlowCap : kLowestSlowCap; }

// With referenceScreen at 1080, a screen 540 wide gives 2. A width of 0 gives 1 instead of a
// division by zero.
void CustomControls::CalulateLowEndSensitivity() {
    const float width = static_cast<float>(engine::DeviceInfo::screenWidth);
    lowEndMultiplier = width > 0 ? referenceScreen / width : 1.0f;
}

void CustomControls::DeriveSensitivity() {
    if (controllerSensitivity == previousSensitivity) return;
    const float remote = DesignManager::remoteSensitivityMultiplierAndroid;
    // Nothing reads the result.
    if (lowEndMultiplier != 0 && remote != 0) actualSensitivity = (5.1f - controllerSensitivity) / lowEndMultiplier / remote;
    previousSensitivity = controllerSensitivity;
}

// Slow motion stays off after this until isLeftSafeHouse is set from outside. The stick setting is
// read from the save here, not per frame.
void CustomControls::OnEnable() {
    DeriveSensitivity();
    isLeftSafeHouse = false;
    DisableHUD();
    if (imageAlpha > 0) imageAlpha = 0;
    ShowDarkening();
    previousOffset = 0;
    stickControls = SaveData::StickControls();
}

void CustomControls::DisableHUD() {
    if (pnl_Equipment && pnl_Equipment->gameObject()->activeSelf()) pnl_Equipment->gameObject()->SetActive(false);
    if (weaponUI && weaponUI->activeSelf()) weaponUI->SetActive(false);
}

void CustomControls::ShowDarkening() {
    if (!inactiveDarkenator) return;
    inactiveDarkenator->color = engine::Color(imageColor.r, imageColor.g, imageColor.b, imageAlpha);
}

// ---- Each frame ----

void CustomControls::Update() {
    pointerOverUI = Extensions::IsPointerOverUI();
    const bool down = engine::Input::GetPrimaryDown();
    if (down) {
        // A touch that begins on the interface is the interface's.
        if (pointerOverUI) return;
        lastTouchStart = currentTouchStart;
        currentTouchStart = engine::Time::realtimeSinceStartup;
        // With doubleTapTime 0.25, taps at 10.0 and 10.2 make a double tap and set cooldownTime to
        // 10.7, so a third at 10.4 does not raise a second one. Real time is used, so slow motion
        // does not stretch the window.
        if (currentTouchStart >= cooldownTime && currentTouchStart < lastTouchStart + doubleTapTime) {
            cooldownTime = currentTouchStart + 0.5f;
            OnDoubleTap.Invoke();
        }
    }
    isTouching = engine::Input::GetPrimary();
    if (isLeftSafeHouse) SlowMotionStep();
    SteeringStep();
    if (!GameManager::AutoPlaying()) ConsumableDelayStep();
}

// A touch, the consumable delay or auto-play eases time back to 1; otherwise time eases down to
// SlowCap, unless there is nothing to slow down for. The tutorial keeps its own time scale, but
// the darkening still fades. Steps use scaled time: at scale 0.5 with timeLerpRate 2, a real frame
// of 0.02 s adds 0.02, not 0.04.
void CustomControls::SlowMotionStep() {
    const float dt = engine::Time::deltaTime;
    const bool tutorial = FTUEManager::FtueActive();
    if (isTouching || isDelayed || GameManager::AutoPlaying()) {
        if (!tutorial) {
            if (engine::Time::timeScale < 1)
                engine::Time::timeScale = engine::Mathf::Min(1.0f, engine::Time::timeScale + dt * timeLerpRate);
            DisableHUD();
        }
        imageAlpha = imageAlpha > 0 ? imageAlpha - dt * timeLerpRate : 0.0f;
    } else if (EnemyManager::PlayerPastAllZombies || GameManager::currentGameMode == GameMode::Vehicle) {
        // Nothing to slow down for: time and the darkening stay where they are.
    } else {
        if (!tutorial) {
            const float cap = SlowCap();
            // A step may pass the cap and the next frame corrects it: with a cap of 0.2, a step of
            // 0.05 takes 0.21 to 0.16, then the else branch sets 0.2.
            if (engine::Time::timeScale > cap)
                engine::Time::timeScale = engine::Mathf::Max(0.0f, engine::Time::timeScale - dt * timeLerpRate);
            else
                engine::Time::timeScale = cap;
        }
        imageAlpha = imageAlpha < darkAlphaCap ? imageAlpha + dt * timeLerpRate : darkAlphaCap;
        if (pnl_Equipment) {
            engine::Vector2 at = Player::instance ? WorldToCanvas(Player::instance->GetNodePositon()) : engine::Vector2();
            at.x = engine::Mathf::Clamp(at.x, minConsumablesXPos, maxConsumablesXPos);
            // Placed before it is activated, so the panel does not appear at its previous spot.
            pnl_Equipment->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0));
            if (!pnl_Equipment->gameObject()->activeSelf()) pnl_Equipment->gameObject()->SetActive(true);
        }
        if (weaponUI && !weaponUI->activeSelf()) weaponUI->SetActive(true);
        // The HUD fills the weapon buttons here once it has them.
    }
    ShowDarkening();
}

void CustomControls::SteeringStep() {
    const bool autoPlay = GameManager::AutoPlaying();
    const engine::Vector3 pointer = engine::Input::primaryPosition();
    if (engine::Input::GetPrimaryDown()) {
        if (pointerOverUI) return;
        touchDownPos = pointer;
        // With no last point, the first frame of a touch only records one. Otherwise the gap
        // between the old finger position and the new one would count as a drag.
        lastWorldPos.reset();
        OnTouchDown.Invoke();
    }
    if (engine::Input::GetPrimary() || autoPlay) {
        if (!pointerOverUI && !isConsumablePressed) {
            const engine::Vector3 w = GetWorldMousePos(pointer);
            const engine::Vector3 flat(w.x, 0, w.z);
            if (lastWorldPos) {
                engine::Vector3 delta;
                if (stickControls) {
                    // The touch-down point is kept in screen space and projected again through
                    // this frame's camera, so camera travel since then does not count as stick
                    // deflection.
                    const engine::Vector3 s = GetWorldMousePos(touchDownPos);
                    // With stickDeadZoneRadius 1, a scaled offset of length 3 gives a delta of
                    // length 2 in the same direction, and one of length 0.8 gives none.
                    movementVec = engine::Vector3::Scale(flat - engine::Vector3(s.x, 0, s.z), joystickMovementMultiplier);
                    // The stick is a speed, applied each frame, past a dead zone.
                    delta = movementVec.normalized() * engine::Mathf::Max(0.0f, movementVec.magnitude() - stickDeadZoneRadius);
                } else {
                    delta = engine::Vector3::Scale(flat - *lastWorldPos, defaultMovementMultiplier);
                }
                movementVec = delta;
                if (Player::instance) Player::instance->PlayerFollowMouse(delta, stickControls);
            }
            lastWorldPos = flat;
        }
    }
    // Not guarded by pointerOverUI, so a release over the interface is still reported. A touch
    // that began on the interface therefore raises a release without a touch-down, which
    // subscribers must accept.
    if (engine::Input::GetPrimaryUp()) {
        beingHeld = false;
        OnTouchRelease.Invoke();
        isConsumablePressed = false;
        if (Player::instance) Player::instance->ResetMovementTarget();
    }
}

// While isDelayed holds, SlowMotionStep keeps time at full speed. The count runs on scaled time
// and pauses during the tutorial or a timed consumable. A new touch skips the rest of the wait:
// with a delay of 2, a touch at 0.5 jumps the count to 2, and isDelayed clears on the next frame,
// because its check comes first.
void CustomControls::ConsumableDelayStep() {
    if (consumableActivatedDelay < delayAfterActivation && !FTUEManager::FtueActive() && !TimedConsumableRunning())
        consumableActivatedDelay += engine::Time::deltaTime;
    if (consumableActivatedDelay >= delayAfterActivation && isDelayed) isDelayed = false;
    if (engine::Input::GetPrimaryDown() && !TimedConsumableRunning()) consumableActivatedDelay = delayAfterActivation;
}

// ---- Points ----

engine::Vector3 CustomControls::GetWorldMousePos(const engine::Vector3& screen) {
    // Before the game manager has read the screen, the device's own height stands in.
    float height = GameManager::SCREEN_HEIGHT;
    if (!(height > 0)) height = static_cast<float>(engine::DeviceInfo::screenHeight);
    const float t = height > 0 ? screen.y / height : 0.0f;
    // Depth is the hypotenuse over l and 8: the bottom edge gives sqrt(4 + 64), about 8.2, the
    // middle about 15.7 and the top about 26.2.
    const float l = engine::Mathf::Lerp(2, 25, t);
    const float depth = std::sqrt(l * l + 64);
    const CameraRig* rig = CameraRig::instance.get();
    if (!rig || !rig->followCam) return engine::Vector3(0, 0, depth);
    return rig->followCam->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, depth));
}

engine::Vector2 CustomControls::WorldToCanvas(const engine::Vector3& world) {
    if (!canvasTransform) canvasTransform = CanvasAccessor::transform;
    if (!myCamera) myCamera = engine::Camera::main();
    // Without a camera the static viewport keeps its last value, so the previous point is
    // converted again.
    if (myCamera) viewport = myCamera->WorldToViewportPoint(world);
    const engine::Vector2 size = canvasTransform ? canvasTransform->rect().size() : engine::Vector2();
    // Viewport coordinates start at a corner, so half the size is taken off: on a 1080 by 1920
    // canvas (0.5, 0.5) becomes (0, 0) and (0, 0) becomes (-540, -960).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f};
}

}  // namespace game
