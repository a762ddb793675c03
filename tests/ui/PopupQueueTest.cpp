/*
 * Puts popup requests through the controller of the UI scene and checks which layout shows, what
 * is left waiting and which actions run. PopupOrQueue shows a request at once if the Popups panel
 * is free, while EnqueuePopup only stores it. Confirming or cancelling ends the current request,
 * then either shows the next one over the same panel or turns the panel off. A request that
 * arrives while the panel is closing waits until the panel has gone inactive.
 */
#include <memory>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/Text.h"
#include "engine/UI.h"
#include "ui/PopupMessageBase.h"
#include "ui/PopupWindowContainer.h"
#include "ui/UILocLabelBase.h"

using engine::LogCapture;
using engine::LogLevel;
using game::LocIDs;
using game::PanelID;
using game::PopupMessageBase;
using PopupIDs = game::PopupWindowContainer::PopupIDs;
using Info = PopupMessageBase::PopupInfo;
using Actions = std::vector<PopupMessageBase::Action>;

namespace {

class PopupQueueTest : public UiSceneTest {
protected:
    PopupMessageBase* popup = nullptr;
    std::vector<std::string> ran;

    // The base SetUp and LoadUi come first, since the controller is reached through the manager. A
    // fatal failure here keeps the test body from running with a null popup.
    void SetUp() override {
        UiSceneTest::SetUp();
        LoadUi(true);
        popup = manager->popupController.get();
        ASSERT_NE(popup, nullptr);
        Frames(1);   // the controller hooks itself to the Popups panel
    }

    // The action keeps its own copy of the text but refers to the fixture, so it must not run
    // after the test object is gone.
    PopupMessageBase::Action Mark(std::string what) {
        return [this, what] { ran.push_back(what); };
    }
    // Passing true includes inactive children, which is needed because the layouts not on show are
    // inactive. The result is null for an id without a container, and callers here use it
    // unchecked, so they must name a layout the scene has.
    game::PopupWindowContainer* Container(PopupIDs id) const {
        for (auto* c : popup->GetComponentsInChildren<game::PopupWindowContainer>(true))
            if (c->popupId == id) return c;
        return nullptr;
    }
    // A container's own flag says nothing about its parent, so the panel is checked as well.
    bool Showing(PopupIDs id) const { return Active(PanelID::Popups) && Container(id)->gameObject()->activeSelf(); }
    static std::string Shown(const engine::Ref<game::UILocLabelBase>& label) {
        return label->GetComponent<engine::Text>()->text;
    }
};

}  // namespace

TEST_F(PopupQueueTest, RequestsShowOneAtATimeInArrivalOrder) {
    auto quit = std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::Popup_Quit,
                                       std::vector<LocIDs>{LocIDs::Confirm_Yes}, PopupIDs::YesNo,
                                       std::vector<std::string>{}, Actions{Mark("quit")}, std::vector<std::string>{},
                                       Mark("stay"));
    auto notice = std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::AdNotAvailable,
                                         std::vector<LocIDs>{LocIDs::Generic_Okay}, PopupIDs::Default);
    popup->PopupOrQueue(quit);
    popup->PopupOrQueue(notice);
    EXPECT_TRUE(Showing(PopupIDs::YesNo));
    EXPECT_FALSE(Container(PopupIDs::Default)->gameObject()->activeSelf());
    EXPECT_EQ(Shown(Container(PopupIDs::YesNo)->messageText), "Are you sure you want to quit?");
    EXPECT_EQ(Shown(Container(PopupIDs::YesNo)->confirmButtonText[0]), "Yes");
    // The request on show has already left the queue; only the notice is counted.
    EXPECT_EQ(popup->PopupQueue.size(), 1u);
    Settle();
    EXPECT_TRUE(Showing(PopupIDs::YesNo));   // the second waits however long the first stays

    // Confirmed: the second shows at once, over the same panel.
    popup->PopupConfirmed(0);
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});
    EXPECT_TRUE(Showing(PopupIDs::Default));
    EXPECT_FALSE(Container(PopupIDs::YesNo)->gameObject()->activeSelf());
    EXPECT_EQ(State(PanelID::Popups), "On");
    // No "Off" at all means the panel stayed up between the two requests and wasn't closed and
    // reopened.
    EXPECT_EQ(Plays(PanelID::Popups, "Off"), 0u);
    EXPECT_EQ(Shown(Container(PopupIDs::Default)->confirmButtonText[0]), "Okay");

    // Cancelled without an action of its own: the panel closes; the first request's cancel never runs.
    popup->PopupCancelled();
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});
    EXPECT_EQ(State(PanelID::Popups), "Off");
    Settle();
    EXPECT_FALSE(Active(PanelID::Popups));
    EXPECT_TRUE(popup->PopupQueue.empty());
}

