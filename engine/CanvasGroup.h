#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

class GameObject;

// Fades, locks or lets taps through a whole subtree of the interface.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The first enabled group on g or above it that turns interaction (or taps) off, stopping at a group that
    // ignores its parents; none when every group allows it.
    static CanvasGroup* FindNonInteractable(const GameObject* g);
    static CanvasGroup* FindNonBlocking(const GameObject* g);

    std::string TypeName() const override { return "CanvasGroup"; }
    static void Describe(Fields<CanvasGroup>& f);
};

}  // namespace engine
