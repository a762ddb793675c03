#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A static multicast callback: handlers run in the order they were added.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;
    using Token = unsigned long long;

    Token Add(Handler h) {
        Token t = ++lastToken;
        handlers.push_back({t, std::move(h)});
        return t;
    }
    Token operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(Token t) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if (it->token == t) {
                handlers.erase(it);
                return;
            }
    }
    void operator-=(Token t) { Remove(t); }

    // Handlers added or removed while invoking take effect on the next call.
    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        auto snapshot = handlers;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    size_t Count() const { return handlers.size(); }

private:
    struct Entry {
        Token token;
        Handler fn;
    };
    std::vector<Entry> handlers;
    Token lastToken = 0;
};

}  // namespace engine
