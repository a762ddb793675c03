/*
 * Drives coroutines through a component that owns them and checks when each step runs, what stops
 * a routine and what becomes of its frame. StartCoroutine runs a routine up to its first wait and
 * returns a handle; later steps run as Frames advances the scene. The routines report progress
 * through references to locals of the test, so those locals must outlive every step that is run.
 * The last tests watch memory: ended frames are reused, and steady use allocates nothing.
 */
#include <array>
#include <coroutine>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "engine/Routine.h"
#include "engine/SlotStore.h"

#if defined(HAVLOK_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = scene().CreateGameObject("host")->AddComponent<Host>();
    }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame{};
    log.push_back("second");
    co_await WaitForEndOfFrame{};
    log.push_back("end of frame");
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
    std::vector<std::string> log;
    Coroutine c = host->StartCoroutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(c.IsRunning());
    Frames(1);
    // One frame yields both entries: the routine resumes during the frame, then its end-of-frame
    // wait finishes in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "end of frame"}));
    EXPECT_FALSE(c.IsRunning());
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

// The end is noted in unscaled time even though the wait is scaled, so both kinds of wait can be
// compared in real seconds.
Routine WaitScaled(float seconds, float& doneAt) {
    co_await WaitForSeconds(seconds);
    doneAt = Time::unscaledTime;
}
Routine WaitReal(float seconds, float& doneAt) {
    co_await WaitForSecondsRealtime(seconds);
    doneAt = Time::unscaledTime;
}

TEST_F(RoutineTest, SecondWaitsFollowTheTimeScaleAndRealTimeDoesNot) {
    struct Case {
        float scale;
        bool real;
        float expected;   // real seconds until the 1-second wait ends; <0 = never
    };
    // At scale 0.5 a scaled second takes 1 / 0.5 = 2 real seconds. At scale 0 scaled time stands
    // still, so only the real-time wait ends.
    for (Case c : {Case{1, false, 1}, Case{0.5f, false, 2}, Case{0, false, -1}, Case{0, true, 1}}) {
        // The old host goes with its scene, so the pointer must be set again before use. The
        // expected times also count from zero in each case.
        Scene::ResetCurrent();
        host = scene().CreateGameObject("host")->AddComponent<Host>();
        Time::timeScale = c.scale;
        float doneAt = -1;
        host->StartCoroutine(c.real ? WaitReal(1, doneAt) : WaitScaled(1, doneAt));
        // At 60 frames a second this is about 3.3 seconds, well past the longest expected wait of
        // 2.
        Frames(200);
        if (c.expected < 0)
            EXPECT_EQ(doneAt, -1) << "scale " << c.scale;
        else
            EXPECT_NEAR(doneAt, c.expected, 1.5f / 60) << "scale " << c.scale << " real " << c.real;
    }
}

Routine Forever(int& steps) {
    for (;;) {
        ++steps;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, DisablingTheObjectStopsItsRoutines) {
    int steps = 0;
    Coroutine c = host->StartCoroutine(Forever(steps));
    Frames(3);
    // One step in the start call plus one in each of three frames.
    EXPECT_EQ(steps, 4);
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(c.IsRunning());
    host->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(steps, 4) << "a stopped routine never resumes";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    int steps = 0;
    Coroutine c = host->StartCoroutine(Forever(steps));
    Destroy(host->gameObject());
    Frames(3);
    EXPECT_FALSE(c.IsRunning());
    // Destruction waits for the end of the frame, so the routine may step once in the start call
    // and once more in the first frame.
    EXPECT_LE(steps, 2);
}

TEST_F(RoutineTest, StopCoroutineAndStopAll) {
    int a = 0, b = 0;
    Coroutine ca = host->StartCoroutine(Forever(a));
    host->StartCoroutine(Forever(b));
    host->StopCoroutine(ca);
    Frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    host->StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(b, 3);
}

Routine Until(bool& flag, bool& done) {
    co_await WaitUntil([&] { return flag; });
    done = true;
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
    // The flag is true from the start, so a check made inside the start call would set done too
    // early.
    bool flag = true, done = false;
    host->StartCoroutine(Until(flag, done));
    EXPECT_FALSE(done) << "never inside the start call";
    Frames(1);
    EXPECT_TRUE(done);
}

Routine Inner(int& order) {
    co_await NextFrame{};
    co_await NextFrame{};
    order = 1;
}
// With Inner needing two frames, the start call and frame 1 leave seen at 0. In frame 2 Inner
// ends, and this routine resumes within the same frame, sets seen to 1 and begins the nested
// Inner. That one ends in frame 4, making seen 11.
Routine Outer(Component* on, int& order, int& seen) {
    Coroutine inner = on->StartCoroutine(Inner(order));
    co_await inner;
    seen = order;
    co_await Inner(order);   // nested on the same owner
    seen += 10;
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    int order = 0, seen = 0;
    host->StartCoroutine(Outer(host, order, seen));
    Frames(1);
    EXPECT_EQ(seen, 0);
    Frames(1);
    EXPECT_EQ(seen, 1);
    Frames(2);
    EXPECT_EQ(seen, 11);
}

Routine StopsItself(Component* self, int& after) {
    // The routine is executing here, and a coroutine frame may be destroyed only while suspended,
    // so the stop can take full effect only at the next co_await.
    self->StopAllCoroutines();
    after = 1;   // the step runs on to its next wait
    co_await NextFrame{};
    after = 2;
}

TEST_F(RoutineTest, RoutineStoppingItsOwnerEndsAtItsNextWait) {
    int after = 0;
    Coroutine c = host->StartCoroutine(StopsItself(host, after));
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(c.IsRunning());
    Frames(2);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, FixedStepWaitsRunInThePhysicsStep) {
    int steps = 0;
    // The counter is a parameter rather than a capture: parameters are kept in the coroutine
    // frame, while captures stay in the lambda object.
    auto r = [](int& s) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForFixedUpdate{};
            ++s;
        }
    };
    host->StartCoroutine(r(steps));
    // A single long frame holds several fixed steps, and each wait uses up one of them, so all
    // three end within it.
    Frames(1, 0.1f);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    int steps = 0;
    Coroutine c = host->StartCoroutine(Forever(steps));
    EXPECT_FALSE(c.IsRunning());
    // Not even the first step ran: calling Forever only creates the routine, and its body waits
    // for StartCoroutine to run it.
    EXPECT_EQ(steps, 0);
}

