#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/GameObject.h"
#include "engine/Prefetch.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/ShapeQueries.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TriggerEvents.h"

// A lambda the compiler is to inline at each of its calls.
#if defined(__GNUC__) || defined(__clang__)
#define HAVLOK_ALWAYS_INLINE __attribute__((always_inline))
#else
#define HAVLOK_ALWAYS_INLINE
#endif

namespace engine {

namespace {
constexpr float kMaxCell = 1 << 28;
constexpr float kInf = std::numeric_limits<float>::infinity();

uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

bool BodyLive(const Rigidbody* b) { return b && b->isActiveAndEnabled(); }

// Takes slot out of a list kept in no order: the last one fills its place.
void DropSlot(std::vector<int>& list, int slot) {
    auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

// Bit for bit, so that a bound that did not move leaves the cells' lists alone.
bool Same(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of the last scene unregister from their destructors at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// Every cell's list has room for a crowd's peak from the start (2 MB in all), so neither a bullet reaching a cell
// for the first time nor a rare crowd in one grows a list in the middle of a frame.
PhysicsWorld::PhysicsWorld() : buckets(kBuckets) {
    for (std::vector<Item>& list : buckets) list.reserve(kBucketRoom);
}

int PhysicsWorld::CellOf(float v, float inverseSize) {
    float c = v * inverseSize;
    c = c == c ? c : 0;   // NaN gives cell 0
    c = std::min(std::max(c, -kMaxCell), kMaxCell);
    // Rounded down by hand: std::floor is a library call on the baseline instruction set.
    const int i = static_cast<int>(c);
    return i - (c < static_cast<float>(i) ? 1 : 0);
}

#if defined(__SSE2__)
namespace {
// CellOf of four values at once, each at its own inverse size.
__m128i CellsOf(__m128 v, __m128 inverseSize) {
    __m128 c = _mm_mul_ps(v, inverseSize);
    c = _mm_and_ps(c, _mm_cmpord_ps(c, c));   // NaN gives cell 0
    c = _mm_min_ps(_mm_max_ps(c, _mm_set1_ps(-kMaxCell)), _mm_set1_ps(kMaxCell));
    const __m128i i = _mm_cvttps_epi32(c);
    // Rounded down: one less where truncation went up (the mask is -1 there).
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(c, _mm_cvtepi32_ps(i))));
}
}  // namespace
#endif

// Whether the bounds of a listed collider lie clear of the box from lo to hi (not when either is NaN). Four
// lanes at once where the instruction set has them: the fourth lane (the slot against an endless bound) never
// counts.
bool PhysicsWorld::Apart(const Item& item, const float (&lo)[4], const float (&hi)[4]) {
#if defined(__SSE2__)
    const __m128 itemLo = _mm_loadu_ps(&item.boundsMin.x), itemHi = _mm_loadu_ps(&item.boundsMax.x);
    const __m128 apart = _mm_or_ps(_mm_cmplt_ps(itemHi, _mm_loadu_ps(lo)), _mm_cmpgt_ps(itemLo, _mm_loadu_ps(hi)));
    return (_mm_movemask_ps(apart) & 7) != 0;
#else
    return (item.boundsMax.x < lo[0]) | (item.boundsMin.x > hi[0]) | (item.boundsMax.y < lo[1]) |
           (item.boundsMin.y > hi[1]) | (item.boundsMax.z < lo[2]) | (item.boundsMin.z > hi[2]);
#endif
}

std::vector<PhysicsWorld::Item>& PhysicsWorld::Bucket(int cz, int cx) {
    // The cells across one slab sit side by side, and the slabs follow each other along the track: the cells
    // a ray or a crowd covers share cache lines. Cells further across than kAcross wrap onto the same slab's.
    const uint32_t h = static_cast<uint32_t>(cz) * kAcross + (static_cast<uint32_t>(cx) & (kAcross - 1));
    return buckets[h & (kBuckets - 1)];
}

void PhysicsWorld::SetCellSize(float size) {
    if (!(size > 0) || std::isinf(size)) return;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].collider) Unplace(static_cast<int>(i));
    cellSize = size;
    inverseCellSize = 1 / size;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].collider) Refresh(static_cast<int>(i));
}

