#pragma once
// An event that scenes bind calls to (Button::onClick, Toggle::onValueChanged) and code adds listeners to.
// In a description: "onClick": { "calls": [ { "target": "Canvas/Menu", "method": "Play" }, ... ] }
// (see PersistentCall.h). Scene calls run first, then the listeners, in the order they were added.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Fields.h"
#include "engine/PersistentCall.h"

namespace engine {

namespace detail {
// The value a Dynamic scene call receives.
template <class... A>
MethodArg EventValue(const A&...) {
    return {};
}
template <class A>
MethodArg EventValue(const A& a) {
    if constexpr (std::is_same_v<A, bool>)
        return static_cast<int>(a);
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<A>)
        return static_cast<float>(a);
    else if constexpr (std::is_convertible_v<A, std::string>)
        return std::string(a);
    else
        return {};
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Token = unsigned long long;

    std::vector<PersistentCall> calls;   // bound in the scene

    Token AddListener(Listener fn) {
        Token t = ++lastToken;
        listeners.push_back({t, std::move(fn)});
        return t;
    }
    void RemoveListener(Token t) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it)
            if (it->token == t) {
                listeners.erase(it);
                return;
            }
    }
    // The scene's calls stay.
    void RemoveAllListeners() { listeners.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }
    size_t ListenerCount() const { return listeners.size(); }

    // Listeners added or removed while invoking take effect on the next call.
    void Invoke(Args... args) const {
        auto callsNow = calls;
        auto listenersNow = listeners;
        if (!callsNow.empty()) {
            MethodArg value = detail::EventValue(args...);
            for (auto& c : callsNow) c.Call(value);
        }
        for (auto& l : listenersNow)
            if (l.fn) l.fn(args...);
    }

    static void Describe(Fields<Event>& f) { f.Field("calls", &Event::calls); }

private:
    struct Entry {
        Token token;
        Listener fn;
    };
    std::vector<Entry> listeners;
    Token lastToken = 0;
};

}  // namespace engine
