#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

// Floats a prop up and down above where it stood and spins it about its vertical axis.
class BobAndSpin final : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTransform;   // its own node when left empty
    float spinRate = 30;                              // degrees per second
    float randomSpinOffsetRange = 0;
    float bobRate = 1;
    float bobHeight = 0.5f;
    float heightOffset = 1;
    engine::Vector3 origPos;
    engine::Vector3 pos;
    engine::Vector3 rot;

    std::string TypeName() const override { return "BobAndSpin"; }
    static void Describe(engine::Fields<BobAndSpin>& f);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
