#pragma once
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct RoutineState;

// What a routine waits for between its steps.
enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until, While, Routine };

// A routine not yet started: the body of a coroutine that co_awaits the waits below.
// Start it on a component with Component::StartCoroutine; its first step runs inside that call.
class Routine {
public:
    struct promise_type {
        // Frames come from free lists by size, so a routine started every frame allocates nothing once warm. A
        // frame given back is poisoned for AddressSanitizer and, in a sanitized build, waits before reuse.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;

        std::shared_ptr<RoutineState> state;
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    // Resetting a routine to its start is not supported.
    [[noreturn]] void Reset();

    // co_await of a routine starts it on the awaiting routine's owner and waits for its end.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    friend class Component;
    friend class RoutineScheduler;
    Handle handle;
};

// A handle to a started routine; tests false once it ended or was stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const Coroutine& o) const { return state.lock() == o.state.lock(); }

    struct Awaiter {
        std::weak_ptr<RoutineState> target;
        bool await_ready() const noexcept;
        bool await_suspend(Routine::Handle h);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state}; }

private:
    friend class Component;
    friend class RoutineScheduler;
    std::weak_ptr<RoutineState> state;
};

struct RoutineState {
    // What every step reads comes first, so that a step touches one line of it.
    Routine::Handle handle;
    Component* owner = nullptr;
    int waitFrame = 0;
    WaitKind wait = WaitKind::None;
    bool running = false;   // inside a step
    bool done = false;
    bool stopped = false;
    double due = 0;
    std::function<bool()> condition;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    ~RoutineState();
};

// Base of the simple waits.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitBase {
    void await_suspend(Routine::Handle h);
};
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle h);
};
struct WaitForFixedUpdate : WaitBase {
    void await_suspend(Routine::Handle h);
};
// Seconds of scaled game time.
struct WaitForSeconds : WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h);
};
// Seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime : WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    void await_suspend(Routine::Handle h);
};
// Resumes on the first later frame on which the condition holds.
struct WaitUntil : WaitBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};
// Resumes on the first later frame on which the condition no longer holds.
struct WaitWhile : WaitBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Routine::Handle h);
};

struct Routine::NestedAwaiter {
    Routine inner;
    std::weak_ptr<RoutineState> started;
    bool await_ready() const noexcept { return !inner.Valid(); }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Runs the waiting routines at their places in the frame. Each wait list keeps its capacity from frame to frame,
// and seconds wait in order of their due time, so a frame costs what is due rather than what waits.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();
    std::shared_ptr<RoutineState> Start(Component* owner, Routine r);
    // Ends a routine; what waits on it resumes on the next pass of the frame waits, never inside this call.
    static void Stop(const std::shared_ptr<RoutineState>& s);
    // Only marks it, so that stopping several together lets none of them take another step.
    static void MarkStopped(RoutineState& s);
    // Ends it without a word to what waits on it (its owner is being freed).
    static void Abandon(RoutineState& s);
    void RunFrameWaits();     // next frame, seconds, conditions
    void RunEndOfFrame();
    void RunFixedStep();
    void Clear();
    size_t WaitingCount() const;

    void Enqueue(const std::shared_ptr<RoutineState>& s);
    // Runs its next step. slot holds a reference to it; a wait the step ends in takes that reference over.
    static void Resume(std::shared_ptr<RoutineState>& slot);
    // True when the awaiting routine suspends (it waits for the inner one, or it was refused and ends).
    static bool StartNested(const std::shared_ptr<RoutineState>& parent, Routine inner);

private:
    struct Timed {
        double due;
        unsigned long long seq;
        std::shared_ptr<RoutineState> s;
    };
    struct TimedQueue {
        std::vector<Timed> heap, later;
        size_t dead = 0;   // stopped routines still in the heap
    };
    static void Finish(RoutineState& s);
    void Push(TimedQueue& q, std::shared_ptr<RoutineState>&& s);
    void RunDue(TimedQueue& q, double now, int frame);
    static void Prune(TimedQueue& q);
    static void RunList(std::vector<std::shared_ptr<RoutineState>>& list, std::vector<std::shared_ptr<RoutineState>>& walk);
    void Schedule(std::shared_ptr<RoutineState> s);   // resume on the next pass of the frame waits

    std::vector<std::shared_ptr<RoutineState>> frameList, frameWalk, endList, endWalk, fixedList, fixedWalk;
    TimedQueue scaled, real;
    // The routine whose step runs now (innermost) and where its reference is held.
    RoutineState* current = nullptr;
    std::shared_ptr<RoutineState>* currentSlot = nullptr;
    unsigned long long timedSeq = 0;
};

}  // namespace engine
