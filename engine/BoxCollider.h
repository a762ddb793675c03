#pragma once
#include <string>

#include "engine/Collider.h"

namespace engine {

// A box turned with its object; size is scaled by the object's scale.
class BoxCollider final : public Collider {
public:
    Vector3 size = Vector3::one;

    void ComputeShape(ColliderShape& out) const override;

    std::string TypeName() const override { return "BoxCollider"; }
    static void Describe(Fields<BoxCollider>& f);
};

}  // namespace engine
