#pragma once
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// Reads the finger during a run: raises touch-down and touch-release (the player's weapon on and off) and the
// double tap, turns finger motion into steering (a relative drag, or a virtual stick when the setting asks),
// and once the player has left the Havlok house slows time while the finger is lifted and zombies are ahead,
// darkening the screen and showing the equipment panel at the player. It also keeps the short delay after a
// consumable and converts world points to canvas points for the HUD.
class CustomControls final : public engine::Component {
public:
    static inline engine::Ref<CustomControls> instance;

    float controllerSensitivity = 2.25f;
    engine::Vector3 defaultMovementMultiplier{1, 1, 1};
    float smoothDampTime = 0.092f;
    float stickDeadZoneRadius = 1;
    engine::Vector3 joystickMovementMultiplier{1, 1, 1};
    bool autoAim = true;
    float vehicleRangePctX = 0.8f;
    float autoAimSmoothing = 0;
    float timeSlowCap = 0;
    // The slow motion eases no lower: eased back up on scaled time, a scale of 0 would never return.
    static constexpr float kLowestSlowCap = 0.05f;
    float timeLerpRate = 0;
    float minConsumablesXPos = 0;
    float maxConsumablesXPos = 0;
    float exitHavlokDelay = 3;   // nothing reads it
    float darkAlphaCap = 150;
    bool isLeftSafeHouse = false;
    engine::Ref<engine::GameObject> weaponUI;
    engine::Ref<engine::Image> inactiveDarkenator;
    engine::Ref<engine::RectTransform> pnl_Equipment;
    engine::Ref<engine::Camera> playerCam;   // nothing reads it
    float imageAlpha = 0;
    float delayAfterActivation = 2;
    engine::Color imageColor{0, 0, 0, 1};
    float currentTouchStart = 0;
    float lastTouchStart = 0;
    float cooldownTime = 0;
    float doubleTapTime = 0.25f;
    engine::Vector3 oldPos;
    engine::Vector3 touchDownPos;
    int oldDiff = 0;
    float maxFingerMovement = 300;
    float actualSensitivity = 0;

    static inline engine::Callback<> OnTouchDown;
    static inline engine::Callback<> OnTouchRelease;
    static inline engine::Callback<> OnDoubleTap;

    float lowEndMultiplier = 1;
    float previousSensitivity = 0;
    float referenceScreen = 1080;
    bool leftOfMousePos = false;
    bool travellingLeft = false;
    bool wasTravellingLeft = false;
    float previousOffset = 0;
    bool wasLeftOfMouse = false;
    static inline bool leftToRightControls = true;   // nothing reads it
    static inline bool shootingAllowed = false;
    static inline bool stickControls = false;
    static bool IsTouching() { return isTouching; }
    static void IsTouching(bool value) { isTouching = value; }
    static inline bool pointerOverUI = false;
    static inline bool beingHeld = false;
    static inline engine::Ref<engine::RectTransform> canvasTransform;
    static inline engine::Ref<engine::Camera> myCamera;
    static inline engine::Vector3 viewport;
    float consumableActivatedDelay = 0;
    bool isDelayed = true;
    bool isConsumablePressed = false;
    std::optional<engine::Vector3> lastWorldPos;
    engine::Vector3 movementVec;

    // The settings restart: the three callbacks lose their subscribers.
    static void DeInit();
    void DisableHUD();
    void ResetDelayTimer() {
        consumableActivatedDelay = 0;
        isDelayed = true;
    }
    void OnConsumablePress() { isConsumablePressed = true; }
    // A point relative to the main canvas's centre; cached canvas and camera, so the HUD may call it each frame.
    static engine::Vector2 WorldToCanvas(const engine::Vector3& world);
    // The world point under a screen point: higher on the screen is farther from the camera.
    static engine::Vector3 GetWorldMousePos(const engine::Vector3& screen);
    void CalulateLowEndSensitivity();

    std::string TypeName() const override { return "CustomControls"; }
    static void Describe(engine::Fields<CustomControls>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    static inline bool isTouching = false;

    void DeriveSensitivity();
    void SlowMotionStep();
    float SlowCap() const;
    void SteeringStep();
    void ConsumableDelayStep();
    void ShowDarkening();
};

}  // namespace game
