#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// The on-screen stick: while pressed, its knob sits on the rim toward the finger. Steering with the stick
// setting is done by the touch controls alone; nothing reads this widget's rotation.
class VirtualThumbstick final : public engine::Component, public engine::PointerHandler {
public:
    static inline engine::Ref<VirtualThumbstick> Instance;

    engine::Ref<engine::RectTransform> thumbstick;
    engine::Ref<engine::RectTransform> knob;
    engine::Ref<engine::Camera> uiCamera;
    bool inputCurrentlyValid = false;

    float CurrentRotation() const { return currentRotation; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    std::string TypeName() const override { return "VirtualThumbstick"; }
    static void Describe(engine::Fields<VirtualThumbstick>& f);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float currentRotation = 0;
};

}  // namespace game
