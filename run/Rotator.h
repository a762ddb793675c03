#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Space.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// Turns its object at a steady rate: vector (degrees per unit of speed) times speed every second.
class Rotator final : public engine::Component {
public:
    float speed = 0;
    engine::Vector3 vector;
    bool randomOffset = false;
    engine::Space space = engine::Space::Self;
    engine::Ref<engine::Transform> myTrans;
    engine::Vector3 newEulerAngle;   // nothing reads it

    std::string TypeName() const override { return "Rotator"; }
    static void Describe(engine::Fields<Rotator>& f);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
