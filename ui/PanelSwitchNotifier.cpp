/*
 * Answers Awake and each button call with the same logged warning and changes no screen.
 */
#include "ui/PanelSwitchNotifier.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace game {

HAVLOK_COMPONENT(game::PanelSwitchNotifier)

void PanelSwitchNotifier::Describe(engine::Fields<PanelSwitchNotifier>& f) {
    f.Field("PanelToSwitchTo", &PanelSwitchNotifier::PanelToSwitchTo);
    f.Method("Switch", &PanelSwitchNotifier::Switch);
    // BackButtonPressed is overloaded, so the cast selects the version without arguments, the one
    // that can be called by name with no object to pass.
    f.Method("BackButtonPressed", static_cast<void (PanelSwitchNotifier::*)()>(&PanelSwitchNotifier::BackButtonPressed));
}

void PanelSwitchNotifier::WarnDeprecated() const {
    engine::Debug::LogWarning("DEPRECATED - Use PanelNotifier instead.");
}

void PanelSwitchNotifier::Awake() { WarnDeprecated(); }

void PanelSwitchNotifier::Switch() { WarnDeprecated(); }

void PanelSwitchNotifier::BackButtonPressed() { WarnDeprecated(); }

void PanelSwitchNotifier::BackButtonPressed(engine::GameObject*) { WarnDeprecated(); }

}  // namespace game
