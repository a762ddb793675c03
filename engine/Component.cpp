/*
 * Carries the parts of a component that depend on its owner and scene: enabling, ticking,
 * coroutines and delayed calls. Most requests are checked here and then passed to the scene or to
 * RoutineScheduler, while the component keeps the list of its own routines. That list can change
 * while a routine is being stopped, so the stopping code allows for it.
 */
#include "engine/Component.h"

#include <algorithm>
#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {
const std::string& EmptyName() {
    static const std::string empty;
    return empty;
}
}  // namespace

Component::~Component() {
    // Routines can't outlive their owner.
    AbandonRoutines();
}

// These accessors read through owner unchecked, so the component must already be attached to an
// object.
const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(const std::string& t) const { return owner->tag == t; }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // Without a scene, or once destroyed, only the flag changes and the scene is not told.
    if (!owner || !owner->scene() || IsDestroyed()) return;
    if (value)
        owner->scene()->EnableComponent(this);
    else
        owner->scene()->DisableComponent(this);
}

std::string Component::TypeName() const {
    int status = 0;
    // typeid on *this yields the most derived type, since the class is polymorphic. The namespace
    // is then cut off: engine::CanvasScaler becomes CanvasScaler.
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string n = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto pos = n.rfind("::");
    return pos == std::string::npos ? n : n.substr(pos + 2);
}

// Reaching a base version shows that the phase is not overridden, so the component leaves that
// tick list. An override that called it would stop its own ticks.
void Component::Update() { LeaveTickList(Scene::kTickUpdate); }
void Component::FixedUpdate() { LeaveTickList(Scene::kTickFixed); }
void Component::LateUpdate() { LeaveTickList(Scene::kTickLate); }

void Component::LeaveTickList(int phase) {
    tickOff |= static_cast<unsigned char>(1u << phase);
    if (owner && owner->scene()) owner->scene()->LeaveTick(this, phase);
}

Coroutine Component::StartCoroutine(Routine routine) { return Coroutine(StartRoutine(std::move(routine))); }

std::shared_ptr<RoutineState> Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    const std::string& objectName = owner ? owner->name : EmptyName();
    // Tested before the active check, because a destroyed component also counts as inactive and
    // would get the wrong message.
    if (tearingDown || IsDestroyed() || (owner && (owner->tearingDown || owner->IsDestroyed()))) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + objectName +
                        "' is being destroyed!");
        return {};
    }
    if (!isActiveAndEnabled()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + objectName + "' is inactive!");
        return {};
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopCoroutine(const Coroutine& c) {
    auto s = c.state.lock();
    // The handle holds no ownership, so it may have expired; a routine of another component is
    // left alone.
    if (s && s->owner == this) RoutineScheduler::Stop(s);
}

void Component::StopAllCoroutines() {
    if (routines.empty()) return;
    // All are marked first, so that none of them resumes another of them on its way out.
    for (auto& r : routines) RoutineScheduler::MarkStopped(*r);
    while (!routines.empty()) {
        // The copied pointer keeps the state alive if Stop takes it off the list.
        auto r = routines.back();
        RoutineScheduler::Stop(r);
        if (!routines.empty() && routines.back() == r) routines.pop_back();   // still running its step
    }
}

void Component::AbandonRoutines() {
    // The list is emptied first, so nothing that abandoning sets off can alter the one being
    // walked.
    auto mine = std::move(routines);
    routines.clear();
    for (auto& r : mine) RoutineScheduler::Abandon(*r);
}

size_t Component::RunningRoutineCount() const { return routines.size(); }

void Component::RemoveRoutine(RoutineState* s) {
    for (size_t i = 0; i < routines.size(); ++i)
        if (routines[i].get() == s) {
            // The last entry fills the gap, so order is not kept: removing a from [a, b, c] leaves
            // [c, b].
            routines[i] = std::move(routines.back());
            routines.pop_back();
            return;
        }
}

void Component::AddInvoke(MethodKey key, float time, float repeat, InvokeCall call) {
    // A call asked for without a scene or during teardown is dropped silently.
    if (!owner || !owner->scene() || IsDestroyed() || tearingDown) return;
    owner->scene()->AddInvoke(this, key, time, repeat, call);
}
void Component::CancelInvokeKey(const MethodKey& key) {
    if (owner && owner->scene()) owner->scene()->CancelInvokes(this, &key);
}
bool Component::IsInvokingKey(const MethodKey& key) const {
    return owner && owner->scene() && owner->scene()->HasInvoke(this, &key);
}
void Component::CancelInvoke() {
    // A null key stands for every delayed call of this component, where CancelInvokeKey passes one
    // method.
    if (owner && owner->scene()) owner->scene()->CancelInvokes(this, nullptr);
}
bool Component::IsInvoking() const { return owner && owner->scene() && owner->scene()->HasInvoke(this, nullptr); }

}  // namespace engine
