#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/AdvertisingIdentifierStandIn.h"
#include "engine/AnalyticsSdkStandIn.h"
#include "engine/AttributionSdkStandIn.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "foundation/EnumInfo.h"
#include "foundation/PlayTimeTracker.h"
#include "run/ChapterManager.h"
#include "services/UAManager.h"
#include "ui/PanelID.h"

using namespace engine;
using game::PanelID;
using game::UAManager;
namespace fs = std::filesystem;

namespace {

// Other kinds, such as float, give "?", so a comparison fails with a readable value instead of
// throwing from std::get.
std::string Text(const AnalyticsValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    return "?";
}

class UAManagerTest : public EngineTest {
protected:
    std::shared_ptr<AnalyticsSdkStandIn> sdk;
    std::shared_ptr<AdvertisingIdentifierStandIn> adId;
    std::shared_ptr<AttributionSdkStandIn> attribution;
    std::vector<fs::path> temps;

    void SetUp() override {
        EngineTest::SetUp();
        UAManager::DeInit();
        PlayerPrefs::DeleteAll();
        PersistentData::SetRoot({});
        Resources::SetRoot(HAVLOK_DATA_DIR);
        // First-launch times and the one-day window are measured from this fixed moment, so the
        // tests do not depend on the real date.
        DeviceClock::SetUtcNow(DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc));
        sdk = AnalyticsSdkStandIn::Install();
        adId = AdvertisingIdentifierStandIn::Install();
        attribution = AttributionSdkStandIn::Install();
    }
    void TearDown() override {
        // StandAt sets this by hand. If it stayed, Create would find it set and skip placing the
        // next test at the first level.
        game::ChapterManager::instance.reset();
        UAManager::DeInit();
        PlayerPrefs::DeleteAll();
        PersistentData::SetRoot({});
        Resources::SetRoot(HAVLOK_DATA_DIR);
        DeviceClock::Reset();
        EngineTest::TearDown();
        // Runs last, when no root points into these folders any more. The list is not emptied, so
        // a test that calls TearDown itself has some paths removed twice; remove_all on a missing
        // path is not an error.
        for (auto& t : temps) fs::remove_all(t);
    }
    // Where the save stands, as the chapters read it before the facade starts.
    void StandAt(int chapter, int level) {
        auto* chapters = scene().CreateGameObject("ChapterManager")->AddComponent<game::ChapterManager>();
        chapters->currentChapterIndex = chapter;
        chapters->currentSafeHouseIndex = level;
        game::ChapterManager::instance = chapters;
    }
    UAManager* Create() {
        // Without an earlier StandAt the save stands at chapter 0, level 0, which the manager
        // treats as a new player.
        if (!game::ChapterManager::instance) StandAt(0, 0);
        auto* m = scene().CreateGameObject("UAManager")->AddComponent<UAManager>();
        m->Init();
        return m;
    }
    // A manager whose SDK has started before the test goes on.
    UAManager* Started() {
        // The identifier is answered inside Init, so the SDK is already running when Create
        // returns and no frames are needed.
        adId->timing = AdvertisingIdentifierStandIn::Timing::AtOnce;
        auto* m = Create();
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT.
        EXPECT_TRUE(UAManager::Initialised);
        // Drops the start event and anything flushed from the queue, so tests can count their own
        // events from zero.
        sdk->events.Clear();
        return m;
    }
};

