#include "engine/Routine.h"

#include <stdexcept>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
    state = std::make_shared<RoutineState>();
    return Routine(Handle::from_promise(*this));
}

std::suspend_always Routine::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Debug::LogError("Exception in routine");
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
    auto s = state.lock();
    return s && !s->done && !s->stopped;
}

bool Coroutine::Awaiter::await_ready() const noexcept {
    auto s = target.lock();
    return !s || s->done || s->stopped;
}

void Coroutine::Awaiter::await_suspend(Routine::Handle h) {
    auto self = h.promise().state;
    self->wait = WaitKind::Routine;
    if (auto t = target.lock()) t->waiters.push_back(self);
}

Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), {}}; }

bool Routine::NestedAwaiter::await_suspend(Routine::Handle h) {
    auto self = h.promise().state;
    Component* owner = self->owner;
    if (!owner) return false;
    auto child = RoutineScheduler::Get().Start(owner, std::move(inner));
    if (!child || child->done || child->stopped) return false;   // ended inside its first step
    self->wait = WaitKind::Routine;
    child->waiters.push_back(self);
    return true;
}

namespace {
void Wait(Routine::Handle h, WaitKind kind, double due = 0, std::function<bool()> cond = {}) {
    auto s = h.promise().state;
    s->wait = kind;
    s->due = due;
    s->waitFrame = Time::frameCount;
    s->condition = std::move(cond);
    RoutineScheduler::Get().Enqueue(s);
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) { Wait(h, WaitKind::NextFrame); }
void WaitForEndOfFrame::await_suspend(Routine::Handle h) { Wait(h, WaitKind::EndOfFrame); }
void WaitForFixedUpdate::await_suspend(Routine::Handle h) { Wait(h, WaitKind::FixedStep); }
void WaitForSeconds::await_suspend(Routine::Handle h) { Wait(h, WaitKind::Seconds, Time::timeAsDouble + seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    Wait(h, WaitKind::RealSeconds, Time::realtimeSinceStartupAsDouble + seconds);
}
void WaitUntil::await_suspend(Routine::Handle h) { Wait(h, WaitKind::Until, 0, std::move(condition)); }
void WaitWhile::await_suspend(Routine::Handle h) { Wait(h, WaitKind::While, 0, std::move(condition)); }

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine r) {
    auto s = r.handle.promise().state;
    s->handle = r.handle;
    r.handle = nullptr;
    s->owner = owner;
    owner->routines.push_back(s);
    Resume(s);
    return s;
}

void RoutineScheduler::Enqueue(const std::shared_ptr<RoutineState>& s) {
    switch (s->wait) {
        case WaitKind::EndOfFrame: endList.push_back(s); break;
        case WaitKind::FixedStep: fixedList.push_back(s); break;
        default: frameList.push_back(s); break;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || s->stopped || !s->handle) return;
    s->wait = WaitKind::None;
    s->condition = nullptr;
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->done || s->stopped) Finish(s);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    auto keep = s;   // the owner's list may hold the last reference
    if (keep->owner) keep->owner->RemoveRoutine(keep.get());
    keep->owner = nullptr;
    if (keep->handle && !keep->running) {
        keep->handle.destroy();
        keep->handle = nullptr;
    }
    auto waiters = std::move(keep->waiters);
    keep->waiters.clear();
    for (auto& w : waiters)
        if (auto ws = w.lock(); ws && ws->wait == WaitKind::Routine && ws->owner && ws->owner->isActiveAndEnabled())
            Resume(ws);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done || s->stopped) return;
    s->stopped = true;
    if (s->running) return;   // finished when its step returns
    Finish(s);
}

void RoutineScheduler::RunFrameWaits() {
    if (frameList.empty()) return;
    auto list = std::move(frameList);
    frameList.clear();
    const int frame = Time::frameCount;
    for (size_t i = 0; i < list.size(); ++i) {
        auto& s = list[i];
        if (s->done || s->stopped) continue;
        bool ready = false;
        if (s->waitFrame < frame) {
            switch (s->wait) {
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::Seconds: ready = Time::timeAsDouble >= s->due - 1e-7; break;
                case WaitKind::RealSeconds: ready = Time::realtimeSinceStartupAsDouble >= s->due - 1e-7; break;
                case WaitKind::Until: ready = !s->condition || s->condition(); break;
                case WaitKind::While: ready = !s->condition || !s->condition(); break;
                default: ready = true; break;
            }
        }
        if (s->done || s->stopped) continue;   // the condition may have stopped it
        if (ready)
            Resume(s);
        else
            frameList.push_back(s);
    }
}

void RoutineScheduler::RunEndOfFrame() {
    if (endList.empty()) return;
    auto list = std::move(endList);
    endList.clear();
    for (auto& s : list) Resume(s);
}

void RoutineScheduler::RunFixedStep() {
    if (fixedList.empty()) return;
    auto list = std::move(fixedList);
    fixedList.clear();
    for (auto& s : list) Resume(s);
}

void RoutineScheduler::Clear() {
    frameList.clear();
    endList.clear();
    fixedList.clear();
}

}  // namespace engine
