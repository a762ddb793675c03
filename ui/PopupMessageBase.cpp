/*
 * Shows queued popup requests one at a time and runs a request's callbacks when a button is
 * pressed. PopupOrQueue adds to the queue and calls TryShowNext only if nothing is showing;
 * TryShowNext picks the container, fills it through Populate and calls Show. Confirming and
 * cancelling take the installed callbacks out, run them, then show the next request or hide. The
 * callback set in Start also calls TryShowNext when the popups panel is deactivated. Subclasses
 * supply the containers and the showing itself.
 */
#include "ui/PopupMessageBase.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/PanelManager.h"
#include "ui/UILocLabelBase.h"

namespace game {

// The cancel label, the Android message and the two events are not parameters; they keep their
// defaults unless set on the object before it is queued.
PopupMessageBase::PopupInfo::PopupInfo(LocIDs title, engine::Template image, LocIDs message,
                                       std::vector<LocIDs> confirmRows, PopupIDs popupID,
                                       std::vector<std::string> messageSubs,
                                       std::optional<std::vector<Action>> confirmActions,
                                       std::vector<std::string> confirmSubs, Action cancelAction)
    : popupId(popupID),
      titleLabelsID(title),
      imageTemplate(std::move(image)),
      messageLabelsID(message),
      messageSubstrings(std::move(messageSubs)),
      confirmLabelsID(std::move(confirmRows)),
      confirmSubstrings(std::move(confirmSubs)),
      confirmCallback(std::move(confirmActions)),
      cancelCallback(std::move(cancelAction)) {}

// The two std::function callbacks are not described; confirmEvent and cancelEvent are their
// counterparts among the fields.
void PopupMessageBase::PopupInfo::Describe(engine::Fields<PopupInfo>& f) {
    f.Field("popupId", &PopupInfo::popupId);
    f.Field("titleLabelsID", &PopupInfo::titleLabelsID);
    f.Field("imageTemplate", &PopupInfo::imageTemplate);
    f.Field("messageLabelsID", &PopupInfo::messageLabelsID);
    f.Field("messageSubstrings", &PopupInfo::messageSubstrings);
    f.Field("confirmLabelsID", &PopupInfo::confirmLabelsID);
    f.Field("confirmSubstrings", &PopupInfo::confirmSubstrings);
    f.Field("cancelLabelsID", &PopupInfo::cancelLabelsID);
    f.Field("messageOverrideAndroid", &PopupInfo::messageOverrideAndroid);
    f.Field("confirmEvent", &PopupInfo::confirmEvent);
    f.Field("cancelEvent", &PopupInfo::cancelEvent);
}

void PopupMessageBase::Describe(engine::Fields<PopupMessageBase>& f) {
    f.Method("PopupConfirmed", static_cast<void (PopupMessageBase::*)(int)>(&PopupMessageBase::PopupConfirmed));
    f.Method("PopupCancelled", &PopupMessageBase::PopupCancelled);
    f.Method("DefaultConfirmCallback", &PopupMessageBase::DefaultConfirmCallback);
    f.Method("PanelTransitionCallback", &PopupMessageBase::PanelTransitionCallback);
}

PopupWindowContainer* PopupMessageBase::ShowContainer(PopupIDs) {
    throw std::logic_error("The method or operation is not implemented.");
}

void PopupMessageBase::Start() {
    if (!PanelManager::Instance) {
        engine::Debug::LogError("[PopupMessageBase] No PanelManager: popups will not move on when the panel closes");
        return;
    }
    engine::Ref<PopupMessageBase> self(this);
    // The panel keeps this callback and may outlive this component, so it holds a Ref and tests it
    // instead of using a bare this.
    PanelManager::Instance->SetPanelDisableCallback(PopupPanelId, [self] {
        if (self) self->PanelTransitionCallback();
    });
}

void PopupMessageBase::PopupOrQueue(std::shared_ptr<PopupInfo> info) {
    EnqueuePopup(std::move(info));
    // While a popup is showing the request just waits; closing that popup brings the queue on.
    if (!IsShowing()) TryShowNext();
}

void PopupMessageBase::PopupOrQueue(PopupIDs popupID) {
    PopupOrQueue(std::make_shared<PopupInfo>(LocIDs::None, engine::Template{}, LocIDs::None,
                                             std::vector<LocIDs>{LocIDs::None}, popupID));
}

void PopupMessageBase::EnqueuePopup(std::shared_ptr<PopupInfo> info) {
    if (!info) {
        engine::Debug::LogError("[PopupMessageBase] An empty popup request was ignored");
        return;
    }
    PopupQueue.push(std::move(info));
}

bool PopupMessageBase::TryShowNext() {
    while (!PopupQueue.empty()) {
        // The copy keeps the request alive, since pop destroys the queue's own pointer. Popping
        // before showing also means that a nested call cannot take the same request again.
        std::shared_ptr<PopupInfo> info = PopupQueue.front();
        PopupQueue.pop();
        PopupWindowContainer* container = ShowContainer(info->popupId);
        if (!container) {
            engine::Debug::LogError("[PopupMessageBase] No popup container for layout " + EnumName(info->popupId) +
                                    "; the request is skipped");
            // A request without a container does not block those behind it: with A lacking one and
            // B having one, A is logged and dropped, B is shown and the result is true.
            continue;
        }
        Populate(*container, info);
        Show();
        return true;
    }
    return false;
}

void PopupMessageBase::Populate(PopupWindowContainer& container, const std::shared_ptr<PopupInfo>& info) {
    if (container.titleText && info->titleLabelsID != LocIDs::None)
        container.titleText->SetNewLocID(info->titleLabelsID, std::nullopt);
    if (container.messageText && info->messageLabelsID != LocIDs::None) {
        container.messageText->SetNewLocID(info->messageLabelsID, std::nullopt);
        // Runs only together with a new message id, after it has been set; the confirm labels
        // below get their substitutions even when their id is kept.
        container.messageText->SetSubstituteStrings(info->messageSubstrings, true);
    }

    if (engine::Transform* slot = container.imageContainer.get()) {
        slot->gameObject()->SetActive(false);
        if (info->imageTemplate) {
            // Without a template of its own a request leaves the last image hidden in its slot.
            if (spawnedImage) engine::Destroy(spawnedImage);
            slot->gameObject()->SetActive(true);
            spawnedImage = engine::Instantiate(info->imageTemplate, slot);
        }
    }

    // Buttons and label ids are paired by index. With two buttons and one id, button 0 gets the
    // new text and button 1 keeps its own, but both receive the same confirmSubstrings. An empty
    // label is skipped without shifting the others.
    for (size_t i = 0; i < container.confirmButtonText.size(); ++i) {
        UILocLabelBase* label = container.confirmButtonText[i].get();
        if (!label) continue;
        if (i < info->confirmLabelsID.size() && info->confirmLabelsID[i] != LocIDs::None)
            label->SetNewLocID(info->confirmLabelsID[i], std::nullopt);
        label->SetSubstituteStrings(info->confirmSubstrings, true);
    }
    if (container.cancelButtonText && info->cancelLabelsID != LocIDs::None)
        container.cancelButtonText->SetNewLocID(info->cancelLabelsID, std::nullopt);

    ConfirmCallback = info->confirmCallback;
    if (info->cancelCallback) {
        CancelCallback = info->cancelCallback;
    } else {
        engine::Ref<PopupMessageBase> self(this);
        CancelCallback = [self] {
            if (self) self->DefaultConfirmCallback();
        };
    }
    // These pointers aim at the event but share ownership of the whole request, so it stays alive
    // after leaving the queue until both are reset.
    ConfirmEvent = std::shared_ptr<engine::Event<>>(info, &info->confirmEvent);
    CancelEvent = std::shared_ptr<engine::Event<>>(info, &info->cancelEvent);

    // Only a request that can be confirmed offers a way out besides its buttons.
    if (container.cancelButton)
        container.cancelButton->SetActive(info->confirmCallback.has_value() ||
                                          info->confirmEvent.GetPersistentEventCount() > 0);
}

void PopupMessageBase::PopupConfirmed(int buttonIndex) {
    Action action;
    // An index without an action, such as 2 when there are two, runs no action, yet the event is
    // still invoked and the queue moves on.
    if (ConfirmCallback && buttonIndex >= 0 && buttonIndex < static_cast<int>(ConfirmCallback->size()))
        action = (*ConfirmCallback)[buttonIndex];
    // A local owner is needed because the resets below may release the last other reference to the
    // request.
    std::shared_ptr<engine::Event<>> confirmEvent = ConfirmEvent;
    // Cleared first: the action may itself show the next popup, whose callbacks must survive.
    ConfirmCallback.reset();
    CancelCallback = nullptr;
    ConfirmEvent.reset();
    CancelEvent.reset();
    if (action) action();
    if (confirmEvent) confirmEvent->Invoke();
    // Comes last, so requests queued by the action or the event are found before the popup is
    // hidden.
    ShowNextOrHide();
}

void PopupMessageBase::PopupConfirmed() { PopupConfirmed(0); }

void PopupMessageBase::PopupCancelled() {
    // Copied out because clearing the member while it runs would destroy the function being
    // executed. Clearing comes before the call for the same reason as in PopupConfirmed.
    Action action = CancelCallback;
    std::shared_ptr<engine::Event<>> cancelEvent = CancelEvent;
    CancelCallback = nullptr;
    ConfirmCallback.reset();
    ConfirmEvent.reset();
    CancelEvent.reset();
    if (action) action();
    if (cancelEvent) cancelEvent->Invoke();
    ShowNextOrHide();
}

void PopupMessageBase::ShowNextOrHide() {
    // Hide is reached only when no remaining request could be shown; otherwise the next one
    // follows directly.
    if (!TryShowNext()) Hide();
}

void PopupMessageBase::DefaultConfirmCallback() {
    // DisableScreen throws if the scene has a manager but no Popups panel.
    if (PanelManager::Instance) PanelManager::Instance->DisableScreen(PopupPanelId);
}

// Runs after the panel has been deactivated, so with an empty queue there is nothing left to hide.
void PopupMessageBase::PanelTransitionCallback() { TryShowNext(); }

}  // namespace game
