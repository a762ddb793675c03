#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "ui/LocIDs.h"
#include "ui/PanelID.h"
#include "ui/PopupWindowContainer.h"

namespace game {

// The popup queue: requests are shown one at a time on the Popups panel, in the order they came.
class PopupMessageBase : public engine::Component {
public:
    using PopupIDs = PopupWindowContainer::PopupIDs;
    using Action = std::function<void()>;

    // A popup request. The queue holds the caller's object, not a copy.
    struct PopupInfo {
        PopupIDs popupId = PopupIDs::Default;
        LocIDs titleLabelsID = LocIDs::None;   // None keeps the container's title
        engine::Template imageTemplate;
        LocIDs messageLabelsID = LocIDs::None;   // None keeps the container's message
        std::vector<std::string> messageSubstrings;
        std::vector<LocIDs> confirmLabelsID;   // one per confirm button; None keeps that label
        std::vector<std::string> confirmSubstrings;
        LocIDs cancelLabelsID = LocIDs::None;
        LocIDs messageOverrideAndroid = LocIDs::None;
        engine::Event<> confirmEvent;
        engine::Event<> cancelEvent;
        // Entry i runs when confirm button i is pressed; none: the request has no confirm actions.
        std::optional<std::vector<Action>> confirmCallback;
        // None: the popups panel is hidden.
        Action cancelCallback;

        PopupInfo() = default;
        PopupInfo(LocIDs title, engine::Template image, LocIDs message, std::vector<LocIDs> confirmRows,
                  PopupIDs popupID, std::vector<std::string> messageSubs = {},
                  std::optional<std::vector<Action>> confirmActions = std::nullopt,
                  std::vector<std::string> confirmSubs = {}, Action cancelAction = nullptr);

        static void Describe(engine::Fields<PopupInfo>& f);
    };

    static constexpr PanelID PopupPanelId = PanelID::Popups;

    std::queue<std::shared_ptr<PopupInfo>> PopupQueue;
    std::optional<std::vector<Action>> ConfirmCallback;
    Action CancelCallback;
    // Point into the current request.
    std::shared_ptr<engine::Event<>> ConfirmEvent;
    std::shared_ptr<engine::Event<>> CancelEvent;
    engine::Ref<engine::GameObject> spawnedImage;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsShowing() = 0;
    // Activates the layout's container and deactivates the others; the base has no containers.
    virtual PopupWindowContainer* ShowContainer(PopupIDs popupID);

    void PopupOrQueue(std::shared_ptr<PopupInfo> info);
    // The layout with the texts it already holds.
    void PopupOrQueue(PopupIDs popupID);
    void EnqueuePopup(std::shared_ptr<PopupInfo> info);
    bool TryShowNext();
    void PopupConfirmed(int buttonIndex);
    void PopupConfirmed();
    void PopupCancelled();
    void DefaultConfirmCallback();
    void PanelTransitionCallback();

    static void Describe(engine::Fields<PopupMessageBase>& f);

protected:
    void Start() override;

private:
    // Fills the container from the request and installs its callbacks.
    void Populate(PopupWindowContainer& container, const std::shared_ptr<PopupInfo>& info);
    void ShowNextOrHide();
};

}  // namespace game
