#include "engine/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::CanvasGroup)

void CanvasGroup::Describe(Fields<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::alpha);
    f.Field("interactable", &CanvasGroup::interactable);
    f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    f.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class Allows>
CanvasGroup* FindGroup(const GameObject* g, Allows allows) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        // Read in place: the pointer test runs every frame and must not allocate.
        for (const auto& c : t->gameObject()->Components()) {
            auto* group = dynamic_cast<CanvasGroup*>(c.get());
            if (!group || group->IsDestroyRequested() || !group->enabled()) continue;
            if (!allows(group)) return group;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return nullptr;
}
}  // namespace

CanvasGroup* CanvasGroup::FindNonInteractable(const GameObject* g) {
    return FindGroup(g, [](CanvasGroup* c) { return c->interactable; });
}

CanvasGroup* CanvasGroup::FindNonBlocking(const GameObject* g) {
    return FindGroup(g, [](CanvasGroup* c) { return c->blocksRaycasts; });
}

}  // namespace engine
