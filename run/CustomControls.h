#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class RectTransform;
}

namespace game {

// The touch controls of a run. For now what the screens around a death and a pause use: the in-run arming
// flag, the overlays the screens hide, and the delay after a consumable; the finger, the steering and the
// slow motion come with the controls themselves.
class CustomControls final : public engine::Component {
public:
    // Set when created; a later one replaces it.
    static inline engine::Ref<CustomControls> instance;
    // Raised when a finger goes down outside the interface, and when it lifts.
    static inline engine::Callback<> OnTouchDown;
    static inline engine::Callback<> OnTouchRelease;
    static inline engine::Callback<> OnDoubleTap;
    static inline bool stickControls = false;
    static inline bool pointerOverUI = false;
    static bool IsTouching() { return isTouching; }
    static void IsTouching(bool value) { isTouching = value; }

    // Vehicle weapons aim and fire by themselves, turning at this rate.
    bool autoAim = true;
    float autoAimSmoothing = 6;

    // The player has left the Havlok house: the in-run slow motion and weapon overlay may run.
    bool isLeftSafeHouse = false;
    engine::Ref<engine::GameObject> weaponUI;
    engine::Ref<engine::RectTransform> pnl_Equipment;
    float delayAfterActivation = 2;
    float consumableActivatedDelay = 0;
    bool isDelayed = true;
    engine::Vector3 movementVec;   // the last steering delta handed to the player

    // Hides the equipment panel and the weapon buttons when shown.
    void DisableHUD();
    // Restarts the delay after a consumable during which the slow motion stays off.
    void ResetDelayTimer();
    // Forgets the touch subscribers (the settings restart).
    static void DeInit();

    std::string TypeName() const override { return "CustomControls"; }
    static void Describe(engine::Fields<CustomControls>& f);

protected:
    void Awake() override;

private:
    static inline bool isTouching = false;
};

}  // namespace game
