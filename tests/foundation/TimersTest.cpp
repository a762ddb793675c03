/*
 * Starts the OrvUtils coroutines on a component and steps the engine frame by frame, checking on
 * which frame each one reports, finishes or stays silent. The fixture's callbacks append progress
 * to reports and count completions in finished, and both carry on through a test, so later
 * expectations build on earlier ones unless reports is cleared. Starting a timer loop already runs
 * its first step, which is why some checks come before the next Frames call. The derived fixture
 * adds an animator and a second host, so a wait can be told apart from the routine that started
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Time.h"
#include "foundation/OrvUtils.h"

using engine::Animator;
using engine::Component;
using engine::Time;
using game::OrvUtils;

namespace {

class Host : public Component {};

constexpr float kDt = 0.125f;   // exact in binary, so sums of frames land on whole seconds

class TimersTest : public EngineTest {
protected:
    Host* host = nullptr;
    std::vector<float> reports;
    int finished = 0;

    void SetUp() override {
        EngineTest::SetUp();
        host = scene().CreateGameObject("Host")->AddComponent<Host>();
        Frames(1, kDt);   // deltaTime is now one frame's
    }
    OrvUtils::Progress Report() {
        return [this](float p) { reports.push_back(p); };
    }
    OrvUtils::Action Finish() {
        return [this] { ++finished; };
    }
};

TEST_F(TimersTest, TimerLoopReportsFromTheFirstFrameAndFinishesWithoutReportingOne) {
    host->StartCoroutine(OrvUtils::TimerLoop(1, Report(), Finish()));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], kDt / 1);   // the start call's own frame counts
    // The start call has reported 0.125. Six more frames take the value to 0.875, and the seventh
    // reaches 1 s, which calls onFinish instead of reporting.
    Frames(6, kDt);
    EXPECT_EQ(finished, 0);
    Frames(1, kDt);
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(reports.size(), 7u);
    EXPECT_FLOAT_EQ(reports.back(), 0.875f);

    // Without onFinish, counting down: falling values and a last report of exactly 0.
    reports.clear();
    host->StartCoroutine(OrvUtils::TimerLoop(0.5f, Report(), true));
    // 0.75 is reported inside the start call and three frames bring 0.5, 0.25 and 0; the other two
    // show that nothing follows.
    Frames(5, kDt);
    EXPECT_EQ(reports, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.f}));

    // Time at most one frame: done inside the start call.
    reports.clear();
    host->StartCoroutine(OrvUtils::TimerLoop(kDt, Report()));
    EXPECT_EQ(reports, (std::vector<float>{1.f}));
}

TEST_F(TimersTest, TimeScaleZeroHoldsScaledTimersButNotTheRealTimeLoop) {
    std::vector<float> real;
    Time::timeScale = 0;
    // deltaTime changes when a frame runs, so one must pass at scale 0 before the timers start;
    // otherwise their start call would count a full step.
    Frames(1, kDt);
    host->StartCoroutine(OrvUtils::Delay(0.25f, Finish()));
    host->StartCoroutine(OrvUtils::TimerLoop(0.5f, Report(), Finish()));
    host->StartCoroutine(OrvUtils::TimerLoopIgnoreTimescale(0.5f, [&](float p) { real.push_back(p); }));
    Frames(8, kDt);
    EXPECT_EQ(finished, 0);
    // One report from the start call and eight from the frames, all 0 because no scaled time
    // passes.
    EXPECT_EQ(reports, std::vector<float>(9, 0.f));
    EXPECT_EQ(real, (std::vector<float>{0.f, 0.25f, 0.5f, 0.75f, 1.f}));

    Time::timeScale = 1;
    Frames(2, kDt);
    EXPECT_EQ(finished, 1);   // the delay
    Frames(4, kDt);
    EXPECT_EQ(finished, 2);   // the loop's 0.5 s
}

TEST_F(TimersTest, WaitsAndRepeatsTestFromTheNextFrame) {
    // The condition holds already, yet the start call does not finish; that waits for the next
    // frame.
    host->StartCoroutine(OrvUtils::WaitForCondition([] { return true; }, Finish()));
    EXPECT_EQ(finished, 0);
    Frames(1, kDt);
    EXPECT_EQ(finished, 1);

    int repeats = 0;
    bool done = false;
    host->StartCoroutine(OrvUtils::RepeatTilCondition([&] { return done; }, [&] { ++repeats; }, Finish(), true));
    EXPECT_EQ(repeats, 1);   // callOnStart, inside the start call
    Frames(2, kDt);
    EXPECT_EQ(repeats, 3);
    done = true;
    Frames(1, kDt);
    EXPECT_EQ(repeats, 3);   // only onFinish in the frame the condition holds
    EXPECT_EQ(finished, 2);

    // Paused from the start: no report until it is let go; cancel wins over paused.
    bool paused = true, cancelled = false;
    host->StartCoroutine(OrvUtils::PausableTimerLoop(1, Report(), Finish(), [&] { return paused; },
                                                     [&] { return cancelled; }));
    Frames(3, kDt);
    EXPECT_TRUE(reports.empty());
    paused = false;
    Frames(1, kDt);
    EXPECT_EQ(reports, (std::vector<float>{kDt}));
    // Both flags are raised together. A timer that still obeyed the pause would stay alive, so the
    // routine count of 0 shows that the cancel ended it, and finished shows that it did so without
    // onFinish.
    paused = cancelled = true;
    Frames(20, kDt);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

const char* kBossController = R"({"layers": [{"defaultState": "Idle", "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "Intro", "length": 2},
    {"name": "RunCharge", "length": 1},
    {"name": "RunLoop", "length": 1, "loop": true} ]}]})";

class AnimationWaitTest : public TimersTest {
protected:
    Animator* anim = nullptr;
    Host* caller = nullptr;
    void SetUp() override {
        TimersTest::SetUp();
        auto* go = scene().CreateGameObject("Boss");
        caller = go->AddComponent<Host>();
        anim = go->AddComponent<Animator>();
        engine::AnimatorController c;
        engine::ReadContext ctx;
        engine::detail::ReadInto(c, nlohmann::json::parse(kBossController), ctx, "controller");
        anim->SetController(std::move(c));
    }
};

TEST_F(AnimationWaitTest, WaitForAnimationEndsOneFrameBeforeTheCycleEndsEvenWhenTheOuterIsStopped) {
    // The offset counts cycles: 1.25 cycles of a 2 s state is 0.5 s into the second one, which
    // leaves 1.5 s. Less one frame that is 1.375 s, or 11 frames, so ten must not finish it and
    // the eleventh must.
    anim->Play("Intro", 0, 1.25f);
    engine::Coroutine outer = host->StartCoroutine(OrvUtils::WaitForAnimation(anim, caller, Finish(), "Intro"));
    Frames(1, kDt);   // the state is seen; a delay of 2 - 0.5 - 0.125 s starts on the caller
    host->StopCoroutine(outer);
    EXPECT_EQ(caller->RunningRoutineCount(), 1u);
    Frames(10, kDt);
    EXPECT_EQ(finished, 0);
    Frames(1, kDt);
    EXPECT_EQ(finished, 1);

    // The caller's routines stop with it.
    anim->Play("Intro", 0, 0);
    host->StartCoroutine(OrvUtils::WaitForAnimation(anim, caller, Finish(), "Intro"));
    Frames(2, kDt);
    caller->StopAllCoroutines();
    // Forty frames are 5 s, well past the 2 s state, so a delay that outlived the stop would have
    // finished by now.
    Frames(40, kDt);
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimationWaitTest, WaitForAnimationNonTimedEndsWhenTheStateIsLeftOrACancelStateEntered) {
    host->StartCoroutine(OrvUtils::WaitForAnimationNonTimed(anim, caller, Finish(), "RunCharge", 0, {"RunLoop"}));
    // The state has not been entered yet, and that must not count as having left it.
    Frames(2, kDt);
    anim->Play("RunCharge", 0, 0);
    Frames(3, kDt);
    EXPECT_EQ(finished, 0);
    anim->Play("Idle", 0, 0);
    Frames(2, kDt);
    EXPECT_EQ(finished, 1);

    // This time RunCharge is never entered; the cancel state alone ends the wait, on the second
    // frame after RunLoop is played.
    host->StartCoroutine(OrvUtils::WaitForAnimationNonTimed(anim, caller, Finish(), "RunCharge", 0, {"RunLoop"}));
    Frames(1, kDt);
    anim->Play("RunLoop", 0, 0);
    Frames(1, kDt);
    EXPECT_EQ(finished, 1);
    Frames(1, kDt);
    EXPECT_EQ(finished, 2);
}

}  // namespace
