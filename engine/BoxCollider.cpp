/*
 * Works out a box's world-space centre, axes and half extents from its local size and centre and
 * its object's pose.
 */
#include "engine/BoxCollider.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::BoxCollider)

void BoxCollider::Describe(Fields<BoxCollider>& f) {
    f.Base<Collider>();
    f.Field("size", &BoxCollider::size);
}

void BoxCollider::ComputeShape(ColliderShape& out) const {
    Quaternion r;
    Vector3 s;
    WorldPose(transform(), center, out.center, r, s);
    out.kind = ColliderShape::Kind::Box;
    out.axisX = r * Vector3::right;
    out.axisY = r * Vector3::up;
    out.axisZ = r * Vector3::forward;
    // fabs keeps the half extents non-negative under a mirroring scale: size 2 at scale -3 gives
    // 3.
    out.halfExtents = Vector3(std::fabs(size.x * s.x), std::fabs(size.y * s.y), std::fabs(size.z * s.z)) * 0.5f;
}

}  // namespace engine
