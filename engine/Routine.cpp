/*
 * Runs coroutines step by step at set places in the frame. Start hands the coroutine frame from
 * the Routine to its RoutineState and runs the first step; each co_await that suspends then
 * records the wait and puts the state in a list, a heap ordered by time, or the waiters of another
 * routine. A later pass, or the end of that other routine, resumes it. Finish detaches an ended
 * routine from its owner, frees its frame and wakes its waiters. The scheduler and the frame
 * stores are shared and take no locks, so all of this has to stay on one thread.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <bit>
#include <new>
#include <stdexcept>

#include "engine/Component.h"
#include "engine/Holes.h"
#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/SlotStore.h"
#include "engine/Time.h"

namespace engine {

namespace {
// Earliest first; equal times in the order they were set.
bool Later(double dueA, unsigned long long seqA, double dueB, unsigned long long seqB) {
    // The standard heap functions keep the greatest element in front, so comparing by "later" puts
    // the earliest there. With equal due times, number 7 comes before number 9.
    return dueA != dueB ? dueA > dueB : seqA > seqB;
}
// Lets a wait run in this pass when rounding puts its due time just above the clock.
constexpr double kTimeSlack = 1e-7;

// Frame sizes by powers of two from 64 B; a larger frame is an ordinary allocation.
constexpr size_t kSmallestFrame = 64, kFrameClasses = 6;
// Sizes up to 64 give class 0, 65 to 128 class 1, and 1025 to 2048 class 5. From 2049 the result
// is 6 or more, which the callers treat as an ordinary allocation.
size_t FrameClass(size_t size) {
    return static_cast<size_t>(std::bit_width(std::max(size, kSmallestFrame) - 1)) - std::bit_width(kSmallestFrame - 1);
}
SlotStore& FrameStore(size_t cls) {
    // Never destroyed: a routine held past the end of main still gives its frame back.
    static SlotStore* stores[kFrameClasses] = {};
    if (!stores[cls]) stores[cls] = new SlotStore(kSmallestFrame << cls, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return *stores[cls];
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const size_t cls = FrameClass(size);
    return cls < kFrameClasses ? FrameStore(cls).Take() : ::operator new(size);
}

// The size is the one operator new was given, so the class found here leads back to the store the
// frame came from.
void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const size_t cls = FrameClass(size);
    if (cls < kFrameClasses)
        FrameStore(cls).Give(p);
    else
        ::operator delete(p);
}

Routine Routine::promise_type::get_return_object() {
    // The state and its counts share a slot too.
    state = std::allocate_shared<RoutineState>(SlotAllocator<RoutineState>());
    // The state has no handle yet: until Start sets it, the returned Routine is the frame's sole
    // owner.
    return Routine(Handle::from_promise(*this));
}

// Suspending here keeps the finished frame in existence, so that its owner can destroy it through
// the handle.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    const Component* owner = state ? state->owner : nullptr;
    try {
        // Rethrown so that the catch clauses can tell the types apart. The exception is reported
        // and ends this routine, without passing through resume() into the scheduler.
        throw;
    } catch (const std::exception& e) {
        Scene::ReportException(owner, "routine", e.what());
    } catch (...) {
        Scene::ReportException(owner, "routine", "unknown exception");
    }
    if (state) state->done = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Never started: nothing else owns the frame.
    if (handle) handle.destroy();
}

void Routine::Reset() { throw std::logic_error("Resetting a routine to its start is not supported"); }

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

bool Coroutine::IsRunning() const {
    // A state already freed counts as not running.
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->done || s->stopped;
}

bool Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    auto t = target.lock();
    if (!t || t->done || t->stopped) return false;
    auto& self = h.promise().state;
    // The routine enters no scheduler list. Finish of the target finds it among the waiters and
    // wakes it if its wait is still Routine; the weak reference does not keep it alive meanwhile.
    self->wait = WaitKind::Routine;
    t->waiters.push_back(self);
    return true;
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), {}}; }

bool Routine::NestedAwaiter::await_suspend(Routine::Handle h) {
    return RoutineScheduler::StartNested(h.promise().state, std::move(inner));
}

namespace {
void Wait(Routine::Handle h, WaitKind kind, double due = 0, std::function<bool()>* cond = nullptr) {
    auto& s = h.promise().state;
    // The fields must be set before Enqueue, which picks the list by wait and orders the heaps by
    // due. waitFrame keeps frame and timed waits from resuming in the frame they began in.
    s->wait = kind;
    s->due = due;
    s->waitFrame = Time::frameCount;
    if (cond) s->condition = std::move(*cond);
    RoutineScheduler::Get().Enqueue(s);
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) { Wait(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) { Wait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) { Wait(h, WaitKind::FixedStep); }
// At time 10 a wait of 0.5 is due at 10.5. A wait of 0 is due at once, yet RunDue holds it until
// the next frame.
void WaitForSeconds::await_suspend(Routine::Handle h) { Wait(h, WaitKind::Seconds, Time::timeAsDouble + seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    Wait(h, WaitKind::RealSeconds, Time::realtimeSinceStartupAsDouble + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) { Wait(h, WaitKind::Until, 0, &condition); }
void WaitWhile::await_suspend(Routine::Handle h) { Wait(h, WaitKind::While, 0, &condition); }

namespace {
// Set up before any other static, so it also outlives them all (the scene's among them).
constinit RoutineScheduler theScheduler;
}  // namespace

RoutineScheduler& RoutineScheduler::Get() { return theScheduler; }

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine r) {
    // The routine must be valid, since its promise is read without a test.
    auto s = r.handle.promise().state;
    s->handle = r.handle;
    // The state owns the frame from here on; with the handle left in r, its destructor would
    // destroy the frame a second time.
    r.handle = nullptr;
    s->owner = owner;
    owner->routines.push_back(s);
    // A second reference, because a wait at the end of the first step may move the one in slot
    // away, while s is still needed for the result.
    std::shared_ptr<RoutineState> slot = s;
    Resume(slot);
    return s;
}

bool RoutineScheduler::StartNested(const std::shared_ptr<RoutineState>& parent, Routine inner) {
    Component* owner = parent->owner;
    if (!owner || parent->stopped) return true;   // its step ends here, and so does it
    auto c = owner->StartRoutine(std::move(inner));
    if (!c) {
        // Refused (the owner was hidden or is being destroyed): the awaiting routine goes no further either.
        parent->stopped = true;
        return true;
    }
    if (c->done || c->stopped) return false;   // ended inside its first step
    parent->wait = WaitKind::Routine;
    c->waiters.push_back(parent);
    return true;
}

void RoutineScheduler::Enqueue(const std::shared_ptr<RoutineState>& s) {
    // The routine being resumed hands over the reference its step was run from, so a wait costs no count.
    std::shared_ptr<RoutineState> held = current == s.get() && currentSlot && *currentSlot ? std::move(*currentSlot) : s;
    switch (held->wait) {
        case WaitKind::EndOfFrame: endList.push_back(std::move(held)); break;
        case WaitKind::FixedStep: fixedList.push_back(std::move(held)); break;
        case WaitKind::Seconds: Push(scaled, std::move(held)); break;
        case WaitKind::RealSeconds: Push(real, std::move(held)); break;
        // NextFrame, Until and While share this list; RunFrameWaits tells them apart.
        default: frameList.push_back(std::move(held)); break;
    }
}

void RoutineScheduler::Push(TimedQueue& q, std::shared_ptr<RoutineState>&& s) {
    const double due = s->due;
    // The entry has its own copy of due, so the heap order holds even when the state's value
    // changes later.
    q.heap.push_back({due, ++timedSeq, std::move(s)});
    std::push_heap(q.heap.begin(), q.heap.end(),
                   [](const Timed& a, const Timed& b) { return Later(a.due, a.seq, b.due, b.seq); });
}

void RoutineScheduler::Resume(std::shared_ptr<RoutineState>& slot) {
    RoutineState* raw = slot.get();
    if (!raw || raw->done || raw->stopped || !raw->handle) return;
    // The wait is over, so the condition goes and releases what it captured.
    if (raw->wait == WaitKind::Until || raw->wait == WaitKind::While) raw->condition = nullptr;
    raw->wait = WaitKind::None;
    auto& sch = Get();
    // A step can start or finish other routines and so get here again; the outer routine is put
    // back once the inner step returns.
    RoutineState* outer = sch.current;
    std::shared_ptr<RoutineState>* outerSlot = sch.currentSlot;
    sch.current = raw;
    sch.currentSlot = &slot;
    // While this is set the frame is executing and must not be destroyed: Stop then only marks the
    // routine, and the Finish below completes the work.
    raw->running = true;
    ++Scene::callDepth;
    raw->handle.resume();
    --Scene::callDepth;
    raw->running = false;
    sch.current = outer;
    sch.currentSlot = outerSlot;
    // Alive here: slot still holds it, or the wait list its step ended in does.
    if (raw->done || raw->stopped) Finish(*raw);
}

void RoutineScheduler::Finish(RoutineState& s) {
    // The caller holds a reference, so dropping the owner's cannot free s here.
    const bool ended = s.done;
    // The heap entry of a routine stopped during a timed wait stays behind; the count tells Prune
    // when a rebuild is worth it.
    if (s.wait == WaitKind::Seconds) ++Get().scaled.dead;
    if (s.wait == WaitKind::RealSeconds) ++Get().real.dead;
    s.wait = WaitKind::None;
    if (s.owner) s.owner->RemoveRoutine(&s);
    s.owner = nullptr;
    if (s.handle && !s.running) {
        // The promise in the frame holds a reference to this state, so the two keep each other
        // alive until the frame is destroyed.
        s.handle.destroy();
        s.handle = nullptr;
    }
    if (s.waiters.empty()) return;
    // Taken out first, so that nothing a resumed waiter does can change the vector being walked.
    auto waiters = std::move(s.waiters);
    s.waiters.clear();
    for (auto& w : waiters) {
        auto ws = w.lock();
        // A waiter may have been stopped or lost its owner since it signed up.
        if (!ws || ws->wait != WaitKind::Routine || ws->done || ws->stopped || !ws->owner) continue;
        if (!ws->owner->isActiveAndEnabled()) continue;
        // After an end by itself, an exception included, waiters go on right here. After a stop
        // they are queued, so that no other routine's code runs inside Stop.
        if (ended)
            Resume(ws);
        else
            Get().Schedule(std::move(ws));
    }
}

void RoutineScheduler::Schedule(std::shared_ptr<RoutineState> s) {
    s->wait = WaitKind::NextFrame;
    // In frame 50 this stores 49, so the test waitFrame >= frame does not hold it back, even in a
    // pass still to come in frame 50.
    s->waitFrame = Time::frameCount - 1;   // due on the very next pass
    frameList.push_back(std::move(s));
}

void RoutineScheduler::MarkStopped(RoutineState& s) {
    if (!s.done) s.stopped = true;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    s->stopped = true;
    if (s->running) return;   // finished when its step returns
    Finish(*s);
}

void RoutineScheduler::Abandon(RoutineState& s) {
    if (!s.done) s.stopped = true;
    if (s.wait == WaitKind::Seconds) ++Get().scaled.dead;
    if (s.wait == WaitKind::RealSeconds) ++Get().real.dead;
    s.wait = WaitKind::None;
    s.owner = nullptr;
    s.waiters.clear();
    // Destroying the frame drops the promise's reference, and s is written to afterwards, so the
    // caller must hold another one.
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void RoutineScheduler::Prune(TimedQueue& q) {
    // Stopped routines leave the heap when they come due; a heap mostly of them is rebuilt.
    if (!WorthClosing(q.dead, q.heap.size())) return;
    // Erasing breaks the heap order, so the heap is rebuilt with the same comparison. No ended
    // entry is left after that, and the count restarts at zero.
    std::erase_if(q.heap, [](const Timed& t) { return t.s->done || t.s->stopped; });
    std::make_heap(q.heap.begin(), q.heap.end(),
                   [](const Timed& a, const Timed& b) { return Later(a.due, a.seq, b.due, b.seq); });
    q.dead = 0;
}

void RoutineScheduler::RunDue(TimedQueue& q, double now, int frame) {
    Prune(q);
    auto later = [](const Timed& a, const Timed& b) { return Later(a.due, a.seq, b.due, b.seq); };
    // The front is the earliest entry, so the first one not yet due ends the loop. At 10.5 an
    // entry due at 10.50000005 still runs, one due at 10.6 does not.
    while (!q.heap.empty() && q.heap.front().due <= now + kTimeSlack) {
        // The entry leaves the heap before its step runs, because that step may push a new wait
        // onto the same heap.
        std::pop_heap(q.heap.begin(), q.heap.end(), later);
        Timed t = std::move(q.heap.back());
        q.heap.pop_back();
        RoutineState* s = t.s.get();
        if (s->done || s->stopped) {
            // MarkStopped does not add to the count, so it can be lower than the number of stopped
            // entries; the test keeps the unsigned value from wrapping.
            if (q.dead > 0) --q.dead;
            continue;
        }
        if (s->wait != WaitKind::Seconds && s->wait != WaitKind::RealSeconds) continue;   // moved on already
        // Put back into the heap now, the entry would come to the front again and the loop would
        // never end; it is held in later until the loop is over.
        if (s->waitFrame >= frame) {
            q.later.push_back(std::move(t));   // set this frame: due from the next
            continue;
        }
        Resume(t.s);
    }
    for (auto& t : q.later) {
        q.heap.push_back(std::move(t));
        std::push_heap(q.heap.begin(), q.heap.end(), later);
    }
    q.later.clear();
}

void RoutineScheduler::RunFrameWaits() {
    const int frame = Time::frameCount;
    RunDue(scaled, Time::timeAsDouble, frame);
    RunDue(real, Time::realtimeSinceStartupAsDouble, frame);
    if (frameList.empty()) return;
    // Routines that wait again during the walk are added to frameList, so the vector being walked
    // does not change and they get their turn in the next pass.
    std::swap(frameList, frameWalk);
    const size_t n = frameWalk.size();
    for (size_t i = 0; i < n; ++i) {
        // The states and their frames sit apart in memory: ask for the next ones ahead of their turn.
        if (i + 16 < n) Prefetch(frameWalk[i + 16].get());
        if (i + 8 < n) {
            const RoutineState& ahead = *frameWalk[i + 8];
            Prefetch(ahead.handle.address());
            // A step mostly works on its own component, whose own fields follow the engine's part.
            if (ahead.owner) Prefetch(reinterpret_cast<const char*>(ahead.owner) + sizeof(Component));
        }
        std::shared_ptr<RoutineState>& s = frameWalk[i];
        if (s->done || s->stopped) continue;
        // Its wait began in this same frame, for instance in a step RunDue has just run, so it is
        // kept for the next one.
        if (s->waitFrame >= frame) {
            frameList.push_back(std::move(s));
            continue;
        }
        if (s->wait == WaitKind::NextFrame) {
            Resume(s);
            continue;
        }
        bool ready = true;
        if ((s->wait == WaitKind::Until || s->wait == WaitKind::While) && s->condition) {
            // failed is cleared only once the condition has returned, so it is still true when an
            // exception cut the call short.
            bool holds = false, failed = true;
            Scene::Guarded(s->owner, s->wait == WaitKind::Until ? "WaitUntil condition" : "WaitWhile condition",
                           [&] {
                               holds = s->condition();
                               failed = false;
                           });
            if (failed) {
                Stop(s);   // a condition that throws would throw every frame
                continue;
            }
            ready = s->wait == WaitKind::Until ? holds : !holds;
        }
        if (s->done || s->stopped) continue;   // the condition may have stopped it
        if (ready)
            Resume(s);
        else
            frameList.push_back(std::move(s));
    }
    frameWalk.clear();
}

void RoutineScheduler::RunList(std::vector<std::shared_ptr<RoutineState>>& list,
                               std::vector<std::shared_ptr<RoutineState>>& walk) {
    if (list.empty()) return;
    // A routine that waits for the same point again lands in the emptied list and runs the next
    // time, not in this walk. waitFrame is not tested here: a wait for the end of the frame can
    // resume in the frame it began in.
    std::swap(list, walk);
    for (auto& s : walk) Resume(s);
    walk.clear();
}

void RoutineScheduler::RunEndOfFrame() { RunList(endList, endWalk); }
void RoutineScheduler::RunFixedStep() { RunList(fixedList, fixedWalk); }

// Counts queue entries, including stopped routines not yet removed; routines waiting on another
// routine are in none of these queues.
size_t RoutineScheduler::WaitingCount() const {
    return frameList.size() + endList.size() + fixedList.size() + scaled.heap.size() + real.heap.size();
}

// Drops the queues' references only: no routine is marked as stopped and no waiter is woken.
void RoutineScheduler::Clear() {
    frameList.clear();
    endList.clear();
    fixedList.clear();
    scaled = {};
    real = {};
}

}  // namespace engine