PhysicsWorld::Item PhysicsWorld::ItemOf(int slot) const {
    const Entry& e = entries[slot];
    return Item{e.shape.boundsMin, slot, e.shape.boundsMax, e.trigger ? 1u : 0u};
}

template <class F>
void PhysicsWorld::ForItems(int slot, F&& f) {
    const Entry& e = entries[slot];
    for (int cz = e.cells.zLo; cz <= e.cells.zHi; ++cz)
        for (int cx = e.cells.xLo; cx <= e.cells.xHi; ++cx) {
            std::vector<Item>& list = Bucket(cz, cx);
            for (Item& item : list)
                if (item.slot == slot) {
                    f(list, item);
                    break;
                }
        }
}

void PhysicsWorld::Place(int slot) {
    Entry& e = entries[slot];
    if (e.wide) {
        wideSlots.push_back(slot);
    } else {
        const Item item = ItemOf(slot);
        for (int cz = e.cells.zLo; cz <= e.cells.zHi; ++cz)
            for (int cx = e.cells.xLo; cx <= e.cells.xHi; ++cx) Bucket(cz, cx).push_back(item);
    }
    worldMin = Vector3::Min(worldMin, e.shape.boundsMin);
    worldMax = Vector3::Max(worldMax, e.shape.boundsMax);
}

void PhysicsWorld::Unplace(int slot) {
    Entry& e = entries[slot];
    if (e.wide) {
        DropSlot(wideSlots, slot);
    } else if (e.Placed()) {
        // The last of the list takes the place of the one leaving, as the order of the rest decides ties.
        ForItems(slot, [](std::vector<Item>& list, Item& item) {
            item = list.back();
            list.pop_back();
        });
    }
    e.cells = Cells{};
    e.wide = false;
}

void PhysicsWorld::Refresh(int slot) {
    Entry& e = entries[slot];
    const Vector3 wasMin = e.shape.boundsMin, wasMax = e.shape.boundsMax;
    const bool wasTrigger = e.trigger;
    e.collider->ComputeShape(e.shape);
    ShapeQueries::UpdateBounds(e.shape);
    if (e.trigger != e.collider->isTrigger) {
        if (e.collider->isTrigger)
            triggerSlots.push_back(slot);
        else
            DropSlot(triggerSlots, slot);
    }
    e.trigger = e.collider->isTrigger;
    const bool same = Same(wasMin, e.shape.boundsMin) && Same(wasMax, e.shape.boundsMax) && wasTrigger == e.trigger;

    const Cells c{CellOf(e.shape.boundsMin.z, inverseCellSize), CellOf(e.shape.boundsMax.z, inverseCellSize),
                  CellOf(e.shape.boundsMin.x, kInverseCellWidth), CellOf(e.shape.boundsMax.x, kInverseCellWidth)};
    const long long count =
        (static_cast<long long>(c.zHi) - c.zLo + 1) * (static_cast<long long>(c.xHi) - c.xLo + 1);
    const bool wide = count > kMostCells;
    if ((e.wide || e.Placed()) && wide == e.wide && (wide || c == e.cells)) {
        // Still in the same cells: their lists are told the new bounds; the world's bounds still grow with it.
        if (!wide && !same) {
            const Item item = ItemOf(slot);
            ForItems(slot, [&item](std::vector<Item>&, Item& listed) { listed = item; });
        }
        worldMin = Vector3::Min(worldMin, e.shape.boundsMin);
        worldMax = Vector3::Max(worldMax, e.shape.boundsMax);
        return;
    }
    Unplace(slot);
    e.wide = wide;
    if (!wide) e.cells = c;
    Place(slot);
}

