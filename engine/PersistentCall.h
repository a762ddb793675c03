#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// What a scene-bound call passes to its method.
enum class PersistentArgument { Void, String, Int, Float, Dynamic };

// A call written in the scene: a method (registered with Fields::Method) of a component on the target object.
//   { "target": "Canvas/MainMenu", "component": "UI_MainMenu", "method": "EnableScreen",
//     "argument": "Int", "intArgument": 6 }
// "component" may be left out: the first component of the target that has the method answers.
// "argument" Dynamic passes the event's own value (a bool as 0 or 1).
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    PersistentArgument argument = PersistentArgument::Void;
    std::string stringArgument;
    int intArgument = 0;
    float floatArgument = 0;

    // Logs and returns false when the target is gone or has no such method.
    bool Call(const MethodArg& eventValue) const;

    static void Describe(Fields<PersistentCall>& f);
};

}  // namespace engine
