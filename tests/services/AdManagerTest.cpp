/*
 * Drives the advertisement manager from start-up and consent to the end of rewarded and
 * interstitial shows, against scripted SDKs instead of real networks. A script lists which answers
 * a show gives and on which frames; the tests queue scripts, ask for a show, step frames and then
 * look at the actions called, the events queued and the sound volume. Most of the state is static,
 * so the fixture resets it before and after each test, and loops that need a clean start reset it
 * again. The manager is handed over unstarted, because ad units and load behaviour have to be set
 * before Started or Init.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AdMediationSdkStandIn.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/ConsentDialogStandIn.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SecondAdNetworkStandIn.h"
#include "engine/ServiceQueue.h"
#include "engine/Time.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"
#include "run/GameManager.h"
#include "run/RunSceneData.h"
#include "services/AdManager.h"
#include "services/IAPPurchaseButton.h"
#include "services/UAManager.h"

using namespace engine;
using game::AdManager;
using game::GameManager;
using game::IAPPurchaseButton;
using game::UAManager;

namespace {

// A copy in queue order, so a list taken earlier does not change when later events arrive.
std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& e : UAManager::queuedEvents) names.push_back(e.name);
    return names;
}

int Count(const std::vector<std::string>& list, const std::string& name) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& s : list) n += s == name;
    return n;
}

// The text value of an event's only parameter.
std::string ParamOf(const UAManager::AnalyticsEvent& e) {
    // An event without exactly one text parameter gives "?", which no test expects, so a wrong
    // shape fails the comparison instead of throwing.
    if (e.params.size() != 1) return "?";
    const auto* s = std::get_if<std::string>(&e.params[0]);
    return s ? *s : "?";
}

// Adds up the handlers on fifteen events. One handler on each gives 15 and a second subscription
// would give 30; the sum does not tell which event is off.
size_t MediationHandlers(const AdMediationSdk& sdk) {
    return sdk.RewardedVideoOpened.Count() + sdk.RewardedVideoClosed.Count() +
           sdk.RewardedVideoAvailabilityChanged.Count() + sdk.RewardedVideoStarted.Count() +
           sdk.RewardedVideoEnded.Count() + sdk.RewardedVideoRewarded.Count() + sdk.RewardedVideoShowFailed.Count() +
           sdk.RewardedVideoClicked.Count() + sdk.InterstitialReady.Count() + sdk.InterstitialLoadFailed.Count() +
           sdk.InterstitialShowSucceeded.Count() + sdk.InterstitialShowFailed.Count() +
           sdk.InterstitialClicked.Count() + sdk.InterstitialOpened.Count() + sdk.InterstitialClosed.Count();
}

// Shows whether the SDK was started more than once, which its started flag alone cannot tell.
int InitCalls(const AdMediationSdkStandIn& sdk) {
    int n = 0;
    for (const auto& c : sdk.calls) n += c.kind == AdMediationSdkStandIn::Call::Kind::Init;
    return n;
}

class AdManagerTest : public EngineTest {
protected:
    // Install returns the object that the manager will talk to from then on. A test that installs
    // a new one has to store it here, or it would script and inspect the old one.
    std::shared_ptr<AdMediationSdkStandIn> sdk;
    std::shared_ptr<SecondAdNetworkStandIn> network;
    std::shared_ptr<ConsentDialogStandIn> consent;
    GameManager* gm = nullptr;
    AdManager* ads = nullptr;

    // What the shows' actions saw, in order.
    std::vector<std::string> calls;

    // Reset clears GameManager::instance, so it has to run before the instance is set below. The
    // clock is held at a fixed UTC time until TearDown releases it.
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        DeviceClock::SetUtcNow(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
        sdk = AdMediationSdkStandIn::Install();
        network = SecondAdNetworkStandIn::Install();
        consent = ConsentDialogStandIn::Install();
        // The game manager's object runs the shows; it needs no start-up of its own here.
        gm = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        GameManager::instance = gm;
        NewManager();
    }
    // A manager as the scene makes it, not yet started.
    void NewManager() {
        // Replaces the pointer only; a manager made earlier stays in the scene. Both keys are
        // eight lower-case hexadecimal digits, the form that Init accepts without logging an
        // error.
        ads = scene().CreateGameObject("AdManager")->AddComponent<AdManager>();
        ads->MediationAndroidAppKey = "a7f3c21e";
        ads->MediationAndroidDemoAppKey = "85460dcd";
    }
    // The SDK hooks and the clock are global, so they are released here; otherwise the next test
    // would find this one's objects.
    void TearDown() override {
        Reset();
        AdMediationSdk::Use(nullptr);
        SecondAdNetwork::Use(nullptr);
        ConsentDialog::Use(nullptr);
        DeviceClock::Reset();
        EngineTest::TearDown();
    }
    // Deleting the preferences also clears the stored consent, the mute setting and the counters.
    // MinValue marks that no cooldown has restarted, which ShowRewarded's success action looks
    // for. The time scale is put back because a request without the internet leaves it at 0.
    static void Reset() {
        AdManager::ResetShowState();
        AdManager::Instance = nullptr;
        GameManager::instance = nullptr;
        GameManager::previousAdWatchTime = DateTime::MinValue;
        UAManager::DeInit();
        PlayerPrefs::DeleteAll();
        AudioCues::Reset();
        Application::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        Time::timeScale = 1;
    }

    // A start with a stored consent answer: the networks start at once.
    void Started() {
        // Both are needed to skip the dialog: a stored answer without the prompted mark still
        // brings the dialog up, as the late "no" in the consent test shows.
        AdManager::EuConsentPrompted(true);
        consent->storedAnswer = true;
        ads->Init();
        Frames(2);
        // Drops the events of the start, so that tests count from zero.
        UAManager::queuedEvents.clear();
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.1 s is 6 frames. The
    // half guards against a product just below a whole number losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Both actions write to calls. Without a completion name the request carries no completion
    // event.
    void ShowRewarded(const char* completion = nullptr) {
        AdManager::ShowRewardedAd(
            "test", completion ? std::optional<std::string>(completion) : std::nullopt,
            [this] {
                // A success adds four entries, not one. The last three record the counter, the
                // queue and the cooldown at the moment of the call, so a test can tell what
                // happened before the action and what only after it.
                calls.push_back("success");
                calls.push_back("counter " + std::to_string(IAPPurchaseButton::VaultAdsWatched()));
                calls.push_back("events " + std::to_string(UAManager::queuedEvents.size()));
                calls.push_back(GameManager::previousAdWatchTime == DateTime::MinValue ? "times not reset" : "times reset");
            },
            [this] { calls.push_back("failure"); });
    }
    int Successes() const { return Count(calls, "success"); }
    int Failures() const { return Count(calls, "failure"); }
};

// ---- Start-up and consent ----

TEST_F(AdManagerTest, TheNetworksStartOnceWithTheConsentAnswerHoweverItComes) {
    struct Case {
        const char* name;
        bool prompted;        // "EuConsentPrompted2" reads 1 at the start
        bool stored;          // the dialog's stored answer
        ConsentDialogStandIn::Reply reply;
        int replyFrames;
        bool editor;
        std::vector<bool> lateAnswers;   // answered by hand after the frames
        bool expectDialog;
        bool expectStarted;
        bool expectConsent;
    };
    using R = ConsentDialogStandIn::Reply;
    // A stored answer or the editor path asks nothing, and without any answer nothing starts. In
    // "answered twice" the second answer changes the consent to no, but the networks still start
    // just once.
    const std::vector<Case> cases = {
        {"stored answer", true, true, R::Never, 1, false, {}, false, true, true},
        {"dialog yes", false, false, R::Yes, 1, false, {}, true, true, true},
        {"dialog no, late", false, true, R::No, 40, false, {}, true, true, false},
        {"never answered", false, false, R::Never, 1, false, {}, true, false, false},
        {"answered twice", false, false, R::Never, 1, false, {true, false}, true, true, false},
        {"editor path", true, false, R::Never, 1, true, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        sdk = AdMediationSdkStandIn::Install();
        consent = ConsentDialogStandIn::Install();
        // Reset has just cleared it, and the manager object itself is still in the scene.
        GameManager::instance = gm;
        AdManager::Instance = nullptr;
        AdManager::editorSeam = c.editor;
        if (c.prompted) AdManager::EuConsentPrompted(true);
        consent->storedAnswer = c.stored;
        consent->reply = c.reply;
        consent->replyFrames = c.replyFrames;

        ads->Init();
        EXPECT_EQ(consent->dialogsShown, c.expectDialog ? 1 : 0);
        if (c.expectDialog) {
            EXPECT_FALSE(sdk->started) << "nothing starts before the answer";
            EXPECT_EQ(MediationHandlers(*sdk), 0u);
        }
        // Longer than the slowest scripted reply of 40 frames, so a dialog that is still open now
        // can only be answered by hand.
        Frames(60);
        for (bool a : c.lateAnswers) consent->AnswerNow(a);

        EXPECT_EQ(sdk->started, c.expectStarted);
        EXPECT_EQ(InitCalls(*sdk), c.expectStarted ? 1 : 0);
        EXPECT_EQ(MediationHandlers(*sdk), c.expectStarted ? 15u : 0u);
        // Without a start there is no key, unit list or consent to compare.
        if (!c.expectStarted) continue;
        EXPECT_EQ(sdk->consent, c.expectConsent);
        EXPECT_EQ(AdManager::EuConsentGiven(), c.expectConsent);
        // The default of -1 tells an answer that was never written apart from a stored no, which
        // reads 0.
        EXPECT_EQ(game::PrefsWrapper::GetInt(game::SavedKeys::EuConsentGiven.key, -1), c.expectConsent ? 1 : 0);
        EXPECT_TRUE(AdManager::EuConsentPrompted()) << "an answer is recorded, so the next start does not ask";
        EXPECT_EQ(sdk->appKey, "a7f3c21e");
        EXPECT_EQ(sdk->units, (std::vector<AdMediationSdk::AdUnit>{AdMediationSdk::AdUnit::Interstitial,
                                                                   AdMediationSdk::AdUnit::RewardedVideo,
                                                                   AdMediationSdk::AdUnit::Banner}));
    }
}

TEST_F(AdManagerTest, TheAppKeysAndUnitsAreTheSceneSettings) {
    ASSERT_EQ(LoadManagerFromShippedScene(scene(), "AdManager"), 0);
    AdManager* shipped = nullptr;
    // The scene now holds two managers, so the one that is not the fixture's own must be the
    // loaded one.
    for (AdManager* a : scene().FindObjectsOfType<AdManager>())
        if (a != ads) shipped = a;
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->MediationAndroidAppKey, "a7f3c21e");
    EXPECT_EQ(shipped->MediationAndroidDemoAppKey, "85460dcd");
    EXPECT_FALSE(shipped->adUnitID_InterstitialsAndroid.empty());
    EXPECT_FALSE(shipped->adUnitID_RewardedVidAndroid.empty());

    struct Case {
        bool demo;
        std::string key;
        bool logsBadKey;
    };
    // The last key has eight characters but also capitals and a hyphen. It is logged once and
    // still passed to the SDK unchanged.
    for (const Case& c : {Case{false, "a7f3c21e", false}, Case{true, "85460dcd", false}, Case{false, "A7F3-21E", true}}) {
        SCOPED_TRACE(c.key);
        AdManager::ResetShowState();
        sdk = AdMediationSdkStandIn::Install();
        AdManager::Instance = shipped;
        AdManager::EuConsentPrompted(true);
        shipped->_UseDemoKey = c.demo;
        // In the demo case the normal key keeps its value, so receiving the demo key proves that
        // the flag made the choice.
        if (!c.demo) shipped->MediationAndroidAppKey = c.key;
        // Created before Init, so that it catches what Init logs.
        LogCapture log;
        shipped->Init();
        EXPECT_EQ(sdk->appKey, c.key);
        EXPECT_EQ(log.Count("is not 8 lower-case hexadecimal digits"), c.logsBadKey ? 1u : 0u);
    }
}

TEST_F(AdManagerTest, InterstitialSlotsAreFilledAtStartAndReplacedByTheNextRequest) {
    // Set before Started, because the slots are filled at the start, one for each unit and in this
    // order.
    ads->adUnitID_InterstitialsAndroid = {"int-a", "int-b"};
    Started();
    ASSERT_EQ(ads->interstitials.size(), 2u);
    EXPECT_EQ(ads->interstitials[0]->UnitId(), "int-a");
    EXPECT_EQ(ads->interstitials[1]->UnitId(), "int-b");
    EXPECT_TRUE(ads->interstitials[0]->IsLoaded());
    EXPECT_TRUE(sdk->interstitialReady) << "the mediation SDK was asked to load one";

    auto first = ads->interstitials[0];
    // No frame runs before the checks, so the slot has to be replaced before the coroutine's first
    // wait.
    ads->StartCoroutine(ads->AdRequestCr());
    EXPECT_NE(ads->interstitials[0], first) << "a loaded advertisement is replaced too";
    EXPECT_EQ(ads->interstitials.size(), 2u);
}

TEST_F(AdManagerTest, TheEndOfARewardedShowLoadsEachRewardedUnitInOrder) {
    ads->adUnitID_RewardedVidAndroid = {"rew-a", "rew-b"};
    network->loadFrames = 0;   // so the adapter is known when it is asked
    Started();
    EXPECT_TRUE(ads->rewardedAds.empty()) << "until the first show has ended, the mediation SDK serves them";
    // Served by the mediation SDK, as the slots are still empty. Its end then requests both units,
    // which queues one "LastAdRequested" event for each.
    ShowRewarded();
    Seconds(1);
    EXPECT_EQ(sdk->rewardedShows, 1);
    std::vector<std::string> mediators;
    for (const auto& e : UAManager::queuedEvents)
        if (e.name == "LastAdRequested") mediators.push_back(e.paramNames[0] + "=" + ParamOf(e));
    EXPECT_EQ(mediators, (std::vector<std::string>{"Mediator=StandInAdapter", "Mediator=StandInAdapter"}));
    ASSERT_EQ(ads->rewardedAds.size(), 2u);
    EXPECT_EQ(ads->rewardedAds[0]->UnitId(), "rew-a");
    EXPECT_EQ(ads->rewardedAds[1]->UnitId(), "rew-b");

    // The next show goes to the lower slot of the second network and empties it alone.
    ShowRewarded();
    // Looked at after one frame, while the show is still running, because the end of a show loads
    // the slots again.
    Frames(1);
    EXPECT_EQ(ads->rewardedAds[0], nullptr);
    EXPECT_NE(ads->rewardedAds[1], nullptr);
    EXPECT_EQ(network->shows, 1);
    // Still 1 from the first show, so the mediation SDK was not asked this time.
    EXPECT_EQ(sdk->rewardedShows, 1);
    Seconds(1);
    EXPECT_EQ(Successes(), 2);
}

// ---- Rewarded shows ----

TEST_F(AdManagerTest, AWatchedAdvertisementRewardsThenSucceedsAfterTheCloseInOrder) {
    UAManager::FirstLaunchTime(DeviceClock::Now());
    Started();
    ShowRewarded("af_ad_lootbox1");
    EXPECT_TRUE(calls.empty());
    Frames(4);   // the show starts on the next frame; its reward comes three frames later
    const auto names = EventNames();
    ASSERT_EQ(Count(names, "af_ad_view"), 1);
    EXPECT_EQ(ParamOf(UAManager::queuedEvents.front()), "2");
    EXPECT_EQ(AudioCues::GetGlobalVolume(), 0) << "the game is silent while it plays";
    Frames(1);   // closed
    EXPECT_TRUE(calls.empty());
    // The two waits of 6 and 12 frames put the first check 0.1 s after the close and the second
    // 0.3 s after it, on either side of the 0.2 s delay.
    Seconds(0.1f);
    EXPECT_TRUE(calls.empty()) << "the actions wait 0.2 s of real time after the close";
    Seconds(0.2f);
    // By the time the success action runs, the counter stands at 1 and all three events are
    // queued, but the cooldown has not restarted. That restart has to come after the action.
    EXPECT_EQ(calls, (std::vector<std::string>{"success", "counter 1", "events 3", "times not reset"}));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"af_ad_view", "gf_rewardedad1_count", "af_ad_lootbox1"}));
    EXPECT_NE(GameManager::previousAdWatchTime, DateTime::MinValue) << "both cooldowns restart after the success";
    Seconds(0.3f);
    EXPECT_EQ(AudioCues::GetGlobalVolume(), 1);
    EXPECT_EQ(Count(EventNames(), "af_ad_lootbox1"), 1) << "the completion event is sent once";
}

TEST_F(AdManagerTest, EveryRewardedEndCallsOneActionOnceAndBringsTheSoundBack) {
    using A = AdShowScript::Answer;
    struct Case {
        const char* name;
        bool secondNetwork;
        AdShowScript script;
        int successes;
        int failures;
        float secondsToEnd;   // real seconds until the action
    };
    // Only a reward followed by a close is a success. A reward followed by a failure counts as a
    // failure, and a second close must not call the action again. A show that falls silent, opened
    // or not, is given up after about a minute, hence the 61 s.
    const std::vector<Case> cases = {
        {"watched", false, AdShowScript::Watched(), 1, 0, 1},
        {"closed early", false, AdShowScript::ClosedEarly(), 0, 1, 1},
        {"fails to show", false, AdShowScript::FailsToShow(), 0, 1, 0.05f},
        {"rewarded, then fails", false, {{{A::Opened, 1}, {A::Rewarded, 2}, {A::Failed, 3}}}, 0, 1, 0.1f},
        {"closed twice", false, {{{A::Opened, 1}, {A::Closed, 2}, {A::Closed, 3}}}, 0, 1, 1},
        {"silent", false, AdShowScript::Silent(), 0, 1, 61},
        {"opened, then silent", false, {{{A::Opened, 1}}}, 0, 1, 61},
        {"second network watched", true, AdShowScript::Watched(), 1, 0, 1},
        {"second network fails to show", true, AdShowScript::FailsToShow(), 0, 1, 0.05f},
        {"second network closed early", true, AdShowScript::ClosedEarly(), 0, 1, 1},
    };
    ads->adUnitID_RewardedVidAndroid = {"rew-a"};
    Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        // One show fills the second network's slot; the case's show then goes to it or past it.
        if (c.secondNetwork) {
            // Lets the show below leave a loaded advertisement in the slot. The case's script is
            // queued only after that, so the filling show cannot use it up.
            network->loadsByDefault = true;
            ShowRewarded();
            Seconds(1);
            ASSERT_TRUE(ads->rewardedAds[0] && ads->rewardedAds[0]->IsLoaded());
            network->nextRewardedShows = {c.script};
        } else {
            // Nothing loads on the second network now, so the slot cannot serve and the case's
            // show goes to the mediation SDK.
            network->loadsByDefault = false;
            ShowRewarded();
            Seconds(1);
            sdk->nextRewardedShows = {c.script};
        }
        // The preparing show has recorded its own result, which must not count for this case.
        calls.clear();
        ShowRewarded();
        Frames(1);
        EXPECT_EQ(AudioCues::GetGlobalVolume(), 0);
        Seconds(c.secondsToEnd);
        EXPECT_EQ(Successes(), c.successes);
        EXPECT_EQ(Failures(), c.failures);
        Seconds(2);   // late answers change nothing
        EXPECT_EQ(Successes(), c.successes);
        EXPECT_EQ(Failures(), c.failures);
        EXPECT_EQ(AudioCues::GetGlobalVolume(), 1) << "the sound is back";
        // A show that still counted as waiting would affect the next case, since this state is
        // static.
        EXPECT_FALSE(AdManager::RewardedShowWaiting());
    }
}

TEST_F(AdManagerTest, AShowRightAfterAnotherStaysSilentUntilItsOwnEnd) {
    Started();
    using A = AdShowScript::Answer;
    // The second show is rewarded only on its 60th frame and closes on the next, so it is still
    // playing when the first one's sound would come back.
    sdk->nextRewardedShows = {AdShowScript::Watched(), {{{A::Opened, 1}, {A::Rewarded, 60}, {A::Closed, 61}}}};
    bool secondDone = false;
    // The first show's success asks for the next at once, before the first one's sound has come back.
    AdManager::ShowRewardedAd("first", std::nullopt,
                              [&] { AdManager::ShowRewardedAd("second", std::nullopt, [&] { secondDone = true; }, nullptr); },
                              nullptr);
    // The first show closes after about 5 frames and its action follows 0.2 s later, so by now the
    // second has been requested and started.
    Seconds(0.4f);
    ASSERT_EQ(sdk->rewardedShows, 2);
    // About 0.8 s in, past the time when the first show would have restored the volume. The second
    // show has to hold that back.
    Seconds(0.4f);
    EXPECT_EQ(AudioCues::GetGlobalVolume(), 0) << "the second advertisement still plays";
    Seconds(1.5f);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(AudioCues::GetGlobalVolume(), 1);
}

TEST_F(AdManagerTest, APlayerWhoMutedTheGameKeepsItsVolumeThroughEveryShow) {
    game::PrefsWrapper::SetInt(game::SavedKeys::GameMuted.key, 1);
    // Half volume differs from both the 0 and the 1 that shows set for other players, so a write
    // of either value would be noticed.
    AudioCues::SetGlobalVolume(0.5f);
    Started();
    for (AdShowScript script : {AdShowScript::Watched(), AdShowScript::FailsToShow(), AdShowScript::Silent()}) {
        sdk->nextRewardedShows = {script};
        ShowRewarded();
        // Long enough for the silent script, which ends only by the time limit.
        Seconds(62);
        EXPECT_FLOAT_EQ(AudioCues::GetGlobalVolume(), 0.5f);
    }
    sdk->nextInterstitialShows = {AdShowScript::ClosedEarly()};
    AdManager::ShowInterstitialAd(nullptr, nullptr);
    Seconds(1);
    EXPECT_FLOAT_EQ(AudioCues::GetGlobalVolume(), 0.5f);
}

TEST_F(AdManagerTest, ALaterShowWithoutAFailureActionDoesNotCallTheEarlierOne) {
    Started();
    ShowRewarded();   // the revive, watched
    Seconds(1);
    ASSERT_EQ(Successes(), 1);
    sdk->nextRewardedShows = {AdShowScript::ClosedEarly()};
    AdManager::ShowRewardedAd("havlok_freecash", std::string("af_ad_lootbox3"), [this] { calls.push_back("cash"); },
                              nullptr);
    Seconds(1);
    // The four entries come from the first show's success. A call of "cash", or of the first
    // show's failure action, would make a fifth.
    EXPECT_EQ(calls.size(), 4u) << "no failure action and no success";
    EXPECT_EQ(Failures(), 0);
}

TEST_F(AdManagerTest, WithoutTheInternetARewardedRequestCallsNoActionAndMutesNothing) {
    Started();
    Application::internetReachability = NetworkReachability::NotReachable;
    ShowRewarded();
    // Game time stops within the call itself, before any frame has run. The two seconds that
    // follow show that no action comes late either.
    EXPECT_EQ(Time::timeScale, 0);
    Seconds(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(sdk->rewardedShows, 0);
    EXPECT_EQ(AudioCues::GetGlobalVolume(), 1);
}

TEST_F(AdManagerTest, TheEditorGrantsWithoutAnAdvertisementOnlyThroughItsTestSeam) {
    Started();
    AdManager::editorSeam = true;
    ShowRewarded();
    // The action runs inside the call and the vault counter still goes up, although no SDK was
    // asked to show anything.
    EXPECT_EQ(Successes(), 1) << "at once";
    EXPECT_EQ(IAPPurchaseButton::VaultAdsWatched(), 1);
    EXPECT_EQ(sdk->rewardedShows, 0);
    AdManager::editorSeam = false;
    // Loading the shipped scene must leave the seam off, as it would otherwise hand out rewards
    // without a show.
    ASSERT_EQ(LoadManagerFromShippedScene(scene(), "AdManager"), 0);
    EXPECT_FALSE(AdManager::editorSeam) << "no scene value turns it on";
}

// ---- Interstitials ----

TEST_F(AdManagerTest, InterstitialEndsCallTheirActionOnceAndBringTheSoundBack) {
    struct Case {
        const char* name;
        bool loads;               // whether the mediation SDK loads interstitials
        bool secondNetwork;       // a loaded second-network interstitial serves the show
        AdShowScript script;
        int successes;
        int failures;
        int attempts;             // counted show attempts
    };
    // Unlike a rewarded show, an interstitial needs no reward, so the ClosedEarly script is a
    // success here. With loading switched off no show takes place: four attempts are counted and
    // the failure action is called once.
    const std::vector<Case> cases = {
        {"closed", true, false, AdShowScript::ClosedEarly(), 1, 0, 1},
        {"fails four times", false, false, AdShowScript::ClosedEarly(), 0, 1, 4},
        {"silent", true, false, AdShowScript::Silent(), 0, 1, 1},
        {"second network closed", true, true, AdShowScript::ClosedEarly(), 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a clean state, new SDK objects and a new manager, since the slots are
        // filled from the unit list at the start. The game manager's instance has to be put back
        // after the reset.
        Reset();
        sdk = AdMediationSdkStandIn::Install();
        network = SecondAdNetworkStandIn::Install();
        GameManager::instance = gm;
        AdManager::Instance = nullptr;
        UAManager::FirstLaunchTime(DeviceClock::Now());
        NewManager();
        ads->adUnitID_InterstitialsAndroid = c.secondNetwork ? std::vector<std::string>{"int-a"} : std::vector<std::string>{};
        sdk->interstitialLoads = c.loads;
        // Both networks get the script, because the case decides which of them serves the show.
        sdk->nextInterstitialShows = {c.script};
        network->nextInterstitialShows = {c.script};
        Started();
        // Counted after the start, which asks for loads of its own, so that the comparison at the
        // end sees only what the show added.
        const int loadsBefore = [&] {
            int n = 0;
            for (const auto& call : sdk->calls) n += call.kind == AdMediationSdkStandIn::Call::Kind::LoadInterstitial;
            return n;
        }();

        int successes = 0, failures = 0;
        AdManager::ShowInterstitialAd([&] { ++successes; }, [&] { ++failures; });
        Frames(1);
        EXPECT_EQ(AudioCues::GetGlobalVolume(), 0);
        // Outlasts the time limit that ends the silent case; the other cases are long over by
        // then.
        Seconds(62);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(UAManager::InterstitialsWatched(), c.attempts);
        EXPECT_EQ(AudioCues::GetGlobalVolume(), 1);
        // The retry count has to be back at 0 even after four failed attempts, or the next show
        // would start with fewer tries.
        EXPECT_EQ(AdManager::tryAgainCount, 0);
        const auto names = EventNames();
        // The view event belongs to a closed show. Failed attempts raise the watched counter but
        // queue no view.
        EXPECT_EQ(Count(names, "af_ad_view"), c.successes);
        if (c.successes) {
            int loads = 0;
            for (const auto& call : sdk->calls) loads += call.kind == AdMediationSdkStandIn::Call::Kind::LoadInterstitial;
            EXPECT_EQ(loads, loadsBefore + 1) << "the next interstitial is loaded after a close";
        }
    }
}

}  // namespace