TEST_F(UAManagerTest, EventsSentBeforeTheStartGoOutInOrderThenTheStartEvent) {
    adId->delayFrames = 3;
    // Sent before any manager exists: the queue is static and must accept events this early.
    UAManager::SendAnalyticsEvent("First_Interaction");
    Create();
    UAManager::SendAnalyticsEvent("Level_Start", {"Chapter_Index", "Level_Index"}, {0, 2});
    UAManager::SendAnalyticsEvent("AttributeUpgraded", "Type", std::string("Damage"));
    // One frame short of the three-frame delay, so nothing may have left the queue yet.
    Frames(2);
    EXPECT_FALSE(sdk->IsStarted());
    EXPECT_TRUE(sdk->events.Empty());
    EXPECT_EQ(UAManager::queuedEvents.size(), 3u);

    Frames(1);
    ASSERT_TRUE(sdk->IsStarted());
    // The queue is flushed before the start event is sent, and in the order of sending.
    EXPECT_EQ(sdk->EventNames(), (std::vector<std::string>{"First_Interaction", "Level_Start", "AttributeUpgraded",
                                                           UAManager::AnalyticsStartEvent}));
    const auto& levelStart = sdk->events[1].parameters;
    ASSERT_EQ(levelStart.size(), 2u);
    // Names and values arrive as two parallel lists and are paired by position, so Level_Index
    // must carry 2, the second value.
    EXPECT_EQ(levelStart[0].first, "Chapter_Index");
    EXPECT_EQ(levelStart[1].first, "Level_Index");
    EXPECT_EQ(std::get<int>(levelStart[1].second), 2);
    EXPECT_TRUE(UAManager::queuedEvents.empty());

    UAManager::SendAnalyticsEvent("Level_Fail");
    EXPECT_EQ(sdk->events.Back().name, "Level_Fail");   // at once now
}

TEST_F(UAManagerTest, TheSdkStartsWithTheIdentifierOnlyWhenItMayIdentifyThePlayer) {
    using Timing = AdvertisingIdentifierStandIn::Timing;
    const std::string id = "5f0c6a52-8e1d-4b7a-9c3e-2d4f6b8a0e17";
    struct Case {
        const char* what;
        std::function<void(AdvertisingIdentifierStandIn&)> setup;
        // Counted exactly: the SDK must still be stopped one frame earlier. For 300 that means not
        // started after 299 frames and started after one more.
        int framesBeforeStart;   // 0 = inside Init
        bool withUserId;
        const char* logged;      // a line the outcome logs
    };
    const std::vector<Case> cases = {
        {"at once", [](auto& s) { s.timing = Timing::AtOnce; }, 0, true, "Recieved Advertising ID"},
        {"later", [](auto& s) { s.delayFrames = 4; }, 4, true, "Recieved Advertising ID"},
        {"error", [](auto& s) { s.AnswerWithError("identifier service unavailable"); }, 1, false,
         "identifier service unavailable"},
        {"zeros", [](auto& s) { s.AnswerWithZeros(); }, 1, false, "all zeros"},
        {"tracking limited", [](auto& s) { s.AnswerTrackingLimited(); }, 1, false, "tracking limited"},
        {"not available", [](auto& s) { s.canRequest = false; }, 0, false, "cannot be requested"},
        // The default wait is 5 s of real time at 60 frames a second.
        {"never", [](auto& s) { s.timing = Timing::Never; }, 300, false, "No advertising identifier after 5 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        adId->identifier = id;
        c.setup(*adId);
        LogCapture log;
        Create();
        if (c.framesBeforeStart > 0) {
            Frames(c.framesBeforeStart - 1);
            EXPECT_FALSE(sdk->IsStarted());
            Frames(1);
        }
        // With 0 frames this runs straight after Create and proves the start happened inside Init.
        // In every case the SDK is started once, with or without an identifier.
        ASSERT_EQ(sdk->starts.Size(), 1u);
        EXPECT_EQ(sdk->starts[0].userId.has_value(), c.withUserId);
        if (c.withUserId) {
            EXPECT_EQ(*sdk->starts[0].userId, id);
        }
        EXPECT_EQ(sdk->starts[0].configuration.environment, AnalyticsConfiguration::LiveEnvironment);
        EXPECT_EQ(sdk->EventNames().back(), UAManager::AnalyticsStartEvent);
        EXPECT_TRUE(log.Contains(c.logged));
        Frames(2);   // the new session's log line too
        EXPECT_EQ(sdk->sessionsOpened, 1);
        // The identifier may go to the SDK but must never appear in the log, not even in the line
        // that reports its arrival.
        for (const auto& line : log.Messages()) EXPECT_EQ(line.find(id), std::string::npos) << line;
    }
}

TEST_F(UAManagerTest, ALaterCopyRemovesItselfAndDoesNothingElse) {
    UAManager* first = Create();
    UAManager* second = Create();
    EXPECT_EQ(UAManager::instance.get(), first);
    // Still one request and one connect after two Init calls: the copy must notice the existing
    // instance before it touches any SDK.
    EXPECT_EQ(adId->requests, 1);
    EXPECT_EQ(attribution->connects, 1);
    Ref<UAManager> secondRef(second);
    // The copy is still there when Create returns and is gone after the next frame.
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(sdk->starts.Size(), 1u);
    auto names = sdk->EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), UAManager::AnalyticsStartEvent), 1);
}

