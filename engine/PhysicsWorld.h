#pragma once
#include <cstdint>
#include <vector>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

class Rigidbody;

// The registered colliders and bodies, the broad phase and the trigger contacts behind Physics.
//
// Broad phase: the track runs along z, so space is cut into cells of cellSize along z only, and the cells are
// hashed into a fixed ring of buckets. A collider is listed in the bucket of every cell its bounds span (one
// wider than the whole ring sits in a list every query reads); a query walks the cells its segment or sphere
// spans, nearest first for a ray, and stops once a cell starts beyond the best hit (or once it has read every
// bucket). Colliders far apart that share a bucket are told apart by their bounds. The buckets keep their storage, so a steady world allocates
// nothing.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider* c);
    void Remove(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    int OverlapSphere(const Vector3& position, float radius, Collider** results, int capacity, int layerMask,
                      QueryTriggerInteraction triggers);
    void SyncTransforms();
    void Step(float dt);

    // The shape as of the last sync; false for a collider that is not registered.
    bool ShapeOf(const Collider* c, ColliderShape& out) const;
    int NarrowTestsOfLastQuery() const { return lastTests; }
    void SetCellSize(float size);

private:
    static constexpr int kBuckets = 1024;

    struct Entry {
        Collider* collider = nullptr;   // none while the slot is free
        Rigidbody* body = nullptr;
        ColliderShape shape;
        int id = 0;
        int layerBit = 0;
        bool trigger = false;
        bool wide = false;   // in the list every query reads
        int cellLo = 0, cellHi = -1;
        uint32_t stamp = 0;
    };
    struct Contact {
        uint64_t key;
        Collider* a;
        Collider* b;
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Ref<Collider> a, b;
    };
    struct Epoch {
        int frame = -1;
        double fixedTime = -1;
        bool inFixedStep = false;
        bool operator==(const Epoch&) const = default;
    };

    PhysicsWorld();
    int CellOf(float z) const;
    void Place(int slot);     // into the buckets of its current cells
    void Unplace(int slot);   // out of them
    void Refresh(int slot);   // shape, layer and flags from the collider now
    void SyncIfStale();
    bool SeesTriggers(QueryTriggerInteraction triggers) const;
    // Calls visit(slot) for the colliders listed in the cells from `from` to `to`, in walking order; stops when
    // visit returns false or keepGoing(cell) says the walk need not reach that cell. A collider listed in
    // several cells is visited more than once: visit skips it by its stamp.
    template <class Visit, class KeepGoing>
    void ForCells(int from, int to, Visit&& visit, KeepGoing&& keepGoing);
    void FindContacts();
    void Deliver(const Event& e);

    float cellSize = 4;
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<std::vector<int>> buckets;
    std::vector<int> wideSlots;
    std::vector<Rigidbody*> bodies;
    bool bodiesChanged = false;
    int triggerCount = 0;   // registered trigger colliders
    uint32_t stamp = 0;
    Epoch synced;
    int lastTests = 0;
    std::vector<Contact> contacts, nextContacts;
    std::vector<Event> events;
};

}  // namespace engine
