/*
 * Fills the static canvas, rectangle and camera references once, when the component awakes, so
 * code that reads them must run after that.
 */
#include "ui/CanvasAccessor.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(CanvasAccessor)

void CanvasAccessor::Describe(engine::Fields<CanvasAccessor>&) {}

void CanvasAccessor::Awake() {
    instance = GetComponent<engine::Canvas>();
    transform = GetComponent<engine::RectTransform>();
    // The class's own static transform hides the inherited method, hence the qualified call.
    engine::Transform* parent = Component::transform()->parent();
    uiCamera = parent ? parent->gameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
}

}  // namespace game
