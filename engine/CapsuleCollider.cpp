/*
 * Turns a capsule's local settings and its transform into the world-space axis, radius and half
 * segment of a ColliderShape.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::CapsuleCollider)

void CapsuleCollider::Describe(Fields<CapsuleCollider>& f) {
    f.Base<Collider>();
    f.Field("radius", &CapsuleCollider::radius);
    f.Field("height", &CapsuleCollider::height);
    f.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::ComputeShape(ColliderShape& out) const {
    Quaternion r;
    Vector3 s;
    WorldPose(transform(), center, out.center, r, s);
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3 local = axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward;
    const float along = std::fabs(s[axis]);
    // The larger cross scale wins, so the section stays round. With scale (2, 3, 1), direction 1,
    // radius 0.5 and height 2, across is 2 and along is 3: the radius becomes 1 and the half
    // segment 2 * 3 * 0.5 - 1 = 2.
    const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    out.kind = ColliderShape::Kind::Capsule;
    out.axis = (r * local).normalized();
    out.radius = std::fabs(radius) * across;
    out.halfSegment = std::max(std::fabs(height) * along * 0.5f - out.radius, 0.0f);
}

}  // namespace engine
