#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace game {

// The explosive barrel some kits carry. For now the health that bullets and rockets take down; the blast,
// its effects and the placement come with the props.
class ExplosiveProp final : public engine::Component {
public:
    float explosionRadius = 5;
    double currentHealth = 0;
    bool propDestroyed = false;
    engine::Vector3 position;

    void TakeDamage(double damage);

    std::string TypeName() const override { return "ExplosiveProp"; }
    static void Describe(engine::Fields<ExplosiveProp>& f);
};

}  // namespace game
