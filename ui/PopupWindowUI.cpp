/*
 * Connects the popup queue to the scene: Show, Hide and IsShowing act on the Popups panel through
 * PanelManager, while ShowContainer picks the layout inside it. The two are separate steps, so
 * choosing a container does not enable the panel.
 */
#include "ui/PopupWindowUI.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(game::PopupWindowUI)

void PopupWindowUI::Describe(engine::Fields<PopupWindowUI>& f) { f.Base<PopupMessageBase>(); }

namespace {
PanelManager* Manager() {
    PanelManager* m = PanelManager::Instance.get();
    if (!m) engine::Debug::LogError("[PopupWindowUI] No PanelManager to show the popups on");
    return m;
}
}  // namespace

void PopupWindowUI::Show() {
    if (PanelManager* m = Manager()) m->EnableScreen(PopupPanelId);
}

void PopupWindowUI::Hide() {
    if (PanelManager* m = Manager()) m->DisableScreen(PopupPanelId);
}

bool PopupWindowUI::IsShowing() {
    PanelManager* m = Manager();
    return m && m->IsScreenEnabled(PopupPanelId);
}

PopupWindowContainer* PopupWindowUI::ShowContainer(PopupIDs popupID) {
    // The list is kept once filled, so containers added later are not picked up; while it is
    // empty, each call searches again.
    if (popups.empty()) {
        for (PopupWindowContainer* c : GetComponentsInChildren<PopupWindowContainer>(true)) popups.push_back(c);
    }
    PopupWindowContainer* shown = nullptr;
    for (auto& c : popups) {
        if (!c) continue;
        // The loop runs to the end even after a match, so that the other layouts are switched off.
        // An ID without a container hides them all and returns null.
        if (c->popupId == popupID) {
            c->gameObject()->SetActive(true);
            c->onEnable.Invoke();
            shown = c.get();
        } else {
            c->gameObject()->SetActive(false);
        }
    }
    return shown;
}

}  // namespace game
