#include "run/ChildToTransform.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(ChildToTransform)

void ChildToTransform::Describe(engine::Fields<ChildToTransform>& f) {
    f.Field("maintainOffset", &ChildToTransform::maintainOffset);
    f.Field("targetParent", &ChildToTransform::targetParent);
}

void ChildToTransform::Awake() {
    if (!targetParent) {
        // Left where it is rather than torn out of its hierarchy to the scene's root.
        engine::Debug::LogError("[ChildToTransform] '" + name() + "' has no parent to move under");
        return;
    }
    transform()->SetParent(targetParent.get(), maintainOffset);
    if (!maintainOffset) transform()->SetLocalPosition(engine::Vector3::zero);
}

}  // namespace game
