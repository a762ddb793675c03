/*
 * Passes a popup ID, and nothing else, to the popup controller, which shows or queues it.
 * ShowPopup is registered by name next to the ID it sends.
 */
#include "ui/PopupWindowNotifier.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"
#include "ui/PopupMessageBase.h"

namespace game {

HAVLOK_COMPONENT(game::PopupWindowNotifier)

void PopupWindowNotifier::Describe(engine::Fields<PopupWindowNotifier>& f) {
    f.Field("popupID", &PopupWindowNotifier::popupID);
    f.Method("ShowPopup", &PopupWindowNotifier::ShowPopup);
}

void PopupWindowNotifier::ShowPopup() {
    // The manager is tested first because the controller is reached through it; without either,
    // the request is logged and dropped.
    if (!PanelManager::Instance || !PanelManager::Instance->popupController) {
        engine::Debug::LogError("[PopupWindowNotifier] No popup controller to show " + EnumName(popupID) + " on");
        return;
    }
    PanelManager::Instance->popupController->PopupOrQueue(popupID);
}

}  // namespace game
