/*
 * Tests how the device clock is checked against the Date headers of HTTP servers. The device is
 * fixed at 10:00:00 UTC and loopback servers answer with chosen dates, so the offsets are known in
 * advance. ValidateTime runs as a coroutine over TimeValidator::Servers: a server close enough to
 * the device ends it with success, otherwise the mean difference becomes the offset and the
 * failure callback runs. The server list is static, so the fixture saves it and puts it back.
 */
#include <chrono>
#include <string>
#include <thread>

#include "EngineFixture.h"
#include "LoopbackServer.h"
#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "foundation/TimeValidator.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;
using game::TimeValidator;

namespace {

// Has no behaviour of its own; it only gives the coroutine a component to run on.
class ValidatorHost : public engine::Component {};

class TimeValidatorTest : public EngineTest {
protected:
    std::vector<std::string> savedServers;
    void SetUp() override {
        EngineTest::SetUp();
        savedServers = TimeValidator::Servers;
        DeviceClock::SetUtcNow(DateTime(2024, 5, 6, 10, 0, 0, DateTimeKind::Utc));
    }
    void TearDown() override {
        TimeValidator::Servers = savedServers;
        DeviceClock::Reset();
        EngineTest::TearDown();
    }

    // Runs the check on a host until it ends, letting real time pass for the loopback answers.
    void Validate(TimeValidator& v, int& successes, int& failures) {
        auto* host = scene().CreateGameObject("Host")->AddComponent<ValidatorHost>();
        engine::Coroutine run = host->StartCoroutine(v.ValidateTime([&] { ++successes; }, [&] { ++failures; }));
        // The limit keeps a check that never ends from hanging the test run: 5000 rounds are 50
        // seconds of frame time and at least 5 seconds of real time.
        for (int i = 0; i < 5000 && run.IsRunning(); ++i) {
            Frames(1, 0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_FALSE(run.IsRunning());
    }

    static std::string DateAnswer(const std::string& date) {
        return LoopbackServer::Response(200, "OK", {"Date: " + date}, "");
    }
};

}  // namespace

// A new validator counts as validated with offset 0, so the game can use local time before a check
// has run.
TEST_F(TimeValidatorTest, UncheckedClockIsTheLocalTime) {
    TimeValidator v;
    EXPECT_TRUE(v.IsValidated());
    EXPECT_EQ(v.TimeOffset(), 0);
    EXPECT_EQ(v.GetRealTime(), DeviceClock::Now());
    EXPECT_EQ(&TimeValidator::Instance(), &TimeValidator::Instance());

    int ran = 0;
    v.TimeBasedAction([&] { ++ran; }, true);
    EXPECT_EQ(ran, 1);
    // With validated cleared, the action is put in QueuedEvent instead of being run.
    v.validated = false;
    v.TimeBasedAction([&] { ++ran; }, false);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(v.QueuedEvent.size(), 1u);
}

// An explicit zone is converted: 11:58:20 +0200 is 09:58:20 UTC. The two-digit year 94 becomes
// 1994. A date without a zone, an impossible day, an unknown month or a missing time gives no
// value.
TEST_F(TimeValidatorTest, ServerDatesAreReadAsUniversalTime) {
    struct Case {
        const char* header;
        std::optional<DateTime> expected;
    } cases[] = {
        {"Mon, 06 May 2024 09:58:20 GMT", DateTime(2024, 5, 6, 9, 58, 20, DateTimeKind::Utc)},
        {"Sunday, 06-Nov-94 08:49:37 GMT", DateTime(1994, 11, 6, 8, 49, 37, DateTimeKind::Utc)},
        {"Mon, 06 May 2024 11:58:20 +0200", DateTime(2024, 5, 6, 9, 58, 20, DateTimeKind::Utc)},
        {"Mon May  6 09:58:20 2024", std::nullopt},
        {"Mon, 31 Feb 2024 09:58:20 GMT", std::nullopt},
        {"Mon, 06 Foo 2024 09:58:20 GMT", std::nullopt},
        {"Mon, 06 May 2024 GMT", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TimeValidator::ParseServerDate(c.header), c.expected) << c.header;
}

TEST_F(TimeValidatorTest, ClockOffBeyondTheToleranceSetsTheMeanOffset) {
    // Device 10:00:00; the servers say 09:58:20 and 09:58:30, so the device is 100 s and 90 s ahead.
    LoopbackServer slow([](const std::string&) { return DateAnswer("Mon, 06 May 2024 09:58:20 GMT"); });
    LoopbackServer slower([](const std::string&) { return DateAnswer("Mon, 06 May 2024 09:58:30 GMT"); });
    // This server and the closed port supply no date, so they must not count in the mean: (100 +
    // 90) / 2 = 95.
    LoopbackServer noDate([](const std::string&) { return LoopbackServer::Response(200, "OK", {}, ""); });
    TimeValidator::Servers = {slow.Url(), noDate.Url(),
                              "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/", slower.Url()};
    TimeValidator v;
    int queued = 0, successes = 0, failures = 0;
    // Must be cleared before the action is added, or it would run at once and the test would not
    // show the queue being emptied.
    v.validated = false;
    v.TimeBasedAction([&] { ++queued; }, false);
    engine::LogCapture log;

    Validate(v, successes, failures);
    // Failure here means that the clock was off, not that the check broke down. The validator
    // still ends up validated, because the offset now corrects the time, and the queued action
    // runs.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(queued, 1);
    EXPECT_TRUE(v.QueuedEvent.empty());
    EXPECT_TRUE(v.IsValidated());
    EXPECT_DOUBLE_EQ(v.TimeOffset(), 95.0);
    EXPECT_TRUE(log.Contains("Time Offset = 95"));
    // Only the closed port is logged this way; an answer without a date is not a failed
    // connection.
    EXPECT_EQ(log.Count("Failed to connect to "), 1u);
    // A positive offset means the device is ahead, so it is subtracted: 10:00:00 becomes 09:58:25.
    EXPECT_EQ(v.GetRealTime(), DeviceClock::Now().AddSeconds(-95));
}

// The servers are tried in order. The silent one is logged as a failed connection and passed over;
// the next is 3 seconds behind the device, which is within the tolerance.
TEST_F(TimeValidatorTest, FirstServerWithinToleranceValidatesWithoutOffset) {
    LoopbackServer silent([](const std::string&) { return std::string(); });   // never answers
    LoopbackServer close([](const std::string&) { return DateAnswer("Mon, 06 May 2024 09:59:57 GMT"); });
    LoopbackServer unused([](const std::string&) { return DateAnswer("Mon, 06 May 2024 09:00:00 GMT"); });
    TimeValidator::Servers = {silent.Url(), close.Url(), unused.Url()};
    TimeValidator v;
    // An offset left from an earlier check has to go back to 0 on success, or GetRealTime would
    // keep applying it.
    v.offsetSeconds = 42;
    int successes = 0, failures = 0;
    engine::LogCapture log;

    Validate(v, successes, failures);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(v.TimeOffset(), 0);
    EXPECT_TRUE(v.IsValidated());
    EXPECT_TRUE(log.Contains("Failed to connect to " + silent.Url()));
    // The check stops at the first server that agrees, so the last one, an hour off, is never
    // asked.
    EXPECT_TRUE(unused.Requests().empty());
}