TEST_F(PopupQueueTest, CancelRunsTheRequestsCancelActionAndTheButtonsFollowTheActions) {
    auto quit = std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::Popup_Quit,
                                       std::vector<LocIDs>{}, PopupIDs::YesNo, std::vector<std::string>{},
                                       Actions{Mark("quit")}, std::vector<std::string>{}, Mark("stay"));
    popup->PopupOrQueue(quit);
    EXPECT_TRUE(Container(PopupIDs::YesNo)->cancelButton->activeSelf());
    Settle();
    // The scene's cancel button is bound to the controller.
    ASSERT_TRUE(engine::UI::Press("UI/PopupsCanvas/Popups/YesNo/Cancel"));
    EXPECT_EQ(ran, std::vector<std::string>{"stay"});
    EXPECT_EQ(State(PanelID::Popups), "Off");
    Settle();

    // Without confirm actions there is no cancel button.
    popup->PopupOrQueue(std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::None,
                                               std::vector<LocIDs>{}, PopupIDs::YesNo));
    EXPECT_TRUE(Showing(PopupIDs::YesNo));
    EXPECT_FALSE(Container(PopupIDs::YesNo)->cancelButton->activeSelf());
    // A message of LocIDs::None writes nothing, so the label still holds the text of the quit
    // request.
    EXPECT_EQ(Shown(Container(PopupIDs::YesNo)->messageText), "Are you sure you want to quit?");   // kept
    EXPECT_EQ(ran, std::vector<std::string>{"stay"});
}

TEST_F(PopupQueueTest, QueuedRequestWaitsForThePanelToClose) {
    auto later = std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::AdNotAvailable,
                                        std::vector<LocIDs>{}, PopupIDs::Default);
    // Nothing triggers a stored request while the panel stays closed, however many frames pass.
    popup->EnqueuePopup(later);
    Settle();
    EXPECT_FALSE(Active(PanelID::Popups));

    // The manager opens and closes the panel directly, which shows that the closing itself brings
    // up the waiting request.
    manager->EnableScreen(PanelID::Popups);
    manager->DisableScreen(PanelID::Popups);
    // At 60 frames a second the clip takes 15 frames, so after 14 the panel is still closing and
    // the request must still wait.
    Frames(14);
    EXPECT_FALSE(Container(PopupIDs::Default)->gameObject()->activeSelf());
    Frames(2);   // past the end of the 0.25 s "Off" clip
    // Shown at the end of the frame in which the panel went out.
    EXPECT_TRUE(Showing(PopupIDs::Default));
    // The first "On" comes from EnableScreen above, the second from the request being shown.
    EXPECT_EQ(Plays(PanelID::Popups, "On"), 2u);
    EXPECT_TRUE(popup->PopupQueue.empty());
}

TEST_F(PopupQueueTest, RequestWithoutAContainerIsSkipped) {
    popup->EnqueuePopup(std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::None,
                                               std::vector<LocIDs>{}, PopupIDs::__UNUSED__));
    popup->EnqueuePopup(std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::None,
                                               std::vector<LocIDs>{}, PopupIDs::RateUs));
    LogCapture log;
    // One call goes through both requests: the first has no container, so it is logged and
    // dropped, and the second is shown, which gives the true result.
    EXPECT_TRUE(popup->TryShowNext());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No popup container for layout __UNUSED__"));
    EXPECT_TRUE(Showing(PopupIDs::RateUs));

    // Cleared so that the count below covers only the next request.
    log.Clear();
    popup->PopupOrQueue(std::make_shared<Info>(LocIDs::None, engine::Template{}, LocIDs::None,
                                               std::vector<LocIDs>{}, PopupIDs::__UNUSED__));
    // RateUs is still up, so the new request was queued. Confirming moves on to it, logs the
    // error, finds nothing else waiting and closes the panel, although RateUs had no action to
    // run.
    popup->PopupConfirmed();
    EXPECT_EQ(log.Count("No popup container for layout __UNUSED__"), 1u);
    EXPECT_EQ(State(PanelID::Popups), "Off");
}

TEST_F(PopupQueueTest, CallbacksAreClearedBeforeTheActionRuns) {
    int confirms = 0, cancels = 0;
    bool clearedOnConfirm = false, clearedOnCancel = false;
    auto offer = std::make_shared<Info>(
        LocIDs::None, engine::Template{}, LocIDs::None, std::vector<LocIDs>{}, PopupIDs::YesNo,
        std::vector<std::string>{}, Actions{[&] {
            ++confirms;
            // Both callbacks have to be empty by now. If they were cleared only after the action,
            // the nested PopupConfirmed below would start this action again and never end.
            clearedOnConfirm = !popup->ConfirmCallback && !popup->CancelCallback;
            popup->PopupConfirmed(0);   // a caller confirming again from inside runs nothing twice
        }},
        std::vector<std::string>{}, [&] {
            ++cancels;
            clearedOnCancel = !popup->ConfirmCallback && !popup->CancelCallback;
            popup->PopupCancelled();
        });
    popup->PopupOrQueue(offer);
    popup->PopupConfirmed(0);
    EXPECT_EQ(confirms, 1);
    EXPECT_TRUE(clearedOnConfirm);

    // The same Info object is used a second time; having been confirmed once doesn't use up its
    // actions.
    popup->PopupOrQueue(offer);   // the panel is still on its way out: only queued
    EXPECT_EQ(popup->PopupQueue.size(), 1u);
    // Long enough for the rest of the "Off" clip, after which the waiting request comes up by
    // itself.
    Settle();
    EXPECT_TRUE(Showing(PopupIDs::YesNo));
    popup->PopupCancelled();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(clearedOnCancel);
    // The second showing ended by cancelling, so the confirm action has still run only once.
    EXPECT_EQ(confirms, 1);
}
