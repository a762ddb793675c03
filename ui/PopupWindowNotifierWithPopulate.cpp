/*
 * Sends a complete popup request, held in popupInfo, to the popup controller, after swapping in
 * the Android message where one is set.
 */
#include "ui/PopupWindowNotifierWithPopulate.h"

#include <memory>

#include "engine/Application.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(game::PopupWindowNotifierWithPopulate)

void PopupWindowNotifierWithPopulate::Describe(engine::Fields<PopupWindowNotifierWithPopulate>& f) {
    f.Field("popupInfo", &PopupWindowNotifierWithPopulate::popupInfo);
    f.Method("ShowPopup", &PopupWindowNotifierWithPopulate::ShowPopup);
}

// The pointer handed over shares ownership of this component but points at popupInfo, so the
// record lives as long as that pointer is held. No copy is made here, so later changes to
// popupInfo show through it.
void PopupWindowNotifierWithPopulate::ShowPopup() {
    // Repeating the swap is harmless, since messageOverrideAndroid itself is left as it was.
    if (engine::Application::platform == engine::RuntimePlatform::Android &&
        popupInfo.messageOverrideAndroid != LocIDs::None)
        popupInfo.messageLabelsID = popupInfo.messageOverrideAndroid;
    if (!PanelManager::Instance || !PanelManager::Instance->popupController) {
        engine::Debug::LogError("[PopupWindowNotifierWithPopulate] No popup controller to show " +
                                EnumName(popupInfo.popupId) + " on");
        return;
    }
    // The queue holds this component's own record.
    PanelManager::Instance->popupController->PopupOrQueue(
        std::shared_ptr<PopupMessageBase::PopupInfo>(shared_from_this(), &popupInfo));
}

}  // namespace game
