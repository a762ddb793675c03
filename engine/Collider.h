#pragma once
#include <string>

#include "engine/Bounds.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;

// A collider's shape in world space, as the physics world keeps it between syncs.
struct ColliderShape {
    enum class Kind { Sphere, Capsule, Box };
    Kind kind = Kind::Sphere;
    Vector3 center;                 // the middle of every kind
    float radius = 0;               // sphere and capsule
    Vector3 axis = Vector3::up;     // capsule: unit direction of its core segment
    float halfSegment = 0;          // capsule: half the length of the core segment (the caps excluded)
    Vector3 axisX = Vector3::right, axisY = Vector3::up, axisZ = Vector3::forward;   // box: world axes
    Vector3 halfExtents;            // box
    Vector3 boundsMin, boundsMax;   // world axis-aligned bounds
};

// Base of the sphere, box and capsule colliders. Its layer and tag are its object's. An enabled collider on an
// active object takes part in queries and trigger contacts; a disabled one, or one on an inactive object, does
// not. Poses are read from the transforms when the world syncs (see Physics); the shape's own values (center,
// radius, size, trigger flag) with them.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vector3 center;   // in the object's local space

    ~Collider() override;

    // The rigid body on this object or its nearest parent that has one; none without.
    Rigidbody* attachedRigidbody() const;
    // World bounds as of the last sync.
    Bounds bounds() const;

    // The world shape of this collider from its transform now.
    virtual void ComputeShape(ColliderShape& out) const = 0;

    // The world position of `center`, the world rotation and the lossy scale of t, from its cached matrix.
    static void WorldPose(const Transform* t, const Vector3& localPoint, Vector3& point, Quaternion& rotation,
                          Vector3& scale);

    static void Describe(Fields<Collider>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int worldSlot = -1;   // index in the physics world while registered
};

}  // namespace engine
