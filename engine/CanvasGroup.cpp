#include "engine/CanvasGroup.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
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
// The groups of one object: false once a group that does not allow it is found (in `found`); `stop` when a
// group ignores its parents.
template <class Allows>
bool GroupsAllow(CanvasGroup* group, Allows allows, CanvasGroup*& found, bool& stop) {
    if (!group || group->IsDestroyRequested() || !group->enabled()) return true;
    if (!allows(group)) {
        found = group;
        return false;
    }
    stop = stop || group->ignoreParentGroups;
    return true;
}

template <class Allows>
CanvasGroup* FindGroup(const GameObject* g, Allows allows) {
    // Through the interface's rectangles first, which keep what their objects hold: the pointer test runs
    // every frame over every graphic.
    Transform* t = g ? g->transform() : nullptr;
    for (const RectTransform* rt = g ? g->GetComponent<RectTransform>() : nullptr; rt; rt = rt->parentRect()) {
        bool more = false;
        CanvasGroup* found = nullptr;
        bool stop = false;
        if (CanvasGroup* group = rt->OwnGroup(more); group && !more) {
            if (!GroupsAllow(group, allows, found, stop)) return found;
        } else if (group) {
            for (const auto& c : rt->gameObject()->Components())
                if (!GroupsAllow(FastCast<CanvasGroup>(c.get()), allows, found, stop)) return found;
        }
        if (stop) return nullptr;
        t = rt->transform()->parent();
    }
    // Above the rectangles (or on an object without one), asking each object.
    for (; t; t = t->parent()) {
        bool stop = false;
        CanvasGroup* found = nullptr;
        // Read in place: the pointer test must not allocate.
        for (const auto& c : t->gameObject()->Components())
            if (!GroupsAllow(FastCast<CanvasGroup>(c.get()), allows, found, stop)) return found;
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
