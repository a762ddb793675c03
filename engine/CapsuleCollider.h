#pragma once
#include <string>

#include "engine/Collider.h"

namespace engine {

// A capsule along one local axis (direction 0 = x, 1 = y, 2 = z). height is the whole length, caps included;
// a height below twice the radius is a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    void ComputeShape(ColliderShape& out) const override;

    std::string TypeName() const override { return "CapsuleCollider"; }
    static void Describe(Fields<CapsuleCollider>& f);
};

}  // namespace engine
