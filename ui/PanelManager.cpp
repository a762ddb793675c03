/*
 * Keeps a table of the Panel components under this object, indexed by id, and turns a request for
 * an id into a named transition on the panel in that slot. Awake publishes Instance and fills the
 * table, so ids resolve only from then on; Start shows the initial panels. Lookups go through
 * Slot, which gives null for an id without a panel; DisableScreen then throws, while EnableScreen
 * logs and returns. The history is a separate stack: AddScreenToNavHistory pushes, NavigateBack
 * and ReturnToScreen pop, and EnableScreen itself records nothing.
 */
#include "ui/PanelManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/UAManager.h"
#include "ui/Panel.h"
#include "ui/PopupMessageBase.h"

namespace game {

HAVLOK_COMPONENT(game::PanelManager)

void PanelManager::Describe(engine::Fields<PanelManager>& f) {
    f.Field("initialPanels", &PanelManager::initialPanels);
    f.Field("FallbackReturnToPanel", &PanelManager::FallbackReturnToPanel);
    f.Field("popupController", &PanelManager::popupController);
    // The cast picks the int overload; the bare name would be ambiguous.
    f.Method("EnableScreen", static_cast<void (PanelManager::*)(int)>(&PanelManager::EnableScreen));
}

void PanelManager::Awake() {
    if (Instance) throw std::runtime_error("Singleton Instance trying to be set multiple times");
    // Set before InitPanels, so that code reached from Panel::Init can already find the manager.
    Instance = this;
    InitPanels();
}

void PanelManager::InitPanels() {
    std::vector<Panel*> found = GetComponentsInChildren<Panel>(true);
    panelTable.assign(kPanelIDCount, nullptr);
    for (Panel* p : found) {
        // The enum can hold any int32_t, so the id is checked before it is used as an index: 39 is
        // the last one accepted, 40 is logged and skipped.
        int slot = static_cast<int>(p->id);
        if (slot < 0 || slot >= kPanelIDCount) {
            engine::Debug::LogError("Unable to initialize panel " + p->gameObject()->name + ": id " +
                                    std::to_string(slot) + " is not a PanelID");
            continue;
        }
        // With two panels of one id the later one found takes the slot; the earlier one is then
        // neither initialized nor reachable by id.
        if (panelTable[slot])
            engine::Debug::LogError("Unable to initialize panels. Multiple panels share same ID: " +
                                    panelTable[slot]->gameObject()->name + ", " + p->gameObject()->name);
        panelTable[slot] = p;
    }
    // A second pass, so that the table is complete before the first Init runs.
    for (auto& p : panelTable)
        if (p) p->Init();

    // The rating prompt component is not part of the game yet; once it is, it is found among
    // popupController's children (inactive ones included) and its InitRateMe is called here.
    engine::Debug::LogWarning("RateMe component not found under the Popup hierarchy");
}

void PanelManager::Start() {
    // Walks the table, not initialPanels, so panels start in slot order and an id listed twice is
    // still shown once. The transition is requested directly, without the visit report of
    // EnableScreen.
    for (auto& p : panelTable) {
        if (!p || std::find(initialPanels.begin(), initialPanels.end(), p->id) == initialPanels.end()) continue;
        p->gameObject()->SetActive(true);
        p->Transition(std::string(Panel::onTransitionName));
    }
}

Panel* PanelManager::Slot(PanelID panel) const {
    int slot = static_cast<int>(panel);
    // Checked against the actual size, because the table is empty before Awake and can be replaced
    // through the panels setter.
    if (slot < 0 || slot >= static_cast<int>(panelTable.size())) return nullptr;
    return panelTable[slot].get();
}

Panel* PanelManager::Existing(PanelID panel, const char* operation) const {
    Panel* p = Slot(panel);
    if (!p)
        engine::Debug::LogError(std::string("[PanelManager] ") + operation + ": Panel '" + EnumName(panel) +
                                "' not found in the hierarchy");
    return p;
}

void PanelManager::EnableScreen(PanelID panel) {
    Panel* p = Existing(panel, "EnableScreen");
    if (!p) return;
    p->Transition(std::string(Panel::onTransitionName));
    UAManager::SendScreenVisitEvent(panel);
}

// A number outside the enum is harmless to cast, as the underlying type is fixed; Slot finds
// nothing and Transition logs a warning.
void PanelManager::EnableScreen(int panel) { Transition(static_cast<PanelID>(panel)); }

void PanelManager::DisableScreen(PanelID panel) {
    Panel* p = Slot(panel);
    if (!p) throw std::runtime_error("Panel '" + EnumName(panel) + "' not found in the hierarchy");
    p->Transition(std::string(Panel::offTransitionName));
}

// If fromScreen has no panel, the throw comes before toScreen is touched. If toScreen has none,
// fromScreen is already on its way off and only an error is logged.
void PanelManager::SwitchToScreen(PanelID fromScreen, PanelID toScreen) {
    DisableScreen(fromScreen);
    EnableScreen(toScreen);
}

void PanelManager::EnableScreenInstant(PanelID panel) {
    if (Panel* p = Existing(panel, "EnableScreenInstant")) p->Transition(std::string(Panel::onIdleTransitionName));
}

void PanelManager::DisableScreenInstant(PanelID panel) {
    if (Panel* p = Existing(panel, "DisableScreenInstant")) p->Transition(std::string(Panel::offIdleTransitionName));
}

void PanelManager::Transition(PanelID panel, const std::string& transitionName) {
    Panel* p = Slot(panel);
    if (!p) {
        engine::Debug::LogWarning("Unable to transition Panel " + EnumName(panel));
        return;
    }
    p->Transition(transitionName);
}

void PanelManager::Transition(PanelID panel) { Transition(panel, std::string(Panel::onTransitionName)); }

// Deactivates the object directly, so no "Off" clip is played.
void PanelManager::TurnOffScreenImmediately(PanelID panel) {
    if (Panel* p = Existing(panel, "TurnOffScreenImmediately")) p->gameObject()->SetActive(false);
}

bool PanelManager::IsScreenEnabled(PanelID panel) const {
    Panel* p = Existing(panel, "IsScreenEnabled");
    // A panel still playing its "Off" clip counts as enabled, since it is deactivated only at the
    // end of that clip.
    return p && p->gameObject()->activeSelf();
}

void PanelManager::EnableOnlyScreen(PanelID panel) { EnableOnlyScreens({panel}); }

void PanelManager::EnableOnlyScreens(const std::vector<PanelID>& panelsToShow) {
    // Empty slots are skipped because DisableScreen would throw on them. A panel in panelsToShow
    // gets "Off" first and "On" afterwards, so the order of the two loops matters.
    for (int slot = 0; slot < static_cast<int>(panelTable.size()); ++slot)
        if (panelTable[slot]) DisableScreen(static_cast<PanelID>(slot));
    for (PanelID p : panelsToShow) EnableScreen(p);
}

void PanelManager::DisableAllScreens(bool turnOffImmediately) {
    for (int slot = 0; slot < static_cast<int>(panelTable.size()); ++slot) {
        Panel* p = panelTable[slot].get();
        if (!p || !p->gameObject()->activeSelf()) continue;
        if (turnOffImmediately)
            p->gameObject()->SetActive(false);
        else
            p->Transition(std::string(Panel::offTransitionName));
    }
}

void PanelManager::SetPanelDisableCallback(PanelID panel, std::function<void()> action) {
    // A panel holds one callback: a second call for the same panel replaces the first.
    if (Panel* p = Existing(panel, "SetPanelDisableCallback")) p->disableCallback = std::move(action);
}

void PanelManager::CallOnNextFrame(std::function<void()> action) { StartCoroutine(RunAtEndOfFrame(std::move(action))); }

// The action is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle by the time it resumes.
engine::Routine PanelManager::RunAtEndOfFrame(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame{};
    // Calling an empty std::function would throw.
    if (action) action();
}

void PanelManager::AddScreenToNavHistory(PanelID panel) {
    // Only a repeat of the top is dropped: Store, Store is kept as one entry, but Store, Settings,
    // Store stays as three.
    if (!navHistory.empty() && navHistory.back() == panel) return;
    navHistory.push_back(panel);
}

void PanelManager::NavigateBack() {
    if (navHistory.size() < 2) return;
    PanelID current = navHistory.back();
    navHistory.pop_back();
    PanelID previous = navHistory.back();
    // The previous screen is popped too. With MainMenu, Store the history ends up empty, Store
    // goes off and MainMenu on; MainMenu is in the history again only once it is added anew.
    navHistory.pop_back();
    DisableScreen(current);
    EnableScreen(previous);
}

PanelID PanelManager::PeekLastScreen() const { return navHistory.empty() ? FallbackReturnToPanel : navHistory.back(); }

void PanelManager::ReturnToScreen(PanelID panel) {
    // An unknown target is replaced by the fallback before the loop. If the fallback is not in the
    // history either, the loop empties it.
    if (std::find(navHistory.begin(), navHistory.end(), panel) == navHistory.end()) panel = FallbackReturnToPanel;
    // Unwinds down to the target and leaves it on top: from MainMenu, Store, Settings a return to
    // MainMenu pops Settings, then Store.
    while (!navHistory.empty() && navHistory.back() != panel) {
        PanelID top = navHistory.back();
        navHistory.pop_back();
        // Screens already inactive are just popped, and the null check keeps DisableScreen from
        // throwing.
        if (Panel* p = Slot(top); p && p->gameObject()->activeSelf()) DisableScreen(top);
    }
    EnableScreen(panel);
}

}  // namespace game