void PhysicsWorld::Add(Collider* c) {
    if (c->worldSlot >= 0) return;
    int slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<int>(entries.size());
        entries.emplace_back();
    }
    Entry& e = entries[slot];
    e = Entry{};
    e.collider = c;
    e.layer = &c->gameObject()->layer;   // the object outlives its registered colliders
    e.id = c->GetInstanceID();
    e.body = c->attachedRigidbody();
    e.transform = c->transform();
    e.transform->Undrive();   // it learns of moves by the writes
    e.nextOnTransform = e.transform->colliderHead;
    e.transform->colliderHead = slot;
    c->worldSlot = slot;
    Refresh(slot);
    // Read again at the next sync: what sets a new collider's values does so after enabling it.
    e.moved = true;
    movedSlots.push_back(slot);
}

void PhysicsWorld::Remove(Collider* c) {
    const int slot = c->worldSlot;
    if (slot < 0 || slot >= static_cast<int>(entries.size()) || entries[slot].collider != c) return;
    Unplace(slot);
    if (entries[slot].trigger) DropSlot(triggerSlots, slot);
    for (int* link = &entries[slot].transform->colliderHead; *link >= 0; link = &entries[*link].nextOnTransform)
        if (*link == slot) {
            *link = entries[slot].nextOnTransform;
            break;
        }
    // A contact with a collider that went away ends without an exit, as the engine did.
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(),
                                  [c](const Contact& k) { return k.a == c || k.b == c; }),
                   contacts.end());
    entries[slot] = Entry{};
    c->worldSlot = -1;
    freeSlots.push_back(slot);
    if (freeSlots.size() == entries.size()) synced = Epoch{};
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->worldSlot >= 0) return;
    b->worldSlot = static_cast<int>(bodies.size());
    bodies.push_back(b);
    // Only the colliders at and under its object can have it as their nearest body.
    if (Transform* t = b->transform()) ResolveBodies(t);
}

void PhysicsWorld::ResolveBodies(Transform* t) {
    for (int slot = t->colliderHead; slot >= 0; slot = entries[slot].nextOnTransform)
        entries[slot].body = entries[slot].collider->attachedRigidbody();
    for (Transform* c : t->children) ResolveBodies(c);
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    const int slot = b->worldSlot;
    if (slot < 0 || slot >= static_cast<int>(bodies.size()) || bodies[slot] != b) return;
    bodies[slot] = bodies.back();
    bodies[slot]->worldSlot = slot;
    bodies.pop_back();
    b->worldSlot = -1;
    // Its colliders look again at the next sync, when a body destroyed meanwhile is out of their way.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].body == b) {
            entries[i].body = nullptr;
            entries[i].bodyLost = true;
            lostBodies.push_back(static_cast<int>(i));
        }
}

void PhysicsWorld::ResolveLostBodies() {
    for (int slot : lostBodies) {
        Entry& e = entries[slot];
        if (!e.bodyLost) continue;
        e.bodyLost = false;
        if (e.collider) e.body = e.collider->attachedRigidbody();
    }
    lostBodies.clear();
}

bool PhysicsWorld::ShapeOf(const Collider* c, ColliderShape& out) const {
    const int slot = c->worldSlot;
    if (slot < 0 || slot >= static_cast<int>(entries.size()) || entries[slot].collider != c) return false;
    out = entries[slot].shape;
    return true;
}

void PhysicsWorld::Moved(const Transform* t) {
    for (int slot = t->colliderHead; slot >= 0; slot = entries[slot].nextOnTransform) {
        Entry& e = entries[slot];
        if (e.moved) continue;
        e.moved = true;
        movedSlots.push_back(slot);
    }
}

void PhysicsWorld::SyncTransforms() {
    ResolveLostBodies();
    worldMin = Vector3(kInf, kInf, kInf);
    worldMax = Vector3(-kInf, -kInf, -kInf);
    syncsSinceBounds = 0;
    for (int slot : movedSlots) entries[slot].moved = false;
    movedSlots.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].collider) Refresh(static_cast<int>(i));
    synced = Epoch{Time::frameCount, Time::fixedTime, Time::inFixedTimeStep};
}

