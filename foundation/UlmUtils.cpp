#include "foundation/UlmUtils.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

void UlmUtils::ClearMemory() {
    // Parsed templates stay cached: the shipped set is small, and dropping it would read and parse the files
    // again inside the next level start's frame. There is no collector to run.
}

engine::Vector3 UlmUtils::Abs(const engine::Vector3& value) {
    return {std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)};
}

engine::Vector2 UlmUtils::Abs(const engine::Vector2& value) { return {std::fabs(value.x), std::fabs(value.y)}; }

void UlmUtils::ChangeLayersRecursively(engine::GameObject* obj, int newLayer) {
    if (!obj) return;
    obj->layer = newLayer;
    engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) ChangeLayersRecursively(t->GetChild(i)->gameObject(), newLayer);
}

void UlmUtils::LogEmpty(const char* operation) {
    engine::Debug::LogError(std::string("UlmUtils.") + operation + ": the list is empty");
}

}  // namespace game
