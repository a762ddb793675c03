#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using CallbackToken = unsigned long long;

namespace detail {
// What a Connection reaches its callback through; it outlives neither.
class CallbackLink {
public:
    virtual ~CallbackLink() = default;
    virtual void Remove(CallbackToken t) = 0;
    virtual bool Has(CallbackToken t) const = 0;
};
}  // namespace detail

// One handler added to a Callback. Its subscriber keeps it as a member: the handler goes when the connection
// goes, so a destroyed subscriber leaves nothing behind. Harmless once the callback itself is gone.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::CallbackLink> link, CallbackToken token) : link(std::move(link)), token(token) {}
    Connection(Connection&& o) noexcept : link(std::move(o.link)), token(o.token) { o.token = 0; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            link = std::move(o.link);
            token = o.token;
            o.token = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto l = link.lock()) l->Remove(token);
        link.reset();
        token = 0;
    }
    // The handler is still there (not removed, nor cleared with the rest).
    bool Connected() const {
        auto l = link.lock();
        return l && l->Has(token);
    }

private:
    std::weak_ptr<detail::CallbackLink> link;
    CallbackToken token = 0;
};

// A static multicast callback: handlers run in the order they were added. Invoking copies nothing: a handler
// removed while the callback runs is skipped from then on, one added runs from the next call.
template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;
    using Token = CallbackToken;

    Callback() : core(std::make_shared<Core>()) {}
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    // The handler stays while the connection is kept.
    Connection Add(Handler h) { return Connection(core, core->Add(std::move(h))); }
    // The handler stays until it is removed by its token or the callback is cleared.
    Token operator+=(Handler h) { return core->Add(std::move(h)); }
    void Remove(Token t) { core->Remove(t); }
    void operator-=(Token t) { Remove(t); }

    void Invoke(Args... args) const {
        core->ForEach([&](const Handler& fn) { fn(args...); });
    }
    void operator()(Args... args) const { Invoke(args...); }
    // Runs call(handler) for each handler, so that the caller can wrap every one (the frame hooks guard each).
    template <class Call>
    void ForEach(Call&& call) const {
        core->ForEach(call);
    }
    void Clear() { core->Clear(); }
    bool Empty() const { return core->Count() == 0; }
    size_t Count() const { return core->Count(); }

private:
    class Core final : public detail::CallbackLink {
    public:
        Token Add(Handler h) {
            Token t = ++lastToken;
            // While handlers run, their list must not move under them.
            (depth > 0 ? added : handlers).push_back({t, std::move(h), false});
            ++live;
            return t;
        }
        void Remove(Token t) override {
            if (Entry* e = Find(t)) Drop(*e);
        }
        bool Has(Token t) const override { return const_cast<Core*>(this)->Find(t) != nullptr; }
        void Clear() {
            for (auto* list : {&handlers, &added})
                for (auto& e : *list) Mark(e);
            if (depth == 0) Settle();
        }
        size_t Count() const { return live; }

        template <class Call>
        void ForEach(Call&& call) {
            if (live == 0) return;
            struct Depth {
                Core& c;
                explicit Depth(Core& c) : c(c) { ++c.depth; }
                ~Depth() {
                    if (--c.depth == 0) c.Settle();
                }
            } guard(*this);
            const size_t n = handlers.size();
            for (size_t i = 0; i < n; ++i)
                if (!handlers[i].removed) call(handlers[i].fn);
        }

    private:
        struct Entry {
            Token token;
            Handler fn;
            bool removed;
        };
        Entry* Find(Token t) {
            for (auto* list : {&handlers, &added})
                for (auto& e : *list)
                    if (e.token == t && !e.removed) return &e;
            return nullptr;
        }
        void Mark(Entry& e) {
            if (e.removed) return;
            e.removed = true;
            --live;
            ++dropped;
        }
        void Drop(Entry& e) {
            Mark(e);
            if (depth == 0) Settle();
        }
        // Removed handlers are destroyed only here, never while one of them may be running.
        void Settle() {
            if (dropped > 0) {
                std::erase_if(handlers, [](const Entry& e) { return e.removed; });
                std::erase_if(added, [](const Entry& e) { return e.removed; });
                dropped = 0;
            }
            if (!added.empty()) {
                for (auto& e : added) handlers.push_back(std::move(e));
                added.clear();
            }
        }

        std::vector<Entry> handlers, added;
        Token lastToken = 0;
        size_t live = 0, dropped = 0;
        int depth = 0;
    };

    std::shared_ptr<Core> core;
};

}  // namespace engine
