#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace engine {

enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// A body the physics step moves. A kinematic body moves only when told (MovePosition); a dynamic one also
// falls with gravity and keeps its velocity from step to step. There is no collision response: bodies pass
// through each other and report trigger contacts. A trigger contact needs a rigid body on at least one side.
class Rigidbody final : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    Vector3 velocity;

    // Kinematic moves land at once, so a ray cast right after sees the body where it was put.
    void MovePosition(const Vector3& position);
    Vector3 position() const;
    // Force and Acceleration act over the next step; Impulse and VelocityChange at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    ~Rigidbody() override;

    std::string TypeName() const override { return "Rigidbody"; }
    static void Describe(Fields<Rigidbody>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Vector3 pendingAcceleration;
    int worldSlot = -1;
};

}  // namespace engine
