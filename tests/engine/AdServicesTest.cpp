#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AdMediationSdkStandIn.h"
#include "engine/ConsentDialogStandIn.h"
#include "engine/RecordRing.h"
#include "engine/SecondAdNetworkStandIn.h"
#include "engine/ServiceQueue.h"

using namespace engine;

namespace {

class AdServicesTest : public EngineTest {
protected:
    // The services are static and outlive a test, so each gets null here, before the base fixture
    // takes its own state down.
    void TearDown() override {
        AdMediationSdk::Use(nullptr);
        SecondAdNetwork::Use(nullptr);
        ConsentDialog::Use(nullptr);
        EngineTest::TearDown();
    }

    // "event@frame" for each event, frames counted from the call under test.
    std::vector<std::string> events;
    // A test that sets this back to 0 restarts the numbering for the next call; entries already
    // noted keep their old numbers.
    int frame = 0;
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(frame)); }
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so an event raised in the first frame after a call
            // reads "@1", not "@0".
            ++frame;
            scene().RunFrame(1.0f / 60);
        }
    }
};

TEST(RecordRing, KeepsTheLastRecordsOldestFirstAndCountsEveryPush) {
    RecordRing<int, 3> ring;
    EXPECT_TRUE(ring.Empty());
    // Five pushes into three slots: 1 and 2 are overwritten, leaving 3, 4, 5, while Total still
    // counts all five.
    for (int i = 1; i <= 5; ++i) ring.Push(i);
    EXPECT_EQ(ring.Size(), 3u);
    EXPECT_EQ(ring.Total(), 5u);
    std::vector<int> held(ring.begin(), ring.end());
    EXPECT_EQ(held, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ring.Back(), 5);
    ring.Clear();
    EXPECT_EQ(ring.Size(), 0u);
    // After a clear, index 0 must be the first new record, wherever the earlier pushes had left
    // the write position.
    ring.Push(7);
    EXPECT_EQ(ring[0], 7);
}

TEST_F(AdServicesTest, MediationShowsAnswerByTheirScriptsOnLaterFrames) {
    auto sdk = AdMediationSdkStandIn::Install();
    sdk->RewardedVideoOpened += [this] { Note("opened"); };
    sdk->RewardedVideoRewarded += [this](const AdMediationSdk::Placement&) { Note("rewarded"); };
    sdk->RewardedVideoClosed += [this] { Note("closed"); };
    sdk->RewardedVideoShowFailed += [this](const AdMediationSdk::Error& e) { Note("failed " + std::to_string(e.code)); };

    struct Case {
        const char* name;
        bool start;
        std::vector<AdShowScript> queued;
        std::vector<std::string> expected;
    };
    // Two answers share frame 2 and the reward follows the close. The expected list keeps them in
    // script order, so code that assumes opened, rewarded, closed can be tried against other
    // orders.
    const AdShowScript outOfOrder{{{AdShowScript::Answer::Closed, 2}, {AdShowScript::Answer::Rewarded, 2},
                                   {AdShowScript::Answer::Opened, 5}}};
    const std::vector<Case> cases = {
        {"not started", false, {}, {"failed 510@1"}},
        {"watched", true, {}, {"opened@1", "rewarded@3", "closed@4"}},
        {"queued script first", true, {AdShowScript::ClosedEarly()}, {"opened@1", "closed@3"}},
        {"any order, one frame", true, {outOfOrder}, {"closed@2", "rewarded@2", "opened@5"}},
        {"fails", true, {AdShowScript::FailsToShow()}, {"failed 520@1"}},
        {"silent", true, {AdShowScript::Silent()}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->started = false;
        if (c.start) sdk->Init("a7f3c21e", {AdMediationSdk::AdUnit::RewardedVideo});
        sdk->nextRewardedShows.assign(c.queued.begin(), c.queued.end());
        events.clear();
        frame = 0;
        sdk->ShowRewardedVideo();
        EXPECT_TRUE(events.empty()) << "nothing answers inside the call";
        // The latest scripted answer comes on frame 5, so eight frames let every show finish
        // before the next case and give the silent one time to prove it stays silent.
        Run(8);
        EXPECT_EQ(events, c.expected);
    }
    // Every call counts as a show, including the one refused before the start and the one that
    // never answers.
    EXPECT_EQ(sdk->rewardedShows, 6);
    EXPECT_EQ(sdk->calls.Back().kind, AdMediationSdkStandIn::Call::Kind::ShowRewardedVideo);
}

// The frame counter runs on through this whole test. Requests made after frames 0, 2, 4 and 10 are
// answered one frame later, at 1, 3, 5 and 11; the show made after frame 6 closes at 9.
TEST_F(AdServicesTest, MediationInterstitialShowsOnlyOnceLoaded) {
    auto sdk = AdMediationSdkStandIn::Install();
    sdk->InterstitialReady += [this] { Note("ready"); };
    sdk->InterstitialLoadFailed += [this](const AdMediationSdk::Error& e) { Note("load failed " + std::to_string(e.code)); };
    sdk->InterstitialClosed += [this] { Note("closed"); };
    sdk->InterstitialShowFailed += [this](const AdMediationSdk::Error& e) { Note("failed " + std::to_string(e.code)); };

    sdk->LoadInterstitial();   // before the start
    Run(2);
    sdk->Init("a7f3c21e", {AdMediationSdk::AdUnit::Interstitial});
    sdk->ShowInterstitial();   // nothing loaded
    Run(2);
    sdk->LoadInterstitial();
    Run(2);
    EXPECT_TRUE(sdk->IsInterstitialReady());
    sdk->ShowInterstitial();
    // The loaded ad is used up inside the show call, not when it closes, so another show needs a
    // new load.
    EXPECT_FALSE(sdk->IsInterstitialReady());
    Run(4);
    sdk->interstitialLoads = false;
    sdk->LoadInterstitial();
    Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"load failed 510@1", "failed 509@3", "ready@5", "closed@9",
                                                "load failed 509@11"}));
}

