/*
 * Each frame places a node at a weighted blend of two transforms' positions and Euler angles.
 */
#include "run/TR_ParentConstraint.h"

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(TR_ParentConstraint)

void TR_ParentConstraint::Describe(engine::Fields<TR_ParentConstraint>& f) {
    f.Field("isEnabled", &TR_ParentConstraint::isEnabled);
    f.Field("weight", &TR_ParentConstraint::weight);
    f.Field("targetParent", &TR_ParentConstraint::targetParent);
    f.Field("parent", &TR_ParentConstraint::parent);
    f.Field("t", &TR_ParentConstraint::t);
}

void TR_ParentConstraint::Update() {
    if (!isEnabled) return;
    // Empty references are filled once and then kept, so a later change of the node's parent is
    // not followed. A node at the root with no parent assigned stays where it is.
    if (!t) t = transform();
    if (!parent) parent = transform()->parent();
    if (!targetParent || !parent || !t) return;
    const float w = engine::Mathf::Clamp01(weight);
    targetPos = engine::Vector3::Lerp(parent->position(), targetParent->position(), w);
    const engine::Vector3 from = parent->eulerAngles(), to = targetParent->eulerAngles();
    // Angles take the numeric path, not the shortest turn: from 350 to 10 at weight 0.5 gives 180,
    // not 0.
    targetRot = {engine::Mathf::Lerp(from.x, to.x, w), engine::Mathf::Lerp(from.y, to.y, w),
                 engine::Mathf::Lerp(from.z, to.z, w)};
    t->SetPosition(targetPos);
    t->SetEulerAngles(targetRot);
}

}  // namespace game
