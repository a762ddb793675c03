/*
 * Registers the toggle and flips its state on a tap, unless it is inactive or not interactable.
 */
#include "engine/Toggle.h"

#include "engine/ComponentRegistry.h"

namespace engine {

HAVLOK_COMPONENT(engine::Toggle)

void Toggle::Describe(Fields<Toggle>& f) {
    f.Base<Selectable>();
    f.Field("isOn", &Toggle::on);
    f.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool value) {
    if (on == value) return;
    // Stored before the event, so a listener that reads isOn() sees the new state.
    on = value;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!on);
}

}  // namespace engine
