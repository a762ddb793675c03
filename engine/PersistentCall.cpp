/*
 * Runs a method call that was written as scene data. Call resolves the target, picks the argument,
 * then searches the target's components for one that has the named method and invokes it through
 * ComponentRegistry. Names are looked up at each call, so a wrong one shows up as a logged error
 * when the event fires, not at load.
 */
#include "engine/PersistentCall.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void PersistentCall::Describe(Fields<PersistentCall>& f) {
    f.Field("target", &PersistentCall::target);
    f.Field("component", &PersistentCall::component);
    f.Field("method", &PersistentCall::method);
    // These numbers must match the order of the enumerators in PersistentArgument; inserting one
    // in the middle shifts the rest.
    f.Field("argument", &PersistentCall::argument,
            {{"Void", 0}, {"String", 1}, {"Int", 2}, {"Float", 3}, {"Dynamic", 4}});
    f.Field("stringArgument", &PersistentCall::stringArgument);
    f.Field("intArgument", &PersistentCall::intArgument);
    f.Field("floatArgument", &PersistentCall::floatArgument);
}

bool PersistentCall::Call(const MethodArg& eventValue) const {
    GameObject* g = target.get();
    if (!g) {
        Debug::LogError("[Event] the target of '" + method + "' is missing");
        return false;
    }
    // Void passes this default-constructed value on unchanged.
    MethodArg arg;
    switch (argument) {
        case PersistentArgument::Void: break;
        case PersistentArgument::String: arg = stringArgument; break;
        case PersistentArgument::Int: arg = intArgument; break;
        case PersistentArgument::Float: arg = floatArgument; break;
        case PersistentArgument::Dynamic: arg = eventValue; break;
    }
    // Stays null when no component type is named, which makes the loop below accept every type.
    const ComponentRegistry::Entry* wanted = nullptr;
    if (!component.empty() && !(wanted = ComponentRegistry::Find(component))) {
        Debug::LogError("[Event] unknown component type '" + component + "' for '" + method + "' on '" + g->name + "'");
        return false;
    }
    // Disabled components still answer, as scene-bound calls did.
    for (auto& c : g->Components()) {
        if (c->IsDestroyed() || (wanted && !wanted->cast(c.get()))) continue;
        // The first component with the method settles the call: its result is returned even if
        // false, and later components are not tried.
        if (ComponentRegistry::HasMethod(c.get(), method)) return ComponentRegistry::CallMethod(c.get(), method, arg);
    }
    Debug::LogError("[Event] no method '" + method + "'" + (component.empty() ? "" : " of " + component) + " on '" +
                    g->name + "'");
    return false;
}

}  // namespace engine
