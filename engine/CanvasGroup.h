#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace engine {

class GameObject;
class RectTransform;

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
    // FindNonBlocking of rt's object for one pass of the pointer test (see RectTransform::RectInPass): what a
    // rectangle's parents hold is looked at once in the pass, however many of the graphics under them ask.
    static CanvasGroup* FindNonBlockingInPass(const RectTransform* rt, unsigned pass);

    std::string TypeName() const override { return "CanvasGroup"; }
    static void Describe(Fields<CanvasGroup>& f);

private:
    static CanvasGroup* NonBlockingFrom(const RectTransform* rt, unsigned pass);
};

}  // namespace engine
