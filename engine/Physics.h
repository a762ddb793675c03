#pragma once
#include <limits>
#include <vector>

#include "engine/Vector3.h"

namespace engine {

class Collider;
class Transform;

// Whether a query sees trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    Transform* transform() const;
};

// The physics queries and step. Colliders live in a broad phase of cells along z, the run's axis: a query
// visits only the cells its segment or sphere spans. Poses are read from the transforms once per fixed step
// and once per frame, at the first query (or the step) that needs them, and only for colliders whose transform
// (or a parent) changed since; a collider moved and queried in the same step is seen where it was, unless
// SyncTransforms runs between. A collider enabled since is seen at once. A change of a collider's own values
// (center, size, radius, trigger flag) is read with its pose, or by SyncTransforms; an object's layer is read
// at each query.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    static inline Vector3 gravity{0, -9.81f, 0};
    // Rays and overlaps hit triggers unless a query says otherwise, as the engine's default did.
    static inline bool queriesHitTriggers = true;

    // The nearest hit along the ray within maxDistance on the mask's layers. A ray that starts inside a shape
    // does not hit that shape. A direction of zero length hits nothing.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The colliders touching the sphere, at most `capacity` of them, into results; returns how many.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, Collider** results, int capacity,
                                     int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Reads every collider's pose from its transform, and its own values, now.
    static void SyncTransforms();
    // One fixed step: dynamic bodies move, then trigger enter, stay and exit are delivered. The frame loop
    // calls it after FixedUpdate.
    static void Simulate(float step);

    // Shape tests made by the last query, for checking that the broad phase keeps queries local.
    static int NarrowTestsOfLastQuery();
    // Length of a broad-phase cell along z; changing it rebuilds the cells.
    static void SetCellSize(float size);
};

}  // namespace engine
