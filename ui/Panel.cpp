/*
 * Shows and hides one interface panel by playing animator states. Transition is the centre: it
 * activates the object if needed, has the PanelManager switch related panels, fires the matching
 * event and plays the state. Clips call back through registered animation events, with
 * DisablePanel and OnStartupComplete deactivating the object. The startupComplete flag ties these
 * together, since a transition made during start-up must keep the later start-up event from hiding
 * the panel.
 */
#include "ui/Panel.h"

#include <functional>
#include <stdexcept>

#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(game::Panel)

namespace {
// Registration happens as a side effect of initialising these constants, so the clips' events and
// curves are known without any explicit call.
[[maybe_unused]] const bool kPanelEvents =
    engine::RegisterAnimationEvent<Panel>("DisablePanel", &Panel::DisablePanel) &&
    engine::RegisterAnimationEvent<Panel>("OnStartupComplete", &Panel::OnStartupComplete);

// The panels' clips fade and unlock their canvas group through these curves.
[[maybe_unused]] const bool kCanvasGroupCurves =
    engine::RegisterAnimatedProperty<engine::CanvasGroup>("CanvasGroup.alpha", &engine::CanvasGroup::alpha) &&
    engine::RegisterAnimatedProperty<engine::CanvasGroup>(
        "CanvasGroup.interactable", [](engine::CanvasGroup& g, float v) { g.interactable = v >= 0.5f; }) &&
    engine::RegisterAnimatedProperty<engine::CanvasGroup>(
        "CanvasGroup.blocksRaycasts", [](engine::CanvasGroup& g, float v) { g.blocksRaycasts = v >= 0.5f; });
}  // namespace

void Panel::Describe(engine::Fields<Panel>& f) {
    f.Field("id", &Panel::id);
    f.Field("addToNavigationHistory", &Panel::addToNavigationHistory);
    f.Field("enableObjectsOnEnable", &Panel::enableObjectsOnEnable);
    f.Field("otherPanelsToShow", &Panel::otherPanelsToShow);
    f.Field("otherPanelsToNotShow", &Panel::otherPanelsToNotShow);
    f.Field("onTransitionOn", &Panel::onTransitionOn);
    f.Field("otherPanelsToDisableWithThis", &Panel::otherPanelsToDisableWithThis);
    f.Field("onTransitionOff", &Panel::onTransitionOff);
    f.Field("canvasGroup", &Panel::canvasGroup);
    f.Method("Transition", &Panel::Transition);
    f.Method("PerformDefaultOnTransition", &Panel::PerformDefaultOnTransition);
    f.Method("PerformDefaultOffTransition", &Panel::PerformDefaultOffTransition);
    f.Method("NavigateBack", &Panel::NavigateBack);
    f.Method("ReturnToScreen", static_cast<void (Panel::*)(int)>(&Panel::ReturnToScreen));
    f.Method("DisablePanel", &Panel::DisablePanel);
    f.Method("OnStartupComplete", &Panel::OnStartupComplete);
}

// Looked up on first use and then kept, so it works before Init has run; it gives null when the
// object has no Animator.
engine::Animator* Panel::anim() {
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

// Throws when the Animator or CanvasGroup is missing. A canvas group assigned in the data is kept,
// and only an empty one is looked up on the object.
void Panel::Init() {
    if (!anim()) throw std::runtime_error("Could not find Animator component on '" + gameObject()->name + "'");
    startupComplete = false;
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup)
        throw std::runtime_error("Could not find Canvas Group component on '" + gameObject()->name + "'");
    ApplyHiddenLook();
}

void Panel::ApplyHiddenLook() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

void Panel::Transition(const std::string& _transitionName) {
    anim();
    // Set before anything else, so a start-up event that arrives later finds it true and leaves
    // the panel alone.
    startupComplete = true;
    PanelManager* manager = PanelManager::Instance.get();
    if (_transitionName != offTransitionName) {
        // Every other state shows the panel, "OnIdle" and "OffIdle" included.
        if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
        if (manager) {
            if (addToNavigationHistory) manager->AddScreenToNavHistory(id);
            for (PanelID other : otherPanelsToShow)
                if (!manager->IsScreenEnabled(other)) manager->EnableScreen(other);
            // Runs after the panels to show, so for a panel in both lists the request to disable
            // comes last.
            for (PanelID other : otherPanelsToNotShow) manager->DisableScreen(other);
        }
        onTransitionOn.Invoke();
    } else {
        // Hiding only passes the disable on to the linked panels. This panel stays active here so
        // that its off clip can play.
        if (manager)
            for (PanelID other : otherPanelsToDisableWithThis) manager->DisableScreen(other);
        onTransitionOff.Invoke();
    }
    // A hidden panel plays nothing: its clip would only end by deactivating it again.
    if (gameObject()->activeSelf() && anim()) anim()->Play(_transitionName, 0, 0.0f);
}

void Panel::PerformDefaultOnTransition() { Transition(std::string(onTransitionName)); }

void Panel::PerformDefaultOffTransition() { Transition(std::string(offTransitionName)); }

void Panel::NavigateBack() {
    if (PanelManager::Instance) PanelManager::Instance->NavigateBack();
}

void Panel::ReturnToScreen(PanelID _panelID) {
    if (PanelManager::Instance) PanelManager::Instance->ReturnToScreen(_panelID);
}

void Panel::ReturnToScreen(int _panelID) { ReturnToScreen(static_cast<PanelID>(_panelID)); }

void Panel::DisablePanel() {
    // The look is reset before deactivation, so the panel starts out transparent and without input
    // the next time it is activated.
    ApplyHiddenLook();
    gameObject()->SetActive(false);
}

void Panel::OnStartupComplete() {
    // Shown before its start-up clip ended: it stays up.
    if (startupComplete) return;
    // From here on a repeated start-up event does nothing.
    startupComplete = true;
    ApplyHiddenLook();
    gameObject()->SetActive(false);
}

void Panel::OnEnable() {
    for (auto& object : enableObjectsOnEnable)
        if (object) object->SetActive(true);
}

void Panel::OnDisable() {
    // Handed to the manager for the next frame instead of being run in the middle of the
    // deactivation; without a manager it is dropped.
    if (disableCallback && PanelManager::Instance) PanelManager::Instance->CallOnNextFrame(disableCallback);
}

}  // namespace game
