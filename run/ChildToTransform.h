#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

// Moves its node under another when it is created: where it stands with maintainOffset, else onto it.
class ChildToTransform final : public engine::Component {
public:
    bool maintainOffset = false;
    engine::Ref<engine::Transform> targetParent;

    std::string TypeName() const override { return "ChildToTransform"; }
    static void Describe(engine::Fields<ChildToTransform>& f);

protected:
    void Awake() override;
};

}  // namespace game