void PhysicsWorld::SyncMoved() {
    ResolveLostBodies();
    // Each shape is read through a collider and its transform, which sit apart in memory: they are asked for
    // a few entries ahead.
    const size_t n = movedSlots.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) {
            const Entry& ahead = entries[movedSlots[i + 4]];
            if (const Transform* t = ahead.transform) {   // none once its collider went away
                Prefetch(ahead.collider);
                t->Prefetch();
                Prefetch(&t->world);
            }
        }
        Entry& e = entries[movedSlots[i]];
        if (!e.moved) continue;
        e.moved = false;
        if (e.collider) Refresh(movedSlots[i]);
    }
    movedSlots.clear();
    if (++syncsSinceBounds >= 64) RecomputeWorldBounds();
    synced = Epoch{Time::frameCount, Time::fixedTime, Time::inFixedTimeStep};
}

void PhysicsWorld::RecomputeWorldBounds() {
    syncsSinceBounds = 0;
    worldMin = Vector3(kInf, kInf, kInf);
    worldMax = Vector3(-kInf, -kInf, -kInf);
    for (const Entry& e : entries)
        if (e.collider) {
            worldMin = Vector3::Min(worldMin, e.shape.boundsMin);
            worldMax = Vector3::Max(worldMax, e.shape.boundsMax);
        }
}

void PhysicsWorld::NextStamp() {
    if (++stamp != 0) return;
    for (Entry& e : entries) e.stamp = 0;
    stamp = 1;
}

void PhysicsWorld::SyncIfStale() {
    if (!(synced == Epoch{Time::frameCount, Time::fixedTime, Time::inFixedTimeStep})) SyncMoved();
}

bool PhysicsWorld::LayerHit(const Entry& e, int layerMask) const {
    // Read from the object at the query, so a layer changed since the last sync counts at once.
    const int layer = *e.layer;
    return layer >= 0 && layer < 32 && (layerMask & static_cast<int>(1u << layer));
}

