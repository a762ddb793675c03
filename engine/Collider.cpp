/*
 * Ties a collider's life cycle to the physics world: enabling registers it, disabling or
 * destroying it takes it out. Bounds come from the shape the world holds, not from the transform
 * at the time of the call.
 */
#include "engine/Collider.h"

#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace engine {

void Collider::Describe(Fields<Collider>& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("center", &Collider::center);
}

Collider::~Collider() {
    // The slot is negative while unregistered, so a collider already taken out is not removed
    // twice.
    if (worldSlot >= 0) PhysicsWorld::Get().Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

void Collider::WorldPose(const Transform* t, const Vector3& localPoint, Vector3& point, Quaternion& rotation,
                         Vector3& scale) {
    point = t->TransformPoint(localPoint);
    rotation = t->rotation();
    scale = t->lossyScale();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
    ColliderShape s;
    Bounds b;
    // Without a shape in the world the result is a default Bounds.
    if (PhysicsWorld::Get().ShapeOf(this, s)) b.SetMinMax(s.boundsMin, s.boundsMax);
    return b;
}

}  // namespace engine