TEST_F(UAManagerTest, SessionTimeEventsAppendThePlayTimeInMinutes) {
    Started();
    PlayerPrefs::SetString("StoredGlobalPlayTime", "90");
    // The stored total is 90 seconds and the running session adds 30, so 120 / 60 gives the 2.0
    // minutes expected below.
    game::PlayTimeTracker::sessionStart = DeviceClock::Now() - TimeSpan::FromSeconds(30);

    UAManager::SendGameAnalyticEventWithSessionTime("af_level", "af_level_achieved", std::string("5"));
    UAManager::SendGameAnalyticEventWithSessionTime("First_Interaction");
    ASSERT_EQ(sdk->events.Size(), 2u);
    const auto& p = sdk->events[0].parameters;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, "af_level_achieved");
    EXPECT_EQ(std::get<std::string>(p[0].second), "5");
    EXPECT_EQ(p[1].first, "Total_Playtime");
    EXPECT_FLOAT_EQ(std::get<float>(p[1].second), 2.0f);
    // An event sent without parameters of its own still gets the play time, as its single
    // parameter.
    ASSERT_EQ(sdk->events[1].parameters.size(), 1u);
    EXPECT_EQ(sdk->events[1].parameters[0].first, "Total_Playtime");
}

TEST_F(UAManagerTest, FirstDayAdCountersSendTheirMilestonesOnly) {
    // Both counters follow the same rules, so one body checks them through pointers to the static
    // functions.
    struct Case {
        void (*count)();
        int (*watched)();
        const char* prefix;
    };
    for (Case c : {Case{&UAManager::CheckForAndSendInterstitialEvent, &UAManager::InterstitialsWatched,
                        "gf_interstitialads"},
                   Case{&UAManager::CheckForAndSendRewardedAdEvent, &UAManager::RewardedAdsWatched, "gf_rewardedad"}}) {
        SCOPED_TRACE(c.prefix);
        TearDown();
        SetUp();
        Started();   // a fresh save: the first launch is now
        for (int i = 0; i < 8; ++i) c.count();
        auto name = [&](int n) { return std::string(c.prefix) + std::to_string(n) + "_count"; };
        // Eight ads are counted but four are reported: 1, 3, 5 and 7 send an event named after the
        // number, while 2, 4, 6 and 8 just raise the counter.
        EXPECT_EQ(sdk->EventNames(), (std::vector<std::string>{name(1), name(3), name(5), name(7)}));
        EXPECT_EQ(c.watched(), 8);

        // A full 24 hours after the first launch is already outside the window. The ninth ad is
        // neither reported nor counted, so the counter stays at 8.
        DeviceClock::Advance(TimeSpan::FromHours(24));
        c.count();
        EXPECT_EQ(c.watched(), 8);
        EXPECT_EQ(sdk->events.Size(), 4u);
    }
}