bool PhysicsWorld::SeesTriggers(QueryTriggerInteraction triggers) const {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

template <class Visit>
bool PhysicsWorld::ForBox(const Vector3& lo, const Vector3& hi, Visit&& visit) {
    // Only where colliders are: a box reaching past the world reads no empty cells.
    const Vector3 a = Vector3::Max(lo, worldMin), b = Vector3::Min(hi, worldMax);
    if (a.x > b.x || a.z > b.z) return true;
    const int zLo = CellOf(a.z, inverseCellSize), zHi = CellOf(b.z, inverseCellSize);
    const int xLo = CellOf(a.x, kInverseCellWidth), xHi = CellOf(b.x, kInverseCellWidth);
    for (int cz = zLo; cz <= zHi; ++cz)
        for (int cx = xLo; cx <= xHi; ++cx) {
            const std::vector<Item>& bucket = Bucket(cz, cx);
            for (size_t i = 0; i < bucket.size(); ++i)
                if (!visit(bucket[i])) return false;
        }
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float length, RaycastHit& hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    lastTests = 0;
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
#if defined(__SSE2__)
    // The unit direction and its inverse (endless along an axis it does not move on) a division each for
    // the three axes.
    const __m128 dir4 = _mm_setr_ps(direction.x, direction.y, direction.z, 0);
    const __m128 d4 = _mm_div_ps(dir4, _mm_set1_ps(length));
    const __m128 still = _mm_cmpeq_ps(d4, _mm_setzero_ps());
    const __m128 inv4 = _mm_or_ps(_mm_andnot_ps(still, _mm_div_ps(_mm_set1_ps(1), d4)),
                                  _mm_and_ps(still, _mm_set1_ps(kInf)));
    float lanes[4], invLanes[4];
    _mm_storeu_ps(lanes, d4);
    _mm_storeu_ps(invLanes, inv4);
    const Vector3 d{lanes[0], lanes[1], lanes[2]}, inv{invLanes[0], invLanes[1], invLanes[2]};
#else
    const Vector3 d = direction / length;
    const Vector3 inv{d.x != 0 ? 1 / d.x : kInf, d.y != 0 ? 1 / d.y : kInf, d.z != 0 ? 1 / d.z : kInf};
#endif
    SyncIfStale();
    NextStamp();
    const uint32_t visit = stamp;   // kept in a register: the stores to the entries would make it be read again
    const uint32_t hideTriggers = SeesTriggers(triggers) ? 0 : 1;
    float best = maxDistance;
    bool found = false;

    // A collider whose bounds the ray crosses: once a query, on the mask, the exact test.
    auto narrow = [&](int slot) {
        Entry& e = entries[slot];
        if (e.stamp == visit) return;
        e.stamp = visit;
        if (!LayerHit(e, layerMask)) return;
        ++lastTests;
        float t;
        Vector3 n;
        if (ShapeQueries::Ray(e.shape, origin, d, best, t, n) && (!found || t < best)) {
            found = true;
            best = t;
            hit.collider = e.collider;
            hit.distance = t;
            hit.normal = n;
        }
    };
    // A first look at each collider of a cell, with one branch: its bounds against a box around the part of
    // the ray walked, grown past what rounding can reach (false when the box is not finite); only what it lets
    // through gets the exact look.
    float segLo[4] = {0, 0, 0, -kInf}, segHi[4] = {0, 0, 0, kInf};
#if defined(__SSE2__)
    // The three axes at once, each lane worked out as the scalar form below would (a zero's sign, which the
    // margin makes irrelevant, aside); the cells of the box's corners come with it.
    const __m128 o4 = _mm_setr_ps(origin.x, origin.y, origin.z, 0);
    __m128i boxCells = _mm_setzero_si128();   // zLo, xLo, zHi, xHi of the last box
    const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    // From the origin to end, grown by 1e-5 of (1 + |origin| + |end| + reach) on each axis.
    auto boxTo = [&](__m128 end, __m128 reach) {
        const __m128 margin = _mm_mul_ps(
            _mm_set1_ps(1e-5f),
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_set1_ps(1), _mm_and_ps(o4, absMask)), _mm_and_ps(end, absMask)), reach));
        const __m128 lo = _mm_sub_ps(_mm_min_ps(o4, end), margin), hi = _mm_add_ps(_mm_max_ps(o4, end), margin);
        const __m128 most = _mm_set1_ps(std::numeric_limits<float>::max());
        const __m128 finite =
            _mm_and_ps(_mm_cmple_ps(_mm_and_ps(lo, absMask), most), _mm_cmple_ps(_mm_and_ps(hi, absMask), most));
        // Lane 3 keeps its endless bound.
        const __m128 keep = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
        _mm_storeu_ps(segLo, _mm_or_ps(_mm_andnot_ps(keep, lo), _mm_and_ps(keep, _mm_loadu_ps(segLo))));
        _mm_storeu_ps(segHi, _mm_or_ps(_mm_andnot_ps(keep, hi), _mm_and_ps(keep, _mm_loadu_ps(segHi))));
        boxCells = CellsOf(_mm_shuffle_ps(lo, hi, _MM_SHUFFLE(0, 2, 0, 2)),
                           _mm_setr_ps(inverseCellSize, kInverseCellWidth, inverseCellSize, kInverseCellWidth));
        return (_mm_movemask_ps(finite) & 7) == 7;
    };
    auto boxUpTo = [&](float t) {
        const __m128 t4 = _mm_set1_ps(t);
        return boxTo(_mm_add_ps(o4, _mm_mul_ps(d4, t4)), t4);
    };
    // The ray as long as the direction given: its end without the unit direction, and the sum of the
    // direction's sizes (no less than its length) for the reach.
    auto boxOfDirection = [&] {
        const __m128 size = _mm_and_ps(dir4, absMask);
        __m128 sum = _mm_add_ps(size, _mm_shuffle_ps(size, size, _MM_SHUFFLE(2, 3, 0, 1)));
        sum = _mm_add_ps(sum, _mm_shuffle_ps(sum, sum, _MM_SHUFFLE(1, 0, 3, 2)));
        return boxTo(_mm_add_ps(o4, dir4), sum);
    };
    auto cellsOfBox = [&](int (&c)[4]) { _mm_storeu_si128(reinterpret_cast<__m128i*>(c), boxCells); };
