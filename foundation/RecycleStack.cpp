/*
 * Hands out queued copies of a template and takes them back, so that a copy is instantiated when
 * the queue has none to give. Each RetrieveOrCreate goes through Take, then Create if that found
 * nothing, then Finish; each Recycle goes through Queue. objectPool and queuedAt share one
 * indexing and one head, so whatever pushes, erases or clears must treat both alike. Objects
 * destroyed elsewhere may stay queued until Take meets them, and for that reason readers pass
 * entries through Live.
 */
#include "foundation/RecycleStack.h"

#include <cstddef>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {

namespace {
engine::GameObject* Live(const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* go = r.get();
    return go && !go->IsDestroyRequested() ? go : nullptr;
}

// Two overloads, so that PrePool can ask the same question of a template and of a plain object.
bool Present(const engine::Template& t) { return static_cast<bool>(t); }
bool Present(engine::GameObject* g) { return g != nullptr; }
}  // namespace

RecycleStack::RecycleStack(const engine::Template& prefab, int prePoolSize) { PrePool(prefab, prePoolSize); }

RecycleStack::RecycleStack(engine::GameObject* prefab, int prePoolSize) { PrePool(prefab, prePoolSize); }

template <class Prefab>
void RecycleStack::PrePool(const Prefab& prefab, int prePoolSize) {
    if (prePoolSize <= 0) return;
    if (!Present(prefab)) {
        engine::Debug::LogError("[RecycleStack] cannot fill a pool of " + std::to_string(prePoolSize) +
                                " without a template");
        return;
    }
    // All copies are retrieved before the first goes back. Recycling inside the first loop would
    // let the next RetrieveOrCreate take that same copy again, and a pool of 5 would end up
    // holding 1.
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<size_t>(prePoolSize));
    for (int i = 0; i < prePoolSize; ++i)
        if (engine::GameObject* go = RetrieveOrCreate(prefab, true, false)) made.push_back(go);
    for (engine::GameObject* go : made) Recycle(go);
}

template <class Prefab>
engine::GameObject* RecycleStack::Create(const Prefab& prefab) {
    engine::GameObject* go = engine::Instantiate(prefab);
    if (go) ++PoolSize;
    return go;
}

// Letting go of the used places costs a move of the rest, so it waits until at least 32 have
// gathered and they make up half the list. With 100 entries that happens at head 50, with 40
// entries at head 32, when 8 are moved down to index 0.
void RecycleStack::PopHead() {
    ++head;
    if (head == objectPool.size()) {
        Clear();
    } else if (head >= 32 && 2 * head >= objectPool.size()) {
        objectPool.erase(objectPool.begin(), objectPool.begin() + static_cast<std::ptrdiff_t>(head));
        queuedAt.erase(queuedAt.begin(), queuedAt.begin() + static_cast<std::ptrdiff_t>(head));
        head = 0;
    }
}

void RecycleStack::Drop(size_t i) {
    objectPool.erase(objectPool.begin() + static_cast<std::ptrdiff_t>(i));
    queuedAt.erase(queuedAt.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::GameObject* RecycleStack::Take(bool requireInactive) {
    while (head < objectPool.size()) {
        engine::GameObject* go = Live(objectPool[head]);
        if (go && requireInactive && go->activeSelf()) break;
        PopHead();
        // PopHead has already moved head, and may have cleared both lists, hence the size tests:
        // head is now the next object and head + 1 the one after it.
        if (go) {
            // Pools hand out in bursts (a volley, a frame's bullets), and each switch would wait on the object
            // in turn: the one after next is asked for, the next one's components too, its lines being here,
            // and the line of its transform that placing it writes.
            if (head + 1 < queuedAt.size()) queuedAt[head + 1]->PrefetchSwitch();
            if (head < queuedAt.size())
                if (const engine::GameObject* next = Live(objectPool[head])) {
                    next->PrefetchComponents();
                    if (const engine::Transform* t = next->transform()) t->Prefetch();
                }
            return go;
        }
    }
    if (!requireInactive || head >= objectPool.size()) return nullptr;
    // An active head: the first inactive one behind it, the others keeping their order.
    for (size_t i = head + 1; i < objectPool.size();) {
        engine::GameObject* go = Live(objectPool[i]);
        if (go && go->activeSelf()) {
            ++i;
            continue;
        }
        Drop(i);
        if (go) return go;
    }
    return nullptr;
}

// With setActive false the state is left as it is: a pooled object is then normally still
// inactive, while a new copy keeps the state Instantiate gave it.
engine::GameObject* RecycleStack::Finish(engine::GameObject* go, bool setActive) {
    if (go && setActive) go->SetActive(true);
    return go;
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& prefab, bool setActive,
                                                   bool requireInactive) {
    engine::GameObject* go = Take(requireInactive);
    return Finish(go ? go : Create(prefab), setActive);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(engine::GameObject* prefab, bool setActive,
                                                   bool requireInactive) {
    engine::GameObject* go = Take(requireInactive);
    return Finish(go ? go : Create(prefab), setActive);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(const engine::Template& prefab, bool* created, bool setActive) {
    engine::GameObject* go = Take(false);
    if (created) *created = go == nullptr;
    return Finish(go ? go : Create(prefab), setActive);
}

engine::GameObject* RecycleStack::RetrieveOrCreate(engine::GameObject* prefab, bool* created, bool setActive) {
    engine::GameObject* go = Take(false);
    if (created) *created = go == nullptr;
    return Finish(go ? go : Create(prefab), setActive);
}

void RecycleStack::Recycle(engine::GameObject* gameObj) { Queue(gameObj, nullptr); }

void RecycleStack::Recycle(const engine::Ref<engine::GameObject>& handle) { Queue(handle.get(), &handle); }

void RecycleStack::Queue(engine::GameObject* gameObj, const engine::Ref<engine::GameObject>* handle) {
    if (!gameObj || gameObj->IsDestroyRequested()) return;
    // Comes before the search for duplicates, so an object that was switched on while queued is
    // switched off again even though it is not queued a second time.
    gameObj->SetActive(false);
    // Starts at head because earlier places still hold objects already handed out; matching one of
    // those would refuse an object that is properly coming back.
    for (size_t i = head; i < queuedAt.size(); ++i)
        if (queuedAt[i] == gameObj && objectPool[i].get() == gameObj) return;
    if (handle)
        objectPool.push_back(*handle);
    else
        objectPool.emplace_back(gameObj);
    queuedAt.push_back(gameObj);
}

int RecycleStack::NumAvailable() const {
    int n = 0;
    for (const auto& queued : Queued())
        if (Live(queued)) ++n;
    return n;
}

void RecycleStack::Empty() {
    for (const auto& queued : Queued())
        if (engine::GameObject* go = Live(queued)) engine::Destroy(go);
    Clear();
}

}  // namespace game
