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

// The groups of the objects from t up, asking each object: for those above the interface's rectangles.
template <class Allows>
CanvasGroup* FindGroupOnObjects(const Transform* t, Allows allows) {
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

// The groups on rt's own object: false when they decide (the group found, or none when one ignores its
// parents), true when the parents decide.
template <class Allows>
bool ParentsDecide(const RectTransform* rt, Allows allows, CanvasGroup*& found, unsigned pass = 0) {
    bool more = false;
    bool stop = false;
    found = nullptr;
    if (CanvasGroup* group = rt->OwnGroupInPass(pass, more); group && !more) {
        if (!GroupsAllow(group, allows, found, stop)) return false;
    } else if (group) {
        for (const auto& c : rt->gameObject()->Components())
            if (!GroupsAllow(FastCast<CanvasGroup>(c.get()), allows, found, stop)) return false;
    }
    return !stop;
}

template <class Allows>
CanvasGroup* FindGroup(const GameObject* g, Allows allows) {
    // Through the interface's rectangles first, which keep what their objects hold: the pointer test runs
    // every frame over every graphic.
    const Transform* t = g ? g->transform() : nullptr;
    for (const RectTransform* rt = g ? g->GetComponent<RectTransform>() : nullptr; rt; rt = rt->parentRect()) {
        CanvasGroup* found = nullptr;
        if (!ParentsDecide(rt, allows, found)) return found;
        t = rt->transform()->parent();
    }
    // Above the rectangles (or on an object without one), asking each object.
    return FindGroupOnObjects(t, allows);
}

bool AllowsTaps(const CanvasGroup* c) { return c->blocksRaycasts; }
}  // namespace

// Kept in the rectangles for the pass: the answer from each rectangle up.
CanvasGroup* CanvasGroup::NonBlockingFrom(const RectTransform* rt, unsigned pass) {
    if (rt->groupPass == pass) return rt->passNonBlocking;
    CanvasGroup* found = nullptr;
    if (ParentsDecide(rt, AllowsTaps, found, pass)) {
        if (const RectTransform* parent = rt->ParentRectInPass(pass))
            found = NonBlockingFrom(parent, pass);
        else
            found = FindGroupOnObjects(rt->transform()->parent(), AllowsTaps);
    }
    rt->groupPass = pass;
    rt->passNonBlocking = found;
    return found;
}

CanvasGroup* CanvasGroup::FindNonBlockingInPass(const RectTransform* rt, unsigned pass) {
    if (!rt) return nullptr;
    return pass != 0 ? NonBlockingFrom(rt, pass) : FindNonBlocking(rt->gameObject());
}

CanvasGroup* CanvasGroup::FindNonInteractable(const GameObject* g) {
    return FindGroup(g, [](CanvasGroup* c) { return c->interactable; });
}

CanvasGroup* CanvasGroup::FindNonBlocking(const GameObject* g) { return FindGroup(g, AllowsTaps); }

}  // namespace engine
