#pragma once
#include <algorithm>
#include <cmath>
#include <utility>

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
    // inverseDirection holds 1 / direction per axis (infinite for a zero component). Inline: a ray asks it of
    // every collider in the cells it crosses.
    static bool RayBounds(const Vector3& boundsMin, const Vector3& boundsMax, const Vector3& origin,
                          const Vector3& inverseDirection, float maxDistance) {
        float tMin = 0, tMax = maxDistance;
        return Slab(boundsMin.x, boundsMax.x, origin.x, inverseDirection.x, tMin, tMax) &&
               Slab(boundsMin.y, boundsMax.y, origin.y, inverseDirection.y, tMin, tMax) &&
               Slab(boundsMin.z, boundsMax.z, origin.z, inverseDirection.z, tMin, tMax);
    }
    static bool BoundsOverlap(const Vector3& aMin, const Vector3& aMax, const Vector3& bMin, const Vector3& bMax) {
        return !(aMax.x < bMin.x || bMax.x < aMin.x || aMax.y < bMin.y || bMax.y < aMin.y || aMax.z < bMin.z ||
                 bMax.z < aMin.z);
    }
    static bool BoundsOverlap(const ColliderShape& a, const ColliderShape& b) {
        return BoundsOverlap(a.boundsMin, a.boundsMax, b.boundsMin, b.boundsMax);
    }

    // Fills the world bounds of a shape whose other fields are set.
    static void UpdateBounds(ColliderShape& s);

private:
    // Narrows [tMin, tMax] to where the ray is between lo and hi on one axis; false once it is empty.
    static bool Slab(float lo, float hi, float o, float inv, float& tMin, float& tMax) {
        if (std::isinf(inv)) return !(o < lo || o > hi);
        float t1 = (lo - o) * inv, t2 = (hi - o) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        return !(tMin > tMax);
    }
};

}  // namespace engine