// Tells where the awaiting routine's frame lies, and goes straight on.
struct FrameAddress {
    void*& at;
    // Answering true would skip await_suspend, the only place where the handle is available.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h) noexcept {
        at = h.address();
        // Returning false resumes the routine at once, so noting the address costs no frame.
        return false;
    }
    void await_resume() const noexcept {}
};

// Bytes kept across a wait live in the frame, so N sets its size.
template <size_t N>
Routine Holding(void*& at, int& ended) {
    std::array<unsigned char, N> bytes{};
    // Reading this byte again after the wait forces the array to live in the frame, and adds 7 to
    // ended for each finished routine.
    bytes[N - 1] = 7;
    co_await FrameAddress{at};
    co_await NextFrame{};
    ended += bytes[N - 1];
}

TEST_F(RoutineTest, AnEndedRoutinesFrameIsGivenBackAndNeverReadAfter) {
    struct Case {
        const char* what;
        std::function<Routine(void*&, int&)> make;
        bool pooled;
    };
    const Case cases[] = {
        {"small", [](void*& at, int& e) { return Holding<8>(at, e); }, true},
        {"middling", [](void*& at, int& e) { return Holding<600>(at, e); }, true},
        {"larger than any pooled size", [](void*& at, int& e) { return Holding<5000>(at, e); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* first = nullptr;
        int ended = 0;
        host->StartCoroutine(c.make(first, ended));
        ASSERT_NE(first, nullptr);
        Frames(1);
        EXPECT_EQ(ended, 7) << "what the frame held survived the wait";
#if defined(HAVLOK_ADDRESS_SANITIZER)
        // Reuse is checked only in the other branch, since a sanitized build holds given-back
        // frames in quarantine before handing them out again.
        EXPECT_TRUE(__asan_address_is_poisoned(first)) << "a read of the ended frame would be caught";
#else
        void* second = nullptr;
        host->StartCoroutine(c.make(second, ended));
        if (c.pooled) {
            EXPECT_EQ(second, first) << "the same size takes the frame just given back";
        }
        Frames(1);
        EXPECT_EQ(ended, 14);
#endif
    }
}

TEST_F(RoutineTest, RoutinesStartedEveryFrameAllocateNothingOnceWarm) {
    // As a pooled effect does: two delayed calls a frame, each a routine with its own small callback.
    int fired = 0;
    // The callback is taken by value so that the frame owns it until the delay is over; a
    // reference to the caller's temporary would dangle.
    auto delay = [](float seconds, std::function<void()> then) -> Routine {
        co_await WaitForSeconds(seconds);
        then();
    };
    auto frame = [&] {
        host->StartCoroutine(delay(0.05f, [&fired] { ++fired; }));
        host->StartCoroutine(delay(0.1f, [&fired] { fired += 2; }));
        scene().RunFrame(1.0f / 60.0f);
    };
    // Long enough for a sanitized build's quarantine of given-back frames to fill and start handing them out.
    const int warm = static_cast<int>(SlotStore::kDefaultQuarantine) + 200;
    for (int i = 0; i < warm; ++i) frame();
    const int firedBefore = fired;
    long made = 0;
    {
        // The counter lives only in this block, so neither the warm-up nor the checks below are
        // counted.
        AllocationCounter count;
        for (int i = 0; i < 120; ++i) frame();
        made = count.Count();
    }
    EXPECT_EQ(made, 0);
    // Each frame starts calls worth 1 + 2 = 3, so 120 frames give about 360. The margin of 3
    // allows for one frame's worth falling on either side of the edges.
    EXPECT_NEAR(fired - firedBefore, 3 * 120, 3) << "each routine still ran to its end";
}

}  // namespace