TEST_F(UAManagerTest, OnlyASaveAtTheFirstLevelGetsAFirstLaunchTime) {
    struct Case {
        int chapter, level;
        bool fresh;
    };
    for (Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{1, 0, false}, Case{1, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.level));
        TearDown();
        SetUp();
        // Must come before Started, since Create places the save at the first level when no
        // position is set.
        StandAt(c.chapter, c.level);
        // Written after SetUp, which deletes all preferences. The saved 2 shows that counting
        // continues from the stored number: 3 for a fresh save, and an untouched 2 for the others.
        PlayerPrefs::SetInt("UA_InterstitialsWatched", 2);
        Started();
        EXPECT_EQ(UAManager::FirstLaunchTime().has_value(), c.fresh);
        UAManager::CheckForAndSendInterstitialEvent();
        EXPECT_EQ(UAManager::InterstitialsWatched(), c.fresh ? 3 : 2) << "an older save keeps its counters";
    }
}

TEST_F(UAManagerTest, WithoutAUsableFirstLaunchTimeNothingIsCounted) {
    Started();
    for (const char* saved : {"", "13/45/2026 99:00:00"}) {
        SCOPED_TRACE(saved);
        // Overwrites the valid time Started has just saved. The second text cannot be a date
        // whichever of day and month comes first, and it must be taken as no time at all without
        // throwing.
        PlayerPrefs::SetString("UA_FirstLaunchTime", saved);
        UAManager::CheckForAndSendInterstitialEvent();
        UAManager::CheckForAndSendRewardedAdEvent();
        EXPECT_EQ(UAManager::InterstitialsWatched(), 0);
        EXPECT_EQ(UAManager::RewardedAdsWatched(), 0);
    }
    EXPECT_TRUE(sdk->events.Empty());
}

TEST_F(UAManagerTest, HavlokMilestonesSendOneEventEach) {
    Started();
    // Of these counts 3 and 35 send an event. The neighbours 4 and 36 stay silent, so a milestone
    // already passed is not reported again.
    for (int n : {1, 3, 4, 35, 36}) UAManager::CheckForAndSendHavlokCompleteEvent(n);
    EXPECT_EQ(sdk->EventNames(), (std::vector<std::string>{"af_havlok3_count", "af_havlok35_count"}));
}

TEST_F(UAManagerTest, ScreenVisitsAreSentByPanelNameExceptForOverlays) {
    Started();
    const std::vector<PanelID> silent = {PanelID::HUD,       PanelID::MainMenu, PanelID::Currency, PanelID::Popups,
                                         PanelID::Pause,     PanelID::AchUnlock, PanelID::Distance, PanelID::Loading,
                                         PanelID::Splash,    PanelID::Continue, PanelID::Navigation,
                                         PanelID::ForceSelect};
    std::vector<std::string> expected;
    // Walks every panel and builds the expected names in the same order, so the two lists can be
    // compared index by index below.
    for (PanelID p : game::EnumValues<PanelID>()) {
        UAManager::SendScreenVisitEvent(p);
        if (std::find(silent.begin(), silent.end(), p) == silent.end()) expected.push_back(game::EnumName(p));
    }
    ASSERT_EQ(sdk->events.Size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sdk->events[i].name, "Screen_Visit");
        ASSERT_EQ(sdk->events[i].parameters.size(), 1u);
        EXPECT_EQ(sdk->events[i].parameters[0].first, "Panel_Name");
        EXPECT_EQ(Text(sdk->events[i].parameters[0].second), expected[i]);
    }
    // Pins the number of reported panels. A newly added PanelID changes it and fails here until it
    // is decided whether that panel is an overlay.
    EXPECT_EQ(expected.size(), 28u);
}

TEST_F(UAManagerTest, DeathMilestonesGoToTheAttributionSdkAndTheCountStopsAt102) {
    Started();
    // The counter is kept across calls, so this loop ends on the tenth death and the next one
    // carries on from eleven.
    for (int i = 1; i <= 10; ++i) UAManager::DeathMilstones();
    EXPECT_EQ(std::vector<std::string>(attribution->events.begin(), attribution->events.end()), (std::vector<std::string>{"Death_10"}));
    for (int i = 11; i <= 120; ++i) UAManager::DeathMilstones();
    EXPECT_EQ(std::vector<std::string>(attribution->events.begin(), attribution->events.end()), (std::vector<std::string>{"Death_10", "Death_100"}));
    // 120 deaths were reported but the saved count stands at 102, past the last milestone, so it
    // cannot reach 100 a second time.
    EXPECT_EQ(PlayerPrefs::GetInt("af_dies", 0), 102);
    EXPECT_TRUE(sdk->events.Empty());   // not through the analytics SDK
}

