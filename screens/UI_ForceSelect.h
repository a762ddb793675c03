#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace game {

// The tutorial's forced tap prompt. For now what ending a prompt does to the game; the prompts themselves
// come with the tutorial panels.
class UI_ForceSelect final : public engine::Component {
public:
    static inline engine::Ref<UI_ForceSelect> instance;
    static inline bool IsActive = false;

    // Ends the current prompt: time runs again and no prompt is active.
    static void Disable();

    std::string TypeName() const override { return "UI_ForceSelect"; }
};

}  // namespace game
