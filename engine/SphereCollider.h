#pragma once
#include <string>

#include "engine/Collider.h"

namespace engine {

// The radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    void ComputeShape(ColliderShape& out) const override;

    std::string TypeName() const override { return "SphereCollider"; }
    static void Describe(Fields<SphereCollider>& f);
};

}  // namespace engine
