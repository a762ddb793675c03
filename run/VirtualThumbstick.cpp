/*
 * Turns a held pointer into a stick angle and a knob position. The pointer events only switch
 * inputCurrentlyValid, and LateUpdate does the work while it is set.
 */
#include "run/VirtualThumbstick.h"

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "foundation/CameraExtension.h"

namespace game {

HAVLOK_COMPONENT(VirtualThumbstick)

void VirtualThumbstick::Describe(engine::Fields<VirtualThumbstick>& f) {
    f.Field("thumbstick", &VirtualThumbstick::thumbstick);
    f.Field("knob", &VirtualThumbstick::knob);
}

void VirtualThumbstick::Awake() {
    // The first stick to wake keeps the Instance slot; later ones leave it alone.
    if (!Instance) Instance = this;
    uiCamera = CameraExtension::GetUICamera();
}

void VirtualThumbstick::OnPointerDown(const engine::PointerEventData&) { inputCurrentlyValid = true; }

void VirtualThumbstick::OnPointerUp(const engine::PointerEventData&) {
    inputCurrentlyValid = false;
    // Release centres the knob, but currentRotation keeps its last angle.
    if (knob) knob->anchorMin = knob->anchorMax = engine::Vector2(0.5f, 0.5f);
}

void VirtualThumbstick::LateUpdate() {
    if (!inputCurrentlyValid || !thumbstick) return;
    const engine::Vector3 stick =
        uiCamera ? uiCamera->WorldToScreenPoint(thumbstick->transform()->position()) : thumbstick->transform()->position();
    engine::Vector2 d = engine::Vector2(engine::Input::primaryPosition()) - engine::Vector2(stick);
    // An offset longer than 1 shrinks to a pure direction: (30, 40) becomes (0.6, 0.8).
    d = engine::Vector2::ClampMagnitude(d, 1);
    // Converts radians to degrees, counter-clockwise from the right: (0.6, 0.8) gives about 53.
    currentRotation = engine::Mathf::Atan2(d.y, d.x) * 57.29578f;
    // Maps -1..1 to anchors 0..1, so (0.6, 0.8) puts the knob at (0.8, 0.9).
    if (knob) knob->anchorMin = knob->anchorMax = engine::Vector2((d.x + 1) * 0.5f, (d.y + 1) * 0.5f);
}

}  // namespace game
