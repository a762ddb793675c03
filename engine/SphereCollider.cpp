/*
 * Registers the sphere collider, describes its radius field and computes its world-space shape.
 */
#include "engine/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::SphereCollider)

void SphereCollider::Describe(Fields<SphereCollider>& f) {
    f.Base<Collider>();
    f.Field("radius", &SphereCollider::radius);
}

void SphereCollider::ComputeShape(ColliderShape& out) const {
    Quaternion r;
    Vector3 s;
    WorldPose(transform(), center, out.center, r, s);
    out.kind = ColliderShape::Kind::Sphere;
    // The absolute values keep a mirrored object's radius positive: 0.5 under scale (-2, 1, 1)
    // gives 1.
    out.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    out.halfSegment = 0;
}

}  // namespace engine
