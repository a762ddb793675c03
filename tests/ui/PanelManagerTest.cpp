/*
 * Drives the panel manager and checks which panels are active, which animator state they are in
 * and what the navigation history holds. The scene tests call LoadUi and then run one frame before
 * they use the manager. A request changes state and history at once, but a panel being hidden
 * stays active until its "Off" clip ends, so Settle stands between such a request and a check that
 * the panel is gone. The table tests instead build a small manager in code and wake it with
 * FinishConstruction.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/Button.h"
#include "ui/AndroidBack.h"
#include "ui/PanelNotifier.h"

using engine::LogCapture;
using engine::LogLevel;
using game::Panel;
using game::PanelID;
using game::PanelManager;

namespace {

using History = std::vector<PanelID>;

// Gives back the message, so a test can compare the exact text. When nothing is thrown the marker
// string comes back, which makes the comparison fail with a readable reason. Anything not derived
// from std::exception passes through to the test framework.
std::string ThrownBy(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

}  // namespace

TEST_F(UiSceneTest, HistoryRecordsShownScreensAndUnwinds) {
    LoadUi();
    Frames(1);
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::Store);
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::MainMenu);   // showing again replays "On" but records nothing
    // Only a repeat of the newest entry is dropped. MainMenu is listed twice because Store came
    // between, so four calls leave three entries, while all three MainMenu calls play "On".
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu, PanelID::Store, PanelID::MainMenu}));
    EXPECT_EQ(Plays(PanelID::MainMenu, "On"), 3u);
    Settle();

    // Back drops the newest entry and shows the one beneath it. The states change within the call;
    // the old panel goes inactive only after Settle.
    manager->NavigateBack();
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu, PanelID::Store}));
    EXPECT_EQ(State(PanelID::MainMenu), "Off");
    EXPECT_EQ(State(PanelID::Store), "On");
    Settle();
    EXPECT_FALSE(Active(PanelID::MainMenu));
    EXPECT_TRUE(Active(PanelID::Store));

    // Back to a screen deep in the history: everything above it is hidden.
    manager->EnableScreen(PanelID::Achievements);
    manager->EnableScreen(PanelID::MainMenu);
    // The history is now MainMenu, Store, Achievements, MainMenu, Settings, so MainMenu lies both
    // below and above the Store entry that is returned to.
    manager->EnableScreen(PanelID::Settings);
    manager->TurnOffScreenImmediately(PanelID::MainMenu);   // popped while already hidden: not replayed
    manager->ReturnToScreen(PanelID::Store);
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu, PanelID::Store}));
    EXPECT_EQ(State(PanelID::Settings), "Off");
    EXPECT_EQ(State(PanelID::Achievements), "Off");
    // The one "Off" comes from NavigateBack further up. Neither the immediate turn-off nor the
    // removal from the history plays another.
    EXPECT_EQ(Plays(PanelID::MainMenu, "Off"), 1u);
    Settle();
    EXPECT_TRUE(Active(PanelID::Store));
    EXPECT_FALSE(Active(PanelID::Achievements));

    // A screen not in the history goes to the fallback; one that is not there either starts the history afresh.
    manager->ReturnToScreen(PanelID::EOR);
    // The fallback is in the history here, so the list is cut back to its entry: MainMenu, Store
    // becomes MainMenu.
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu}));
    manager->FallbackReturnToPanel = PanelID::Inventory;
    manager->ReturnToScreen(PanelID::EOR);
    // Inventory has no entry to cut back to, so it replaces the whole list and is not appended
    // after MainMenu.
    EXPECT_EQ(manager->navHistory, (History{PanelID::Inventory}));
    EXPECT_TRUE(Active(PanelID::Inventory));
}

TEST_F(UiSceneTest, ShortHistoryBackAndPeekDoNothing) {
    LoadUi();
    Frames(1);
    // With an empty history, peeking answers with the fallback id.
    EXPECT_EQ(manager->PeekLastScreen(), manager->FallbackReturnToPanel);
    // Going back needs two entries. It changes nothing with none, and with one it leaves that
    // screen up, so the last screen can't be closed this way.
    manager->NavigateBack();
    manager->EnableScreen(PanelID::Store);
    manager->NavigateBack();
    EXPECT_EQ(manager->navHistory, (History{PanelID::Store}));
    EXPECT_EQ(manager->PeekLastScreen(), PanelID::Store);
    EXPECT_EQ(State(PanelID::Store), "On");
}

TEST_F(UiSceneTest, OnlyEnableScreenReportsTheVisit) {
    LoadUi();
    // Set ahead of the first frame, because these panels are expected to be up once it has run.
    manager->initialPanels = {PanelID::Achievements};
    Frames(1);
    EXPECT_TRUE(Active(PanelID::Achievements));
    // 6 is the number of PanelID::Store, the same slot the panel table test looks up. The screen
    // is shown without a visit being queued.
    manager->EnableScreen(6);   // the buttons' overload
    manager->Transition(PanelID::Settings);
    // HUD goes through the reporting overload and still queues nothing.
    manager->EnableScreen(PanelID::HUD);
    EXPECT_TRUE(game::UAManager::queuedEvents.empty());

    manager->EnableScreen(PanelID::Store);
    // Stops the test on a wrong size, since front() on an empty queue is undefined.
    ASSERT_EQ(game::UAManager::queuedEvents.size(), 1u);
    const auto& e = game::UAManager::queuedEvents.front();
    EXPECT_EQ(e.name, "Screen_Visit");
    EXPECT_EQ(e.paramNames, std::vector<std::string>{"Panel_Name"});
    EXPECT_EQ(std::get<std::string>(e.params.at(0)), "Store");
}

TEST_F(UiSceneTest, CompanionPanelsFollowTheirScreen) {
    LoadUi();
    Frames(1);
    Panel* store = P(PanelID::Store);
    // Two panels come up with Store, but only Currency is also listed to go down with it.
    store->otherPanelsToShow = {PanelID::Currency, PanelID::Navigation};
    store->otherPanelsToNotShow = {PanelID::HUD};
    store->otherPanelsToDisableWithThis = {PanelID::Currency};
    int offEvents = 0;
    store->onTransitionOff.AddListener([&] { ++offEvents; });

    manager->EnableScreen(PanelID::Navigation);
    manager->EnableScreen(PanelID::HUD);
    Settle();
    manager->EnableScreen(PanelID::Store);
    EXPECT_TRUE(Active(PanelID::Currency));
    EXPECT_EQ(Plays(PanelID::Navigation, "On"), 1u);   // already shown: left alone
    EXPECT_EQ(State(PanelID::HUD), "Off");
    // Currency, Navigation and HUD stay out of the history.
    EXPECT_EQ(manager->navHistory, (History{PanelID::Store}));
    Settle();
    EXPECT_FALSE(Active(PanelID::HUD));

    manager->DisableScreen(PanelID::Store);
    EXPECT_EQ(State(PanelID::Currency), "Off");
    // Checked before Settle: the event belongs to the request to hide and doesn't wait for the
    // clip to end.
    EXPECT_EQ(offEvents, 1);
    Settle();
    EXPECT_FALSE(Active(PanelID::Store));
    EXPECT_FALSE(Active(PanelID::Currency));

    // Hiding a hidden screen plays nothing on it but still hides its companions and fires its event.
    manager->EnableScreen(PanelID::Currency);
    // Counted beforehand, so that the check below sees only what the second DisableScreen adds.
    size_t storeOffs = Plays(PanelID::Store, "Off");
    manager->DisableScreen(PanelID::Store);
    EXPECT_EQ(Plays(PanelID::Store, "Off"), storeOffs);
    EXPECT_EQ(State(PanelID::Currency), "Off");
    EXPECT_EQ(offEvents, 2);
}

TEST_F(UiSceneTest, OffClipEndsThePanelAndItsDisableCallbackRunsThatFrame) {
    LoadUi();
    Frames(1);
    Panel* store = P(PanelID::Store);
    EXPECT_FLOAT_EQ(store->canvasGroup->alpha, 0);
    manager->EnableScreen(PanelID::Store);
    Settle();
    EXPECT_FLOAT_EQ(store->canvasGroup->alpha, 1);
    EXPECT_TRUE(store->canvasGroup->interactable);
    EXPECT_TRUE(store->canvasGroup->blocksRaycasts);

    int calls = 0;
    // The loop below expects zero calls at the start of each turn in which the panel is still
    // active, and one call right after it goes inactive. This ties the callback to that very
    // frame.
    manager->SetPanelDisableCallback(PanelID::Store, [&] { ++calls; });
    manager->DisableScreen(PanelID::Store);
    EXPECT_TRUE(Active(PanelID::Store));   // until its clip ends
    int frames = 0;
    // The limit of 60 keeps a panel that never goes out from hanging the test; the upper bound on
    // frames then fails.
    while (Active(PanelID::Store) && frames < 60) {
        EXPECT_EQ(calls, 0);
        Frames(1);
        ++frames;
    }
    // The clip's 15 frames correspond to 60 frames a second, and one extra frame is tolerated.
    EXPECT_GE(frames, 15);   // 0.25 s
    EXPECT_LE(frames, 16);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(store->canvasGroup->alpha, 0);
    EXPECT_FALSE(store->canvasGroup->interactable);
    EXPECT_FALSE(store->canvasGroup->blocksRaycasts);
    Settle();
    EXPECT_EQ(calls, 1);

    // A start-up clip ending after the panel was shown leaves it up; before, it hides the panel.
    manager->EnableScreen(PanelID::Store);
    // Called by hand in place of a clip ending. The same call has opposite results here, with only
    // Init in between: Init makes the panel count as not yet shown.
    store->OnStartupComplete();
    EXPECT_TRUE(Active(PanelID::Store));
    store->Init();
    store->OnStartupComplete();
    EXPECT_FALSE(Active(PanelID::Store));
}

TEST_F(UiSceneTest, BackKeyClicksEveryEnabledBackButton) {
    LoadUi();
    Frames(1);
    manager->EnableScreen(PanelID::MainMenu);
    manager->EnableScreen(PanelID::Store);
    Settle();

    // The button is a child of Store, so it becomes inactive with that screen. The Button is added
    // first and is already there when AndroidBack is added.
    auto makeBack = [&](const char* name) {
        engine::GameObject* g = scene().CreateGameObject(name, P(PanelID::Store)->transform());
        auto* b = g->AddComponent<engine::Button>();
        g->AddComponent<game::AndroidBack>();
        return b;
    };
    engine::Button* back = makeBack("Back");
    back->onClick.AddListener([&] { manager->NavigateBack(); });
    back->interactable = false;   // the key presses it all the same
    int otherClicks = 0;
    engine::Button* other = makeBack("Other");
    other->onClick.AddListener([&] { ++otherClicks; });
    EXPECT_EQ(game::AndroidBack::ActiveBackButtons, 2);
    InputFrames(1);

    engine::Input::PressKey(engine::KeyCode::Escape);
    // Both buttons are clicked in this one frame: "Back" pops Store from the history through its
    // listener, and "Other" raises its counter.
    InputFrames(1);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(State(PanelID::Store), "Off");
    EXPECT_EQ(manager->navHistory, (History{PanelID::MainMenu}));
    InputFrames(3);
    EXPECT_EQ(otherClicks, 1);   // one press, one click

    // Hidden with its screen: no longer counted, no longer clicked.
    InputFrames(30);
    EXPECT_FALSE(Active(PanelID::Store));
    EXPECT_EQ(game::AndroidBack::ActiveBackButtons, 0);
    engine::Input::PressKey(engine::KeyCode::Escape);
    InputFrames(1);
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(UiSceneTest, HardFaultsStopTheOperation) {
    LoadUi();
    Frames(1);
    // Disabling an id that has no panel throws to the caller, unlike the enable and transition
    // calls at the end of this test.
    EXPECT_EQ(ThrownBy([&] { manager->DisableScreen(PanelID::MainMenu_DEPRECATED); }),
              "Panel 'MainMenu_DEPRECATED' not found in the hierarchy");
    {
        // Raised while the object is created; the engine logs it and goes on.
        LogCapture faults;
        scene().CreateGameObject("SecondUI")->AddComponent<PanelManager>();
        EXPECT_TRUE(faults.Contains(engine::LogLevel::Error, "Singleton Instance trying to be set multiple times"));
    }
    // The first manager keeps its place as the instance when a second one is refused.
    EXPECT_EQ(PanelManager::Instance.get(), manager);

    // Created without a parent, so the search upwards for a Panel finds none.
    auto* loose = scene().CreateGameObject("LooseButton")->AddComponent<game::PanelNotifier>();
    EXPECT_EQ(ThrownBy([&] { loose->Switch(); }),
              "Can't find Panel component anywhere above 'LooseButton' in the hierarchy");

    // An id nobody has is only logged by the other operations.
    LogCapture log;
    manager->Transition(PanelID::Drone, "On");
    manager->EnableScreen(PanelID::Drone);
    // The severity depends on the call: Transition logs a warning, EnableScreen an error.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unable to transition Panel Drone"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Panel 'Drone' not found in the hierarchy"));
}

class PanelTableTest : public EngineTest {
protected:
    // A manager over panels made in code; components get Awake once all exist, as in a loaded scene.
    engine::GameObject* Build(const std::vector<std::pair<std::string, PanelID>>& panels, bool withAnimator = true) {
        // The last argument holds Awake back until the test passes the returned root to
        // FinishConstruction. That leaves time to assign each id after its component is added, and
        // to open a LogCapture first.
        engine::GameObject* root = scene().CreateGameObject("UI", nullptr, true);
        root->AddComponent<PanelManager>();
        for (auto& [name, id] : panels) {
            engine::GameObject* g = scene().CreateGameObject(name, root->transform(), true);
            if (withAnimator) g->AddComponent<engine::Animator>();
            g->AddComponent<engine::CanvasGroup>();
            g->AddComponent<Panel>()->id = id;
        }
        return root;
    }
};

TEST_F(PanelTableTest, LaterPanelWithTheSameIdTakesTheSlot) {
    engine::GameObject* root = Build({{"StoreA", PanelID::Store}, {"StoreB", PanelID::Store}});
    // Must exist before FinishConstruction, which is when the messages are logged.
    LogCapture log;
    scene().FinishConstruction(root);
    // The message names the earlier holder first and the newcomer second, once for the pair.
    EXPECT_EQ(log.Count("Unable to initialize panels. Multiple panels share same ID: StoreA, StoreB"), 1u);
    ASSERT_TRUE(PanelManager::Instance);
    // The table is indexed by the id's number, and Store is 6.
    EXPECT_EQ(PanelManager::Instance->panels()[6]->gameObject()->name, "StoreB");
    // Build creates no popup objects; the manager warns about that and still becomes the instance.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RateMe component not found under the Popup hierarchy"));
}

TEST_F(PanelTableTest, PanelWithoutAnimatorIsAHardFault) {
    engine::GameObject* root = Build({{"Bare", PanelID::Store}}, false);
    LogCapture log;
    scene().FinishConstruction(root);   // raised while the scene is created: logged, and the scene goes on
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find Animator component on 'Bare'"));
}
