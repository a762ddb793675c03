/*
 * Carries out screen changes set up as data on a component, by passing the configured ids to
 * PanelManager. TransitionAll works from its lists, Switch from the enclosing panel, and both do
 * nothing but log when there is no manager.
 */
#include "ui/PanelNotifier.h"

#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/Panel.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(game::PanelNotifier)

void PanelNotifier::Describe(engine::Fields<PanelNotifier>& f) {
    f.Field("panelToSwitchTo", &PanelNotifier::panelToSwitchTo);
    f.Field("panelsToEnable", &PanelNotifier::panelsToEnable);
    f.Field("panelsToDisable", &PanelNotifier::panelsToDisable);
    f.Field("cancelIfPanelsActive", &PanelNotifier::cancelIfPanelsActive);
    f.Field("parentPanel", &PanelNotifier::parentPanel);
    f.Method("TransitionAll", &PanelNotifier::TransitionAll);
    f.Method("Switch", &PanelNotifier::Switch);
}

namespace {
PanelManager* Manager(const char* operation) {
    PanelManager* m = PanelManager::Instance.get();
    if (!m) engine::Debug::LogError(std::string("[PanelNotifier] ") + operation + ": no PanelManager");
    return m;
}
}  // namespace

void PanelNotifier::TransitionAll() {
    PanelManager* m = Manager("TransitionAll");
    if (!m) return;
    // One active panel is enough to cancel, before anything has changed.
    for (PanelID p : cancelIfPanelsActive)
        if (m->IsScreenEnabled(p)) return;
    // An id in both lists gets "On" and then "Off". A missing panel is only logged here but makes
    // DisableScreen throw in the next loop, which leaves the rest of that list undone.
    for (PanelID p : panelsToEnable) m->EnableScreen(p);
    for (PanelID p : panelsToDisable) m->DisableScreen(p);
}

void PanelNotifier::Switch() {
    PanelManager* m = Manager("Switch");
    if (!m) return;
    // The result is stored, so later calls skip the search.
    if (!parentPanel) parentPanel = GetComponentInParent<Panel>();
    if (!parentPanel)
        throw std::runtime_error("Can't find Panel component anywhere above '" + gameObject()->name +
                                 "' in the hierarchy");
    m->DisableScreen(parentPanel->id);
    m->EnableScreen(panelToSwitchTo);
}

}  // namespace game