#else
    auto boxTo = [&](const Vector3& end, float reach) {
        bool bounded = true;
        for (int i = 0; i < 3; ++i) {
            const float margin = 1e-5f * (1 + std::fabs(origin[i]) + std::fabs(end[i]) + reach);
            segLo[i] = std::min(origin[i], end[i]) - margin;
            segHi[i] = std::max(origin[i], end[i]) + margin;
            bounded = bounded && std::isfinite(segLo[i]) && std::isfinite(segHi[i]);
        }
        return bounded;
    };
    auto boxUpTo = [&](float t) { return boxTo(origin + d * t, t); };
    auto boxOfDirection = [&] {
        return boxTo(origin + direction, std::fabs(direction.x) + std::fabs(direction.y) + std::fabs(direction.z));
    };
    auto cellsOfBox = [&](int (&c)[4]) {
        c[0] = CellOf(segLo[2], inverseCellSize);
        c[1] = CellOf(segLo[0], kInverseCellWidth);
        c[2] = CellOf(segHi[2], inverseCellSize);
        c[3] = CellOf(segHi[0], kInverseCellWidth);
    };
#endif
    // Inlined at each of its calls: a call would save and restore the registers and reload what it captured.
    auto readCell = [&](int cz, int cx) HAVLOK_ALWAYS_INLINE {
        for (const Item& item : Bucket(cz, cx)) {
            if (Apart(item, segLo, segHi) | ((item.trigger & hideTriggers) != 0)) continue;
            // Checked before the stamp: what the bounds turn away at one visit they turn away at every later
            // one, the best hit only coming nearer.
            if (ShapeQueries::RayBounds(item.boundsMin, item.boundsMax, origin, inv, best)) narrow(item.slot);
        }
    };
    // Then the walk starts at the origin, at no distance.
    auto insideWorld = [&] {
        return origin.x >= worldMin.x && origin.x <= worldMax.x && origin.y >= worldMin.y && origin.y <= worldMax.y &&
               origin.z >= worldMin.z && origin.z <= worldMax.z;
    };
    auto finish = [&] {
        if (found) hit.point = origin + d * hit.distance;
        return found;
    };

    for (size_t i = 0; i < wideSlots.size(); ++i) {
        const Item item = ItemOf(wideSlots[i]);
        if (!(item.trigger & hideTriggers) && ShapeQueries::RayBounds(item.boundsMin, item.boundsMax, origin, inv, best))
            narrow(item.slot);
    }

    // A short ray whose box lies in one cell (most of a bullet's steps) reads that cell alone. The walk below
    // would read that cell or, the ray missing the world's bounds, none: then no collider there can be crossed
    // either. One starting inside the world's bounds whose box lies in two cells along the track (nearly all
    // the other steps) reads them nearest first, when the nearer is its origin's: the walk would read that
    // one first too, then the other or nothing, so the same colliders are met in the same order up to the hit.
    // A ray exactly as long as its direction (a bullet's step) has its box found without the unit direction,
    // so that the cells are read while the divisions are under way.
    if (!found && (maxDistance == length ? boxOfDirection() : boxUpTo(best))) {
        int c[4];   // zLo, xLo, zHi, xHi
        cellsOfBox(c);
        if (c[3] == c[1]) {
            if (c[2] == c[0]) {
                readCell(c[0], c[1]);
                return finish();
            }
            const bool back = d.z < 0;
            const int nearer = back ? c[2] : c[0];
            if (c[2] - c[0] == 1 && CellOf(origin.z, inverseCellSize) == nearer && insideWorld()) {
                readCell(nearer, c[1]);
                readCell(back ? c[0] : c[2], c[1]);
                return finish();
            }
        }
    }

    // The part of the ray inside the world's bounds, walked slab by slab along z, nearest first; in each slab
    // only the x cells the ray crosses there are read.
    float tIn = 0, tOut = best;
    for (int i = 0; i < 3; ++i) {
        if (std::isinf(inv[i])) {
            if (origin[i] < worldMin[i] || origin[i] > worldMax[i]) tOut = -1;
            continue;
        }
        float t1 = (worldMin[i] - origin[i]) * inv[i], t2 = (worldMax[i] - origin[i]) * inv[i];
        if (t1 > t2) std::swap(t1, t2);
        tIn = std::max(tIn, t1);
        tOut = std::min(tOut, t2);
    }
    if (!(tIn <= tOut)) return finish();
    // Not finite (a ray along an endless world): everything gets the exact look.
    if (!boxUpTo(tOut))
        for (int i = 0; i < 3; ++i) {
            segLo[i] = -kInf;
            segHi[i] = kInf;
        }
    const float zIn = origin.z + d.z * tIn, zOut = origin.z + d.z * tOut;
    const int from = CellOf(zIn, inverseCellSize), to = CellOf(zOut, inverseCellSize);
    const int step = to >= from ? 1 : -1;
    for (int cz = from;; cz += step) {
        float ta = tIn, tb = tOut;
        if (d.z != 0) {
            const float z0 = cz * cellSize, z1 = (cz + 1) * cellSize;
            float s0 = (z0 - origin.z) * inv.z, s1 = (z1 - origin.z) * inv.z;
            if (s0 > s1) std::swap(s0, s1);
            ta = std::max(ta, s0);
            tb = std::min(tb, s1);
        }
        // A slab starting past the best hit holds nothing nearer.
        if (found && ta > best) break;
        const float xa = origin.x + d.x * ta, xb = origin.x + d.x * std::min(tb, best);
        const int xLo = CellOf(std::max(std::min(xa, xb), worldMin.x), kInverseCellWidth);
        const int xHi = CellOf(std::min(std::max(xa, xb), worldMax.x), kInverseCellWidth);
        for (int cx = xLo; cx <= xHi; ++cx) readCell(cz, cx);
        if (cz == to) break;
    }
    return finish();
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, Collider** results, int capacity,
                                int layerMask, QueryTriggerInteraction triggers) {
    lastTests = 0;
    if (!(radius >= 0) || !results || capacity <= 0) return 0;
    SyncIfStale();
    NextStamp();
    const uint32_t visit = stamp;
    const bool seeTriggers = SeesTriggers(triggers);
    ColliderShape probe;
    probe.center = position;
    probe.radius = radius;
    ShapeQueries::UpdateBounds(probe);
    int count = 0;
    auto test = [&](const Item& item) {
        if (item.trigger && !seeTriggers) return true;
        if (!ShapeQueries::BoundsOverlap(item.boundsMin, item.boundsMax, probe.boundsMin, probe.boundsMax))
            return true;
        Entry& e = entries[item.slot];
        if (e.stamp == visit) return true;
        e.stamp = visit;
        if (!LayerHit(e, layerMask)) return true;
        ++lastTests;
        if (ShapeQueries::OverlapsSphere(e.shape, position, radius)) results[count++] = e.collider;
        return count < capacity;
    };
    for (size_t i = 0; i < wideSlots.size() && count < capacity; ++i) test(ItemOf(wideSlots[i]));
    if (count < capacity) ForBox(probe.boundsMin, probe.boundsMax, test);
    return count;
}

