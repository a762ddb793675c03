/*
 * Checks small device-related helpers by setting the simulated clock, device info and haptics
 * service and reading back what the helpers did to them. Most of that state is static, so the
 * fixture sets it to known values both before and after a test. Time moves when a test advances
 * the clock, which makes play-time sums exact. The later tests cover scene requests, log filtering
 * and two components that act when their object is switched on.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/DeviceInfo.h"
#include "engine/HapticsDevice.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "foundation/DebugLogging.h"
#include "foundation/DisableInFinal.h"
#include "foundation/Extensions.h"
#include "foundation/Haptics.h"
#include "run/GameManager.h"
#include "foundation/LowEndDevice.h"
#include "engine/SceneManager.h"
#include "foundation/PlayTimeTracker.h"
#include "foundation/SceneLoader.h"
#include "foundation/StraightLine.h"

using engine::DateTime;
using engine::DeviceClock;
using engine::TimeSpan;
using game::Haptics;
using game::HapticTypes;
using game::PlayTimeTracker;

namespace {

// Resets in both SetUp and TearDown, so a test depends neither on what ran before it nor leaves a
// changed device for other fixtures.
class DeviceHelpersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        DeviceClock::SetUtcNow(DateTime(2024, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        engine::DeviceInfo::Reset();
        engine::HapticsDevice::Reset();
        engine::Application::isEditor = false;
        // Haptics looks at the device once and keeps the verdict. Clearing this flag makes the
        // next Play look again, so it has to go with any change of device between cases.
        Haptics::initialized = false;
        Haptics::deviceHapticValid = true;
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        DeviceClock::Reset();
        engine::DeviceInfo::Reset();
        engine::HapticsDevice::Reset();
        engine::Application::isEditor = false;
        Haptics::initialized = false;
        Haptics::deviceHapticValid = true;
        EngineTest::TearDown();
    }

    static double StoredSeconds() {
        return game::Extensions::ParseDouble(engine::PlayerPrefs::GetString("StoredGlobalPlayTime", "missing"));
    }
};

}  // namespace

TEST_F(DeviceHelpersTest, PlayTimeAddsEachStretchBetweenFocusChanges) {
    auto* tracker = scene().CreateGameObject("Tracker")->AddComponent<PlayTimeTracker>();
    PlayTimeTracker::sessionStart = DeviceClock::Now();   // as the game manager does at start-up

    // The stretches add up to 10 + 20.5 + 30 = 60.5 s. Regaining focus must start a new stretch,
    // or the 1000 s away would be counted too.
    for (double played : {10.0, 20.5, 30.0}) {
        DeviceClock::Advance(TimeSpan::FromSeconds(played));
        scene().SendApplicationFocus(false);
        DeviceClock::Advance(TimeSpan::FromSeconds(1000));   // away: not counted
        scene().SendApplicationFocus(true);
    }
    EXPECT_DOUBLE_EQ(StoredSeconds(), 60.5);
    DeviceClock::Advance(TimeSpan::FromSeconds(4));
    // The total is the stored 60.5 s plus the 4 s of the stretch still running, without storing
    // anything first.
    EXPECT_DOUBLE_EQ(PlayTimeTracker::GlobalPlayTime().TotalSeconds(), 64.5);

    // A second loss of focus without regaining it adds only the time since the first.
    tracker->OnApplicationFocus(false);
    DeviceClock::Advance(TimeSpan::FromSeconds(5));
    // The first loss stores 64.5 and the second adds 5, giving 69.5. If the first had not
    // restarted the stretch, the 4 s would count twice and give 73.5.
    tracker->OnApplicationFocus(false);
    EXPECT_DOUBLE_EQ(StoredSeconds(), 69.5);
}

TEST_F(DeviceHelpersTest, DamagedStoredPlayTimeIsLoggedAndCountsFromZero) {
    engine::PlayerPrefs::SetString("StoredGlobalPlayTime", "ten minutes");
    PlayTimeTracker::sessionStart = DeviceClock::Now();
    DeviceClock::Advance(TimeSpan::FromSeconds(3));
    engine::LogCapture log;
    // The unreadable text counts as zero, so only the 3 s of this session remain.
    EXPECT_DOUBLE_EQ(PlayTimeTracker::GlobalPlayTime().TotalSeconds(), 3.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ten minutes"));
}

TEST_F(DeviceHelpersTest, HapticsPlayOnlyOnDevicesFromApiLevel25) {
    // The level is the number after "API-", so 25 plays, 24 does not, and a suffix such as "-beta"
    // does no harm. A text without a number there, or a run in the editor, plays nothing.
    struct Case {
        const char* os;
        bool editor;
        bool plays;
    } cases[] = {
        {"Android OS 7.1.1 / API-25 (NMF26X/release-keys)", false, true},
        {"Android OS 7.0 / API-24 (NRD90M/release-keys)", false, false},
        {"Android OS 12 / API-31-beta", false, true},
        {"Android OS 11 / API-30 (RP1A/release-keys)", true, false},
        {"iOS 17.2", false, false},
        {"Android OS / API-x (unknown)", false, false},
    };
    for (const auto& c : cases) {
        engine::DeviceInfo::operatingSystem = c.os;
        engine::Application::isEditor = c.editor;
        // Without this the verdict of the first case would stand for all the others. Resetting the
        // device as well empties its record, so the count below is 0 or 1.
        Haptics::initialized = false;
        engine::HapticsDevice::Reset();
        Haptics::Play(HapticTypes::HeavyImpact);
        // The check counts as done even when the device is refused.
        EXPECT_TRUE(Haptics::initialized) << c.os;
        EXPECT_EQ(Haptics::deviceHapticValid, c.plays) << c.os;
        EXPECT_EQ(engine::HapticsDevice::Played().Size(), c.plays ? 1u : 0u) << c.os;
    }
}

TEST_F(DeviceHelpersTest, HapticsCheckTheDeviceOnceAndTheDeviceRecordsWhatItPlayed) {
    engine::DeviceInfo::operatingSystem = "Android OS 11 / API-30 (RP1A/release-keys)";
    Haptics::Play(HapticTypes::Selection);
    engine::DeviceInfo::operatingSystem = "Android OS 7.0 / API-24 (NRD90M)";   // not looked at again
    Haptics::Play(HapticTypes::Failure);
    // Vibrations are counted apart from the feedback list, which therefore still holds two
    // entries.
    Haptics::Vibrate();
    const auto& played = engine::HapticsDevice::Played();
    EXPECT_EQ(std::vector<engine::HapticFeedback>(played.begin(), played.end()),
              (std::vector<engine::HapticFeedback>{engine::HapticFeedback::Selection, engine::HapticFeedback::Failure}));
    EXPECT_EQ(engine::HapticsDevice::Vibrations(), 1);

    // The player's switch silences them.
    game::GameManager::hapticsOff = true;
    Haptics::Play(HapticTypes::Success);
    // The fixture's own SetUp and TearDown do not touch this static flag, so the test puts it back
    // itself.
    game::GameManager::hapticsOff = false;
    EXPECT_EQ(engine::HapticsDevice::Played().Size(), 2u);

    // A device without the service plays nothing.
    engine::HapticsDevice::hapticsSupported = false;
    engine::HapticsDevice::vibrationSupported = false;
    Haptics::Play(HapticTypes::Success);
    Haptics::Vibrate();
    EXPECT_EQ(engine::HapticsDevice::Played().Size(), 2u);
    EXPECT_EQ(engine::HapticsDevice::Vibrations(), 1);
}

TEST_F(DeviceHelpersTest, LowEndDeviceScalesTheResolution) {
    // The device info has just been reset, and the editor flag alone turns the answer to false.
    EXPECT_TRUE(game::LowEndDevice::IsLowEnd());
    engine::Application::isEditor = true;
    EXPECT_FALSE(game::LowEndDevice::IsLowEnd());

    engine::DeviceInfo::SetResolution(1080, 2400, false, 120);
    // 1080 x 0.6 is 648 and 2400 x 0.6 is 1440. Scaling from the current size instead would give
    // about 389 x 864 on the second pass.
    for (int start = 0; start < 2; ++start) {   // a second start-up in the process scales from the panel again
        game::LowEndDevice::SetResolution(0.6f);
        EXPECT_EQ(engine::DeviceInfo::screenWidth, 648);
        EXPECT_EQ(engine::DeviceInfo::screenHeight, 1440);
    }
    // Windowed mode and 120 Hz were set above, so these two values come from the scaling call.
    EXPECT_TRUE(engine::DeviceInfo::fullScreen);
    EXPECT_EQ(engine::DeviceInfo::refreshRate, 60);

    // 1200x1600 at 400 dpi is a 5-inch screen; down to 280 dpi it keeps its shape.
    engine::DeviceInfo::SetResolution(1200, 1600, true);
    engine::DeviceInfo::screenDpi = 400;
    // The diagonal of 1200x1600 is 2000 pixels, and 2000 / 400 dpi is 5 inches.
    EXPECT_FLOAT_EQ(game::LowEndDevice::PhysicalScreenSize(), 5.f);
    game::LowEndDevice::DownRes();
    // Going from 400 to 280 dpi is a factor of 0.7, so 1200x1600 becomes 840x1120. One pixel of
    // slack allows for rounding.
    EXPECT_NEAR(engine::DeviceInfo::screenWidth, 840, 1);
    EXPECT_NEAR(engine::DeviceInfo::screenHeight, 1120, 1);
    // The inverse check: the diagonal is now 1400 pixels, and 1400 / 5 inches is 280 dpi.
    EXPECT_FLOAT_EQ(game::LowEndDevice::DpiFromResolution({840, 1120}, 5.f), 280.f);

    // Unknown density and a zero multiplier leave the resolution alone, with a word in the log.
    engine::DeviceInfo::screenDpi = 0;
    engine::LogCapture log;
    game::LowEndDevice::DownRes();
    game::LowEndDevice::SetResolution(0.f);
    EXPECT_NEAR(engine::DeviceInfo::screenWidth, 840, 1);
    // One entry comes from each of the two refused calls.
    EXPECT_EQ(log.Entries().size(), 2u);
}

TEST_F(DeviceHelpersTest, SceneLoaderAsksForItsSceneByName) {
    // The request count is static and not reset by this fixture, so the test clears it at both
    // ends.
    engine::SceneManager::Reset();
    auto* loader = scene().CreateGameObject("Restart")->AddComponent<game::SceneLoader>();
    loader->sceneName = "Main";
    loader->LoadScene();
    EXPECT_EQ(engine::SceneManager::LastRequestedName(), "Main");
    EXPECT_EQ(engine::SceneManager::RequestCount(), 1);

    engine::LogCapture log;
    // An empty name logs an error and makes no request, so the count stays at 1.
    loader->sceneName.clear();
    loader->LoadScene();
    EXPECT_EQ(engine::SceneManager::RequestCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "without a name"));
    engine::SceneManager::Reset();
}

TEST_F(DeviceHelpersTest, PrefixedLoggerWritesOnlyConsoleErrors) {
    using Types = game::DebugLogging::DebugTypes;
    engine::LogCapture log;
    game::DebugLogging onScreen(Types::OnScreen, "Screen");
    onScreen.Log("a");
    onScreen.LogWarning("b");
    onScreen.LogError("c");
    game::DebugLogging none(Types::None, "");
    none.LogError("d");
    EXPECT_TRUE(log.Entries().empty());

    game::DebugLogging console(Types::Console, "[Promo]");
    // A space is added unless the prefix already ends in one, so "[Promo]" gains it and "Spaced "
    // stays as it is.
    EXPECT_EQ(console.prefix, "[Promo] ");
    console.Log("quiet");
    console.LogWarning("quiet");
    console.LogError("broken");
    // Of the three calls only LogError leaves an entry, even for a console logger.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Entries()[0].message, "[Promo] broken");
    EXPECT_EQ(game::DebugLogging(Types::Console, "Spaced ").prefix, "Spaced ");
}

TEST_F(DeviceHelpersTest, LoopedStraightLineEndsOnItsFirstPoint) {
    engine::GameObject* holder = scene().CreateGameObject("Line");
    // The holder stays off while the points are added and placed, so the line is first built, on
    // activation, with all of them present.
    holder->SetActive(false);
    auto* line = holder->AddComponent<engine::LineRenderer>();
    auto* straight = holder->AddComponent<game::StraightLine>();
    straight->loop = true;
    straight->offset = engine::Vector3(0, 1, 0);
    engine::GameObject* a = scene().CreateGameObject("A", holder->transform());
    // A1 hangs below A, so the expected order A, A1, B shows that nested children are taken right
    // after their parent. The holder itself is not a point.
    engine::GameObject* a1 = scene().CreateGameObject("A1", a->transform());
    engine::GameObject* b = scene().CreateGameObject("B", holder->transform());
    a->transform()->SetPosition({1, 0, 0});
    a1->transform()->SetPosition({2, 0, 0});
    b->transform()->SetPosition({3, 0, 0});
    holder->SetActive(true);

    // The offset lifts each point to y = 1, and the loop repeats the first point, so three
    // children give four positions.
    EXPECT_EQ(line->GetPositions(), (std::vector<engine::Vector3>{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {1, 1, 0}}));

    // Moved points follow only when the line updates itself.
    b->transform()->SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(line->GetPosition(2), engine::Vector3(3, 1, 0));
    straight->autoUpdate = true;
    Frames(1);
    EXPECT_EQ(line->GetPosition(2), engine::Vector3(5, 1, 0));
}

TEST_F(DeviceHelpersTest, DisableInFinalSwitchesItsObjectOff) {
    engine::GameObject* go = scene().CreateGameObject("EditorOnly");
    go->AddComponent<game::DisableInFinal>();
    EXPECT_FALSE(go->activeSelf());
    // Switching the object on triggers the component again, so the object is already off when this
    // call returns.
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf());
}
