#include "engine/ServiceQueue.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/Scene.h"

namespace engine {
namespace {

struct Entry {
    int framesLeft;
    std::function<void()> answer;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Lives inside the hook while the scene that holds the hook lives.
std::weak_ptr<int>& HookAlive() {
    static std::weak_ptr<int> alive;
    return alive;
}

void RunDue() {
    auto& entries = Entries();
    std::vector<std::function<void()>> due;
    for (auto it = entries.begin(); it != entries.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->answer));
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    // Answers may post again; those wait for a later frame.
    for (auto& fn : due)
        if (fn) fn();
}

void EnsureHook() {
    if (!HookAlive().expired()) return;
    Entries().clear();   // the scene they were meant for is gone
    auto alive = std::make_shared<int>(0);
    HookAlive() = alive;
    Scene::Current().AddHook(FramePhase::Input, [alive] { RunDue(); });
}

}  // namespace

void ServiceQueue::Post(int frames, std::function<void()> answer) {
    EnsureHook();
    Entries().push_back({frames < 1 ? 1 : frames, std::move(answer)});
}

size_t ServiceQueue::Pending() { return HookAlive().expired() ? 0 : Entries().size(); }

void ServiceQueue::Clear() { Entries().clear(); }

}  // namespace engine
