/*
 * Forwards the static physics calls to the one PhysicsWorld, which holds the colliders and bodies;
 * the only logic of its own is the growing buffer of OverlapSphere.
 */
#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/PhysicsWorld.h"

namespace engine {

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// When more than capacity touch, the ones kept are the first met, not the nearest. A null results,
// a capacity of zero or less, or a negative or NaN radius gives 0.
int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int capacity,
                                   int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, results, capacity, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out(64);
    for (;;) {
        const int n = OverlapSphereNonAlloc(position, radius, out.data(), static_cast<int>(out.size()), layerMask,
                                            triggers);
        // A full buffer may have cut the answer short, so only a count below its size is taken as
        // complete: exactly 64 colliders cost a second query with room for 128.
        if (n < static_cast<int>(out.size())) {
            out.resize(static_cast<size_t>(n));
            return out;
        }
        out.resize(out.size() * 2);
    }
}

// Refreshes every registered collider, moved or not, so its cost grows with their number.
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics::Simulate(float step) { PhysicsWorld::Get().Step(step); }
int Physics::NarrowTestsOfLastQuery() { return PhysicsWorld::Get().NarrowTestsOfLastQuery(); }
// A size that is zero, negative, NaN or infinite leaves the cells as they are.
void Physics::SetCellSize(float size) { PhysicsWorld::Get().SetCellSize(size); }

}  // namespace engine
