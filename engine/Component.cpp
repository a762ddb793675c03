#include "engine/Component.h"

#include <algorithm>
#include <cxxabi.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

Component::~Component() {
    // Routines can't outlive their owner.
    auto mine = std::move(routines);
    for (auto& r : mine) {
        r->owner = nullptr;
        RoutineScheduler::Stop(r);
    }
}

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }
const std::string& Component::name() const { return owner->name; }
const std::string& Component::tag() const { return owner->tag; }
bool Component::CompareTag(const std::string& t) const { return owner->tag == t; }

bool Component::isActiveAndEnabled() const {
    return isEnabled && owner && owner->activeInHierarchy() && !destroyed;
}

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (!owner || !owner->scene()) return;
    if (value)
        owner->scene()->EnableComponent(this);
    else
        owner->scene()->DisableComponent(this);
}

std::string Component::TypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string n = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto pos = n.rfind("::");
    return pos == std::string::npos ? n : n.substr(pos + 2);
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!isActiveAndEnabled()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + (owner ? owner->name : "") +
                        "' is inactive!");
        return {};
    }
    auto s = RoutineScheduler::Get().Start(this, std::move(routine));
    return Coroutine(s);
}

void Component::StopCoroutine(const Coroutine& c) {
    auto s = c.state.lock();
    if (s && s->owner == this) RoutineScheduler::Stop(s);
}

void Component::StopAllCoroutines() {
    auto mine = routines;   // stopping edits the list
    for (auto& r : mine) RoutineScheduler::Stop(r);
}

size_t Component::RunningRoutineCount() const { return routines.size(); }

void Component::RemoveRoutine(RoutineState* s) {
    for (size_t i = 0; i < routines.size(); ++i)
        if (routines[i].get() == s) {
            routines[i] = std::move(routines.back());
            routines.pop_back();
            return;
        }
}

void Component::AddInvoke(MethodKey key, float time, float repeat, std::function<void()> fn) {
    if (!owner || !owner->scene()) return;
    owner->scene()->AddInvoke(this, std::move(key), time, repeat, std::move(fn));
}
void Component::CancelInvokeKey(const MethodKey& key) {
    if (owner && owner->scene()) owner->scene()->CancelInvokes(this, &key);
}
bool Component::IsInvokingKey(const MethodKey& key) const {
    return owner && owner->scene() && owner->scene()->HasInvoke(this, &key);
}
void Component::CancelInvoke() {
    if (owner && owner->scene()) owner->scene()->CancelInvokes(this, nullptr);
}
bool Component::IsInvoking() const { return owner && owner->scene() && owner->scene()->HasInvoke(this, nullptr); }

}  // namespace engine
