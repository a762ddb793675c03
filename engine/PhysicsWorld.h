#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Collider.h"
#include "engine/Object.h"
#include "engine/Physics.h"

namespace engine {

class Rigidbody;

// The registered colliders and bodies, the broad phase and the trigger contacts behind Physics.
//
// Broad phase: the track runs along z, so space is cut into cells of cellSize along z and kCellWidth across
// (x; height is not cut), folded into a fixed set of buckets, neighbouring cells' buckets side by side. A
// collider is listed in the bucket of every cell its bounds span (one spanning more than kMostCells cells sits
// in a list every query reads). A ray walks the slabs along z that it crosses, nearest first, reading in each
// only the x cells it crosses there, and stops once a slab starts beyond the best hit; overlaps read the cells
// of their bounds. Nothing outside the bounds of all colliders is walked, so an endless ray ends where the
// world does. Colliders that share a bucket by the folding are told apart by their bounds, which a bucket holds
// beside each collider's slot (renewed at each sync that finds them changed), so that a query reads the entry
// only of what its bounds let through. The buckets keep their storage, so a steady world allocates nothing.
//
// A sync reads only the colliders whose transforms told of a move since they were last read; a collider that
// stays in its cells stays in its buckets. The world's bounds only grow between the full reads of them, done
// every so many syncs: the walk of a ray reads at most a few empty cells more meanwhile.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider* c);
    void Remove(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers) {
        return Raycast(origin, direction, direction.magnitude(), hit, maxDistance, layerMask, triggers);
    }
    // The same, for a caller that has the direction's magnitude already (a bullet measures its step).
    bool Raycast(const Vector3& origin, const Vector3& direction, float directionLength, RaycastHit& hit,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    int OverlapSphere(const Vector3& position, float radius, Collider** results, int capacity, int layerMask,
                      QueryTriggerInteraction triggers);
    // Reads every collider's shape afresh.
    void SyncTransforms();
    void Step(float dt);
    // t, which has colliders, moved (or its parent did): their shapes are read at the next sync.
    void Moved(const Transform* t);
    // t has a new parent: the colliders at and under it look for their nearest body again.
    void Reparented(Transform* t) { ResolveBodies(t); }

    // The shape as of the last sync; false for a collider that is not registered.
    bool ShapeOf(const Collider* c, ColliderShape& out) const;
    int NarrowTestsOfLastQuery() const { return lastTests; }
    void SetCellSize(float size);

private:
    static constexpr int kBuckets = 4096;
    static constexpr size_t kBucketRoom = 16;   // items each cell's list has room for from the start
    static constexpr float kCellWidth = 2;   // across the track
    static constexpr float kInverseCellWidth = 1 / kCellWidth;
    static constexpr uint32_t kAcross = 16;   // cells across the track with buckets of their own
    static constexpr long long kMostCells = 256;

    struct Cells {
        int zLo = 0, zHi = -1, xLo = 0, xHi = -1;
        bool operator==(const Cells&) const = default;
    };

    // A ray's narrow test of a sphere or a capsule reads only the first cache line: the collider, its layer,
    // the visit stamp and the shape's centre, radius and segment.
    struct alignas(64) Entry {
        Collider* collider = nullptr;   // none while the slot is free
        const int* layer = nullptr;     // its object's, read at each query through one load
        uint32_t stamp = 0;             // the last query that met it
        ColliderShape shape;
        Rigidbody* body = nullptr;
        int id = 0;
        bool trigger = false;
        bool wide = false;   // in the list every query reads
        Cells cells;         // none while not placed
        Transform* transform = nullptr;
        int nextOnTransform = -1;   // the next entry of a collider on the same object
        bool moved = false;         // in the list of moved entries
        bool bodyLost = false;      // its body went away: it looks for the nearest one again at the next sync
        bool Placed() const { return cells.zHi >= cells.zLo; }
    };
    // A collider as the list of a cell holds it: a query's walk reads the bounds and the trigger flag of what
    // it meets in the list itself, one after another, and goes to the entry only for what its bounds let
    // through. Written with the entry's shape, in every cell it spans.
    struct Item {
        Vector3 boundsMin;
        int slot = -1;
        Vector3 boundsMax;
        uint32_t trigger = 0;
    };
    static_assert(sizeof(Item) == 32);
    static bool Apart(const Item& item, const float (&lo)[4], const float (&hi)[4]);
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
    static int CellOf(float v, float inverseSize);
    std::vector<Item>& Bucket(int cz, int cx);
    Item ItemOf(int slot) const;
    // Calls f(item) for the item of slot in each cell it is listed in.
    template <class F>
    void ForItems(int slot, F&& f);
    void Place(int slot);     // into the buckets of its current cells
    void Unplace(int slot);   // out of them
    void Refresh(int slot);   // shape and flags from the collider now
    void SyncIfStale();
    void SyncMoved();         // the shapes of the moved colliders only
    void RecomputeWorldBounds();
    void NextStamp();
    void ResolveBodies(Transform* t);   // the nearest body of each collider at and under t
    void ResolveLostBodies();
    bool LayerHit(const Entry& e, int layerMask) const;
    bool SeesTriggers(QueryTriggerInteraction triggers) const;
    // Calls visit(slot) for the colliders listed in the cells the box covers; stops (and returns false) when
    // visit returns false. A collider listed in several cells is visited more than once: visit skips it by its
    // stamp.
    template <class Visit>
    bool ForBox(const Vector3& lo, const Vector3& hi, Visit&& visit);
    void FindContacts();
    void Deliver(const Event& e);

    float cellSize = 4;
    float inverseCellSize = 0.25f;
    // The bounds of every placed collider: grown as they are placed, read afresh at each full sync.
    Vector3 worldMin{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::infinity()};
    Vector3 worldMax{-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                     -std::numeric_limits<float>::infinity()};
    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<int> movedSlots;   // entries whose transform changed since their shape was read
    int syncsSinceBounds = 0;
    std::vector<std::vector<Item>> buckets;
    std::vector<int> wideSlots;
    std::vector<Rigidbody*> bodies;
    std::vector<int> lostBodies;   // entries whose body went away
    std::vector<int> triggerSlots;   // the registered trigger colliders, in no order
    uint32_t stamp = 0;
    Epoch synced;
    int lastTests = 0;
    std::vector<Contact> contacts, nextContacts;
    std::vector<Event> events;
};

}  // namespace engine