TEST_F(UAManagerTest, ResumingReconnectsTheAttributionSdk) {
    // Set before Create, so Init asks for an instance, gets none and has nothing to connect.
    attribution->available = false;
    Create();
    EXPECT_EQ(attribution->connects, 0);
    attribution->available = true;
    scene().SendApplicationPause(true);
    // The single request is the one from Init; going into the background asks for nothing.
    EXPECT_EQ(attribution->instanceRequests, 1);
    scene().SendApplicationPause(false);   // no instance yet: asks for one
    scene().SendApplicationPause(false);   // reconnects the one it has
    EXPECT_EQ(attribution->instanceRequests, 2);
    // The first resume obtains an instance and connects it, the second connects the same one
    // again: two connects, but just one request beyond that of Init.
    EXPECT_EQ(attribution->connects, 2);
    EXPECT_EQ(attribution->lastApiKey, UAManager::instance->attributionApiKey);
}

TEST_F(UAManagerTest, AConfigurationThatDoesNotReadCountsAsMissing) {
    struct Case {
        const char* what;
        const char* xml;   // null: no file
        const char* liveKey;
    };
    // One unreadable field rejects the whole file, so the valid key k beside a bad number is not
    // used. In the good case the spaces around the key are trimmed and the entity is decoded,
    // giving "live&1".
    const std::vector<Case> cases = {
        {"missing", nullptr, ""},
        {"not well-formed", "<configuration><liveKey>k</configuration>", ""},
        {"another root", "<settings><liveKey>k</liveKey></settings>", ""},
        {"bad number", "<configuration><liveKey>k</liveKey><environment>one</environment></configuration>", ""},
        {"good", "<?xml version=\"1.0\"?><configuration a=\"1\"><liveKey> live&amp;1 </liveKey></configuration>",
         "live&1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        fs::path data = TempFolder("uadata");
        temps.push_back(data);
        fs::create_directories(data / "Resources" / "Analytics");
        if (c.xml) std::ofstream(data / "Resources" / "Analytics" / "AnalyticsConfiguration.xml") << c.xml;
        // Comes after SetUp, which points the root at the shipped data, and before Started, which
        // reads the configuration.
        Resources::SetRoot(data);
        LogCapture log;
        UAManager::SendAnalyticsEvent("Queued");
        Started();
        ASSERT_EQ(sdk->starts.Size(), 1u);
        EXPECT_EQ(sdk->starts[0].configuration.liveKey, c.liveKey);
        EXPECT_EQ(sdk->starts[0].configuration.ActiveKey(), c.liveKey);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "using the default configuration"), c.liveKey[0] == '\0');
        // The queued event must go out even when the configuration was unusable. The queue is
        // checked because Started has already cleared the recorded events.
        EXPECT_TRUE(UAManager::queuedEvents.empty());
    }
}

TEST_F(UAManagerTest, SentEventsAreWrittenToTheSaveFolderOneLineEach) {
    fs::path save = TempFolder("uasave");
    temps.push_back(save);
    // Set before the first event, so that both the queued event and the start event end up in this
    // folder.
    PersistentData::SetRoot(save);
    UAManager::SendAnalyticsEvent("Buy_Costume", {"Cash", "Costume"}, {1500, std::string("Biker:3")});
    Started();
    std::ifstream in(save / "analytics.jsonl");
    // ordered_json keeps the members in file order, where the plain json type would sort them by
    // name. The dump below therefore shows the order in which they were written.
    std::vector<nlohmann::ordered_json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Buy_Costume");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"Cash":1500,"Costume":"Biker:3"})");
    EXPECT_EQ(lines[1]["name"], UAManager::AnalyticsStartEvent);
}

}  // namespace