TEST_F(AdServicesTest, SecondNetworkLoadsPerUnitAndShowsALoadedAdvertisementOnce) {
    auto net = SecondAdNetworkStandIn::Install();
    // Only this unit is told to fail; "good" has no entry and loads by default.
    net->unitLoads["bad"] = false;
    auto good = net->CreateRewarded("good");
    auto bad = net->CreateRewarded("bad");
    good->OnAdLoaded += [this] { Note("good loaded"); };
    bad->OnAdFailedToLoad += [this](const std::string&) { Note("bad failed"); };
    good->OnAdOpening += [this] { Note("opening"); };
    good->OnUserEarnedReward += [this](const SecondAdNetwork::Reward& r) { Note("reward " + r.type); };
    good->OnAdClosed += [this] { Note("closed"); };

    good->LoadAd(net->BuildDefaultRequest());
    bad->LoadAd(net->BuildDefaultRequest());
    // The adapter name is known only once the load has finished, so it is still empty right after
    // the request.
    EXPECT_EQ(good->MediationAdapterClassName(), "");
    Run(1);
    EXPECT_TRUE(good->IsLoaded());
    EXPECT_FALSE(bad->IsLoaded());
    EXPECT_EQ(good->MediationAdapterClassName(), "StandInAdapter");

    frame = 0;
    good->Show();
    EXPECT_FALSE(good->IsLoaded());
    good->Show();   // shown already: nothing more
    bad->Show();
    // This drops the test's only pointer to the ad, yet the reward and the close must still reach
    // the handlers.
    good.reset();   // the caller lets go; the show goes on
    Run(5);
    EXPECT_EQ(events, (std::vector<std::string>{"good loaded@1", "bad failed@1", "opening@1", "reward coins@3",
                                                "closed@4"}));
    EXPECT_EQ(net->shows, 1);
    // A finished show leaves no work queued that could run into a later test.
    EXPECT_EQ(ServiceQueue::Pending(), 0u);
}

TEST_F(AdServicesTest, SecondNetworkLoadsInsideTheCallWithNoDelayAndStartsLater) {
    auto net = SecondAdNetworkStandIn::Install();
    // With no delay the load finishes inside LoadAd, so a caller must have its handlers attached
    // first. Initialize still answers a frame later.
    net->loadFrames = 0;
    auto ad = net->CreateInterstitial("i1");
    ad->LoadAd({});
    EXPECT_TRUE(ad->IsLoaded());
    bool done = false;
    net->Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(net->initialized);
}

TEST_F(AdServicesTest, ConsentDialogAnswersYesNoLateOrNever) {
    struct Case {
        const char* name;
        ConsentDialogStandIn::Reply reply;
        int frames;
        std::vector<bool> expected;
    };
    const std::vector<Case> cases = {
        {"yes", ConsentDialogStandIn::Reply::Yes, 1, {true}},
        {"no, late", ConsentDialogStandIn::Reply::No, 30, {false}},
        {"never", ConsentDialogStandIn::Reply::Never, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = ConsentDialogStandIn::Install();
        dialog->reply = c.reply;
        dialog->replyFrames = c.frames;
        std::vector<bool> answers;
        dialog->Answered += [&](bool agreed) { answers.push_back(agreed); };
        dialog->Initialise();
        dialog->ShowDialog("ConsentBridge");
        // Stops one frame short of the reply: the late "no" gets 29 frames here and answers on the
        // 30th, while a one-frame reply gets none.
        Run(c.frames - 1);
        EXPECT_TRUE(answers.empty());
        Run(40);
        EXPECT_EQ(answers, c.expected);
        // The "never" case expects no answers, so there is no last one to compare with the stored
        // value.
        if (!c.expected.empty()) {
            EXPECT_EQ(dialog->StoredAnswer(), c.expected.back());
        }
        // Index 0 holds the Initialise call, so the dialog's own record comes second.
        EXPECT_EQ(dialog->calls[1].callbackObjectName, "ConsentBridge");
    }
    auto dialog = ConsentDialogStandIn::Install();
    dialog->reply = ConsentDialogStandIn::Reply::Never;
    int answers = 0;
    dialog->Answered += [&](bool) { ++answers; };
    dialog->ShowDialog("ConsentBridge");
    // With replies set to Never, these direct answers are the only source of events. Each is
    // raised at once, without a frame, and the later one replaces the stored answer.
    dialog->AnswerNow(true);
    dialog->AnswerNow(false);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(dialog->StoredAnswer());
}

}  // namespace
