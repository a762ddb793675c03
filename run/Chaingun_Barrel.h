#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

// Spins the vehicle chaingun's barrels while the screen is touched.
class Chaingun_Barrel final : public engine::Component {
public:
    float rotSpeed = 8;   // degrees per second
    engine::Ref<engine::Transform> chaingunBarrel;

    std::string TypeName() const override { return "Chaingun_Barrel"; }
    static void Describe(engine::Fields<Chaingun_Barrel>& f);

protected:
    void FixedUpdate() override;
};

}  // namespace game
