/*
 * Passes a pointer click on to the onClick handlers, testing the button's state at the moment of
 * the click.
 */
#include "engine/Button.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::Button)

void Button::Describe(Fields<Button>& f) {
    f.Base<Selectable>();
    f.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine
