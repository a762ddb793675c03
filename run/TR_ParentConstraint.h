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

// Places a node between two parents: at weight 0 where its real parent is, at 1 on the target parent. The
// angles blend component by component, unwrapped.
class TR_ParentConstraint final : public engine::Component {
public:
    bool isEnabled = true;
    float weight = 0;
    engine::Ref<engine::Transform> targetParent;
    engine::Ref<engine::Transform> parent;   // its node's parent when left empty
    engine::Ref<engine::Transform> t;        // its own node when left empty
    engine::Vector3 targetPos;
    engine::Vector3 targetRot;

    std::string TypeName() const override { return "TR_ParentConstraint"; }
    static void Describe(engine::Fields<TR_ParentConstraint>& f);

protected:
    void Update() override;
};

}  // namespace game
