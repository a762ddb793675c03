#include "engine/Collider.h"

#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"

namespace engine {

void Collider::Describe(Fields<Collider>& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("center", &Collider::center);
}

Collider::~Collider() {
    if (worldSlot >= 0) PhysicsWorld::Get().Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }

void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr; }

Bounds Collider::bounds() const {
    ColliderShape s;
    Bounds b;
    if (PhysicsWorld::Get().ShapeOf(this, s)) b.SetMinMax(s.boundsMin, s.boundsMax);
    return b;
}

}  // namespace engine
