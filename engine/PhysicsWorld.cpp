#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/ShapeQueries.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TriggerEvents.h"

namespace engine {

namespace {
constexpr float kMaxCell = 1 << 28;
constexpr float kInf = std::numeric_limits<float>::infinity();

uint64_t PairKey(int a, int b) {
    const auto lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

bool BodyLive(const Rigidbody* b) { return b && b->isActiveAndEnabled(); }
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders of the last scene unregister from their destructors at exit.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : buckets(kBuckets) {}

int PhysicsWorld::CellOf(float v, float inverseSize) {
    const float c = v * inverseSize;
    if (!(c > -kMaxCell)) return c != c ? 0 : -static_cast<int>(kMaxCell);   // NaN gives cell 0
    if (!(c < kMaxCell)) return static_cast<int>(kMaxCell);
    // Rounded down by hand: std::floor is a library call on the baseline instruction set.
    const int i = static_cast<int>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

std::vector<int>& PhysicsWorld::Bucket(int cz, int cx) {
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

void PhysicsWorld::Place(int slot) {
    Entry& e = entries[slot];
    if (e.wide) {
        wideSlots.push_back(slot);
    } else {
        for (int cz = e.cells.zLo; cz <= e.cells.zHi; ++cz)
            for (int cx = e.cells.xLo; cx <= e.cells.xHi; ++cx) Bucket(cz, cx).push_back(slot);
    }
    worldMin = Vector3::Min(worldMin, e.shape.boundsMin);
    worldMax = Vector3::Max(worldMax, e.shape.boundsMax);
}

void PhysicsWorld::Unplace(int slot) {
    Entry& e = entries[slot];
    auto drop = [slot](std::vector<int>& list) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (e.wide) {
        drop(wideSlots);
    } else if (e.Placed()) {
        for (int cz = e.cells.zLo; cz <= e.cells.zHi; ++cz)
            for (int cx = e.cells.xLo; cx <= e.cells.xHi; ++cx) drop(Bucket(cz, cx));
    }
    e.cells = Cells{};
    e.wide = false;
}

void PhysicsWorld::Refresh(int slot) {
    Entry& e = entries[slot];
    e.collider->ComputeShape(e.shape);
    ShapeQueries::UpdateBounds(e.shape);
    if (e.trigger != e.collider->isTrigger) triggerCount += e.collider->isTrigger ? 1 : -1;
    e.trigger = e.collider->isTrigger;
    Cull& k = culls[slot];
    k.boundsMin = e.shape.boundsMin;
    k.boundsMax = e.shape.boundsMax;
    k.trigger = e.trigger;

    const Cells c{CellOf(e.shape.boundsMin.z, inverseCellSize), CellOf(e.shape.boundsMax.z, inverseCellSize),
                  CellOf(e.shape.boundsMin.x, kInverseCellWidth), CellOf(e.shape.boundsMax.x, kInverseCellWidth)};
    const long long count =
        (static_cast<long long>(c.zHi) - c.zLo + 1) * (static_cast<long long>(c.xHi) - c.xLo + 1);
    const bool wide = count > kMostCells;
    if ((e.wide || e.Placed()) && wide == e.wide && (wide || c == e.cells)) {
        // Still in the same cells; the world's bounds still grow with it.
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
        culls.emplace_back();
    }
    Entry& e = entries[slot];
    e = Entry{};
    culls[slot] = Cull{};
    e.collider = c;
    e.layer = &c->gameObject()->layer;   // the object outlives its registered colliders
    e.id = c->GetInstanceID();
    e.body = c->attachedRigidbody();
    e.transform = c->transform();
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
    if (entries[slot].trigger) --triggerCount;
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
    culls[slot] = Cull{};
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
#if defined(__GNUC__)
        if (i + 4 < n) {
            const Entry& ahead = entries[movedSlots[i + 4]];
            if (const Transform* t = ahead.transform) {   // none once its collider went away
                __builtin_prefetch(ahead.collider);
                t->Prefetch();
                __builtin_prefetch(&t->world);
            }
        }
#endif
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
    for (Cull& k : culls) k.stamp = 0;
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
            const std::vector<int>& bucket = Bucket(cz, cx);
            for (size_t i = 0; i < bucket.size(); ++i)
                if (!visit(bucket[i])) return false;
        }
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    lastTests = 0;
    const float length = direction.magnitude();
    if (!(length > 1e-12f) || !(maxDistance > 0)) return false;
    const Vector3 d = direction / length;
    SyncIfStale();
    NextStamp();
    const bool seeTriggers = SeesTriggers(triggers);
    const Vector3 inv{d.x != 0 ? 1 / d.x : kInf, d.y != 0 ? 1 / d.y : kInf, d.z != 0 ? 1 / d.z : kInf};
    float best = maxDistance;
    bool found = false;

    auto test = [&](int slot) {
        Cull& k = culls[slot];
        if (k.stamp == stamp) return true;
        k.stamp = stamp;
        if (k.trigger && !seeTriggers) return true;
        if (!ShapeQueries::RayBounds(k.boundsMin, k.boundsMax, origin, inv, best)) return true;
        Entry& e = entries[slot];
        if (!LayerHit(e, layerMask)) return true;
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
        return true;
    };
    for (size_t i = 0; i < wideSlots.size(); ++i) test(wideSlots[i]);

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
    if (tIn <= tOut) {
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
            for (int cx = xLo; cx <= xHi; ++cx) {
                const std::vector<int>& bucket = Bucket(cz, cx);
                for (size_t i = 0; i < bucket.size(); ++i) test(bucket[i]);
            }
            if (cz == to) break;
        }
    }
    if (found) hit.point = origin + d * hit.distance;
    return found;
}

int PhysicsWorld::OverlapSphere(const Vector3& position, float radius, Collider** results, int capacity,
                                int layerMask, QueryTriggerInteraction triggers) {
    lastTests = 0;
    if (!(radius >= 0) || !results || capacity <= 0) return 0;
    SyncIfStale();
    NextStamp();
    const bool seeTriggers = SeesTriggers(triggers);
    ColliderShape probe;
    probe.center = position;
    probe.radius = radius;
    ShapeQueries::UpdateBounds(probe);
    int count = 0;
    auto test = [&](int slot) {
        Cull& k = culls[slot];
        if (k.stamp == stamp) return true;
        k.stamp = stamp;
        if (k.trigger && !seeTriggers) return true;
        if (!ShapeQueries::BoundsOverlap(k.boundsMin, k.boundsMax, probe.boundsMin, probe.boundsMax)) return true;
        Entry& e = entries[slot];
        if (!LayerHit(e, layerMask)) return true;
        ++lastTests;
        if (ShapeQueries::OverlapsSphere(e.shape, position, radius)) results[count++] = e.collider;
        return count < capacity;
    };
    for (size_t i = 0; i < wideSlots.size() && count < capacity; ++i) test(wideSlots[i]);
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
    if (triggerCount == 0 && contacts.empty() &&
        synced == Epoch{Time::frameCount, Time::fixedTime, Time::inFixedTimeStep})
        return;
    SyncMoved();
    FindContacts();
    for (size_t i = 0; i < events.size(); ++i) Deliver(events[i]);
    events.clear();
}

void PhysicsWorld::FindContacts() {
    nextContacts.clear();
    for (size_t s = 0; s < entries.size(); ++s) {
        const int slot = static_cast<int>(s);
        Entry& self = entries[slot];
        if (!self.collider || !self.trigger) continue;
        NextStamp();
        culls[slot].stamp = stamp;
        auto test = [&](int other) {
            Cull& k = culls[other];
            if (k.stamp == stamp) return true;
            k.stamp = stamp;
            if (k.trigger && other < slot) return true;   // that trigger finds this pair itself
            Entry& o = entries[other];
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
            ForBox(self.shape.boundsMin, self.shape.boundsMax, test);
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