void PhysicsWorld::Step(float dt) {
    for (size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody* b = bodies[i];
        if (b->isKinematic) {
            b->pendingAcceleration = Vector3::zero;
            continue;
        }
        b->velocity += ((b->useGravity ? Physics::gravity : Vector3::zero) + b->pendingAcceleration) * dt;
        b->pendingAcceleration = Vector3::zero;
        b->transform()->SetPosition(b->transform()->position() + b->velocity * dt);
    }
    // Without triggers there are no contacts to find: when a query of this step has read the moved poses
    // already, there is nothing to do.
    if (triggerSlots.empty() && contacts.empty() &&
        synced == Epoch{Time::frameCount, Time::fixedTime, Time::inFixedTimeStep})
        return;
    SyncMoved();
    FindContacts();
    for (size_t i = 0; i < events.size(); ++i) Deliver(events[i]);
    events.clear();
}

void PhysicsWorld::FindContacts() {
    nextContacts.clear();
    // Only triggers look for contacts; the order they look in does not matter, the contacts being sorted.
    for (const int slot : triggerSlots) {
        Entry& self = entries[slot];
        NextStamp();
        self.stamp = stamp;
        auto test = [&](int other) {
            Entry& o = entries[other];
            if (o.stamp == stamp) return true;
            o.stamp = stamp;
            if (o.trigger && other < slot) return true;   // that trigger finds this pair itself
            const bool selfBody = BodyLive(self.body), otherBody = BodyLive(o.body);
            if (!selfBody && !otherBody) return true;
            if (selfBody && self.body == o.body) return true;   // parts of one body do not touch each other
            if (!ShapeQueries::BoundsOverlap(self.shape, o.shape) || !ShapeQueries::Overlap(self.shape, o.shape))
                return true;
            nextContacts.push_back({PairKey(self.id, o.id), self.collider, o.collider});
            return true;
        };
        for (size_t i = 0; i < wideSlots.size(); ++i) test(wideSlots[i]);
        if (self.wide) {
            for (size_t i = 0; i < entries.size(); ++i)
                if (entries[i].collider) test(static_cast<int>(i));
        } else {
            ForBox(self.shape.boundsMin, self.shape.boundsMax, [&](const Item& item) { return test(item.slot); });
        }
    }
    std::sort(nextContacts.begin(), nextContacts.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });

    events.clear();
    size_t i = 0, j = 0;
    while (i < contacts.size() || j < nextContacts.size()) {
        if (j == nextContacts.size() || (i < contacts.size() && contacts[i].key < nextContacts[j].key)) {
            events.push_back({EventKind::Exit, contacts[i].a, contacts[i].b});
            ++i;
        } else if (i == contacts.size() || nextContacts[j].key < contacts[i].key) {
            events.push_back({EventKind::Enter, nextContacts[j].a, nextContacts[j].b});
            ++j;
        } else {
            events.push_back({EventKind::Stay, nextContacts[j].a, nextContacts[j].b});
            ++i;
            ++j;
        }
    }
    contacts.swap(nextContacts);
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider switched off by an earlier handler of this step hears no more.
    if (!a || !b || (e.kind != EventKind::Exit && (a->worldSlot < 0 || b->worldSlot < 0))) return;
    auto tell = [&](GameObject* go, Collider* other) {
        for (size_t i = 0; i < go->Components().size(); ++i) {
            Component* c = go->Components()[i].get();
            if (c->IsDestroyRequested()) continue;
            auto* r = FastCast<TriggerEvents>(c);
            if (!r) continue;
            switch (e.kind) {
                case EventKind::Enter: Scene::Guarded(c, "OnTriggerEnter", [&] { r->OnTriggerEnter(other); }); break;
                case EventKind::Stay: Scene::Guarded(c, "OnTriggerStay", [&] { r->OnTriggerStay(other); }); break;
                case EventKind::Exit: Scene::Guarded(c, "OnTriggerExit", [&] { r->OnTriggerExit(other); }); break;
            }
        }
    };
    auto side = [&](Collider* self, Collider* other) {
        GameObject* go = self->gameObject();
        if (!go) return;
        tell(go, other);
        Rigidbody* body = self->attachedRigidbody();
        if (body && body->gameObject() != go) tell(body->gameObject(), other);
    };
    side(a, b);
    // The first side's handlers may have destroyed either collider outright.
    a = e.a.get();
    b = e.b.get();
    if (a && b) side(b, a);
}

}  // namespace engine
