/*
 * Registers a body with the shared PhysicsWorld while it is enabled and turns forces into velocity
 * or pending acceleration. Position is not stored here: it is read from and written to the
 * transform.
 */
#include "engine/Rigidbody.h"

#include "engine/ComponentRegistry.h"
#include "engine/PhysicsWorld.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::Rigidbody)

void Rigidbody::Describe(Fields<Rigidbody>& f) {
    f.Field("isKinematic", &Rigidbody::isKinematic);
    f.Field("useGravity", &Rigidbody::useGravity);
    f.Field("mass", &Rigidbody::mass);
    f.Field("velocity", &Rigidbody::velocity);
}

Rigidbody::~Rigidbody() {
    // The initial slot of -1 skips the call; a body still registered must not leave its pointer
    // behind.
    if (worldSlot >= 0) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(this); }

void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A mass of zero or less counts as 1: a force of 10 gives 5 at mass 2 and 10 at mass 0.
    const float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force: pendingAcceleration += force / m; break;
        case ForceMode::Acceleration: pendingAcceleration += force; break;
        case ForceMode::Impulse: velocity += force / m; break;
        case ForceMode::VelocityChange: velocity += force; break;
    }
}

}  // namespace engine
