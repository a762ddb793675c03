#pragma once
#include <span>
#include <vector>

#include "engine/Object.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}

namespace game {

// A pool of copies of one template. First in, first out: objects come back at the tail and are handed
// out from the head. The pool keeps no template of its own; callers pass the same one on every call.
class RecycleStack {
public:
    int PoolSize = 0;   // copies made by this pool; never lowered

    // Makes prePoolSize copies and queues them, oldest at the head.
    explicit RecycleStack(const engine::Template& prefab = {}, int prePoolSize = 0);
    RecycleStack(engine::GameObject* prefab, int prePoolSize);

    // The head of the queue, or a new copy when the queue is empty. requireInactive takes the first queued
    // object that is inactive instead, keeping the others in order, and makes a new copy when there is none.
    engine::GameObject* RetrieveOrCreate(const engine::Template& prefab, bool setActive = true,
                                         bool requireInactive = false);
    engine::GameObject* RetrieveOrCreate(engine::GameObject* prefab, bool setActive = true,
                                         bool requireInactive = false);
    // *created tells whether the object is a new copy.
    engine::GameObject* RetrieveOrCreate(const engine::Template& prefab, bool* created, bool setActive = true);
    engine::GameObject* RetrieveOrCreate(engine::GameObject* prefab, bool* created, bool setActive = true);

    // Deactivates the object and queues it at the tail. An object already queued is not queued twice, and one
    // that is destroyed (or about to be) is left alone.
    void Recycle(engine::GameObject* gameObj);
    // The same for a caller that keeps a handle on the object: the queue takes a copy of it rather than making
    // a new one from the address.
    void Recycle(const engine::Ref<engine::GameObject>& handle);

    int NumAvailable() const;
    // The queued objects, head first; inactive when queued, but for those switched on since.
    std::span<const engine::Ref<engine::GameObject>> Queued() const {
        return {objectPool.data() + head, objectPool.size() - head};
    }

    // Destroys every queued object, head first.
    void Empty();
    // Forgets the queued objects without destroying them.
    void Clear() {
        objectPool.clear();
        queuedAt.clear();
        head = 0;
    }

private:
    // Queued from head on. The places before it were handed out: they are let go together once they are half
    // of the list, so handing out the head moves nothing. Vectors, not a deque: they keep their storage, so a
    // pool cycling its objects every frame allocates nothing once warm.
    std::vector<engine::Ref<engine::GameObject>> objectPool;
    // objectPool's objects by address, in its order, so that Recycle's test for an object already queued
    // reads no handle; an address found is confirmed through its handle (the object there may be a new one).
    std::vector<const engine::GameObject*> queuedAt;
    size_t head = 0;
    void PopHead();
    void Queue(engine::GameObject* gameObj, const engine::Ref<engine::GameObject>* handle);
    void Drop(size_t i);   // one queued behind the head

    template <class Prefab>
    void PrePool(const Prefab& prefab, int prePoolSize);
    template <class Prefab>
    engine::GameObject* Create(const Prefab& prefab);
    // Null when nothing fits. Objects destroyed elsewhere while queued are dropped as they are met.
    engine::GameObject* Take(bool requireInactive);
    static engine::GameObject* Finish(engine::GameObject* go, bool setActive);
};

}  // namespace game
