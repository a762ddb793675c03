#pragma once
#include "engine/Collider.h"
#include "engine/Vector3.h"

namespace engine {

// The narrow-phase geometry of the physics world: rays and overlaps against one world shape.
class ShapeQueries {
public:
    // A ray (unit direction) against the shape: the distance and the surface normal of the first hit within
    // maxDistance. An origin inside the shape hits nothing, as the engine's rays did.
    static bool Ray(const ColliderShape& s, const Vector3& origin, const Vector3& direction, float maxDistance,
                    float& distance, Vector3& normal);
    static bool Contains(const ColliderShape& s, const Vector3& point);
    static bool OverlapsSphere(const ColliderShape& s, const Vector3& center, float radius);
    static bool Overlap(const ColliderShape& a, const ColliderShape& b);

    // The segment from origin along a unit direction for maxDistance against a box given by its corners;
    // inverseDirection holds 1 / direction per axis (infinite for a zero component).
    static bool RayBounds(const Vector3& boundsMin, const Vector3& boundsMax, const Vector3& origin,
                          const Vector3& inverseDirection, float maxDistance);
    static bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b);

    // Fills the world bounds of a shape whose other fields are set.
    static void UpdateBounds(ColliderShape& s);
};

}  // namespace engine
