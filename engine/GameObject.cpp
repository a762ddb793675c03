#include "engine/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/Prefetch.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Every change of any object's components takes the next value, so no two objects share a version and an
// object made where a destroyed one was is never taken for it by what kept a pointer.
std::atomic<unsigned> componentsStamp{0};
}

GameObject::GameObject(std::string n) : componentsVersion(++componentsStamp), name(std::move(n)) {}
GameObject::~GameObject() {
    // Last made, first gone: the transform, made first, outlives every component that reads it on its way out.
    // Each leaves the lists before its destructor runs, so that a lookup from there no longer finds it.
    while (!components.empty()) {
        auto last = std::move(components.back());
        components.pop_back();
        RefreshHead();
        last.reset();
    }
}

int GameObject::ChildCount() const { return kidTotal <= kKids || !trans ? kidTotal : trans->childCount(); }
GameObject* GameObject::ChildObject(int i) const {
    const size_t k = static_cast<size_t>(i);
    return k < kKids ? kids[k] : trans->children[k]->gameObject();
}
GameObject* GameObject::ParentObject() const { return parentObject; }

void GameObject::TakeChildren(const std::vector<Transform*>& children) {
    kidTotal = static_cast<unsigned char>(std::min<size_t>(children.size(), 255));
    kidOn = 0;
    for (size_t i = 0; i < kKids; ++i) {
        kids[i] = i < children.size() ? children[i]->gameObject() : nullptr;
        kidFirst[i] = kids[i] ? kids[i]->FirstOwnComponent() : nullptr;
        if (kids[i] && (kids[i]->selfActive || kids[i]->hierarchyActive)) kidOn |= static_cast<unsigned char>(1u << i);
    }
}

void GameObject::TellParentOfSwitch() {
    if (!parentObject) return;
    const bool mayBeOn = selfActive || hierarchyActive;
    for (size_t i = 0; i < kKids; ++i)
        if (parentObject->kids[i] == this) {
            const auto bit = static_cast<unsigned char>(1u << i);
            parentObject->kidOn = mayBeOn ? parentObject->kidOn | bit : parentObject->kidOn & ~bit;
        }
}

const Component* GameObject::FirstOwnComponent() const { return headTotal > headFrom ? head[0] : nullptr; }

void GameObject::TellParentOfComponents() {
    // A parent outlives its children's components (a destroyed one takes its subtree with it), and Bury clears
    // the link of a child torn down alone.
    if (!parentObject || IsDestroyed()) return;
    for (size_t i = 0; i < kKids; ++i)
        if (parentObject->kids[i] == this) parentObject->kidFirst[i] = FirstOwnComponent();
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    // Switched on, the parent knows before any callback, which may switch the parent; off, once both flags
    // are (a callback may have switched it back on). A switch made by a callback tells the parent itself.
    if (value) TellParentOfSwitch();
    RefreshHierarchyActive();
    if (!value) TellParentOfSwitch();
}

void GameObject::PrefetchSwitch() const {
    // The flags and the transform, then the copies of the components, children and parent, then the copies of
    // the children's first components.
    Prefetch(this);
    Prefetch(&selfActive);
    Prefetch(kidFirst);
}

void GameObject::PrefetchComponents() const {
    // Pools switch objects whose components nobody touched for a while; each would be a wait in turn. What the
    // switch reads of a component (its flags, tick slots and routines) lies in its first hundred bytes.
    auto ask = [](const Component* c) {
        const char* p = reinterpret_cast<const char*>(c);
        Prefetch(p);
        Prefetch(p + 64);
        Prefetch(p + 104);   // its routines: a third line when the component starts late in its first
    };
    // Not the transform: it is not told (see DeliverActive).
    const size_t n = ComponentTotal();
    for (size_t i = headFrom; i < n; ++i) ask(ComponentAt(i));
    // A child's first component at once, beside the child itself: a pooled bullet's art and trail are each
    // one component under the bullet. Only the child's switch lines: its own children are few, and every line
    // asked for at once holds a slot until it comes.
    const size_t kidsHere = std::min<size_t>(kidTotal, kKids);
    for (size_t i = 0; i < kidsHere; ++i) {
        if (!(kidOn & (1u << i))) continue;   // off: the switch leaves it alone
        Prefetch(kids[i]);
        Prefetch(&kids[i]->selfActive);
        if (kidFirst[i]) ask(kidFirst[i]);
    }
}

void GameObject::RefreshHierarchyActive() {
    // Asked for before anything is read: the object is nearly always switching.
    PrefetchComponents();
    const GameObject* parent = ParentObject();
    const bool now = selfActive && (!parent || parent->hierarchyActive);
    if (now == hierarchyActive) return;
    if (kidTotal == 0) {
        // A leaf (a pooled bullet, a label) tells only its own components.
        hierarchyActive = now;
        DeliverActive();
        return;
    }
    // Every flag of the subtree changes first, so an OnEnable already sees its children active. The list is
    // one buffer shared by nested calls (an OnEnable may switch other objects): each call reads its own
    // stretch by index and gives it back, so switching a pooled object allocates nothing once warm.
    static std::vector<GameObject*> changed;
    const size_t begin = changed.size();
    CollectHierarchyChange(changed, now);
    const size_t end = changed.size();
    for (size_t k = begin; k < end; ++k) changed[k]->DeliverActive();
    changed.resize(begin);
}

void GameObject::DeliverActive() {
    if (!owningScene || constructing || IsDestroyed()) return;
    // The transform, first when there is one, has no callbacks and never ticks: switching leaves it alone, and
    // so never reads it. The count is read each time: a callback may add or remove some.
    for (size_t i = headFrom; i < ComponentTotal(); ++i) {
        Component* c = ComponentAt(i);
        if (c->IsDestroyed()) continue;
        if (hierarchyActive)   // read each time: a callback may have switched the object back
            owningScene->EnableComponent(c);
        else
            owningScene->DisableComponent(c);
    }
}

void GameObject::CollectHierarchyChange(std::vector<GameObject*>& changed, bool now) {
    // Its components were asked for by the caller (RefreshHierarchyActive, or this for a child).
    hierarchyActive = now;
    changed.push_back(this);
    const int n = ChildCount();
    if (n > static_cast<int>(kKids)) {
        // The children, then their objects, are asked for side by side: not one chain of waits per child.
        for (int i = 0; i < n; ++i) Prefetch(trans->children[static_cast<size_t>(i)]);
        for (int i = 0; i < n; ++i) Prefetch(&ChildObject(i)->selfActive);
    }   // fewer: PrefetchComponents asked for them
    for (int i = 0; i < n; ++i) {
        // Off itself and in the hierarchy: it stays so.
        if (i < static_cast<int>(kKids) && !(kidOn & (1u << i))) continue;
        GameObject* child = ChildObject(i);
        const bool childNow = child->selfActive && now;
        if (childNow != child->hierarchyActive) {
            child->PrefetchComponents();
            child->CollectHierarchyChange(changed, childNow);
        }
    }
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    const size_t at = components.size();
    if (at == 0 && raw == static_cast<Component*>(trans)) {
        headFrom = 1;
    } else if (at - headFrom < kHead) {
        head[at - headFrom] = raw;
        headType[at - headFrom] = &typeid(*raw);
    }
    components.push_back(std::move(c));
    headTotal = static_cast<unsigned char>(std::min<size_t>(components.size(), 255));
    componentsVersion = ++componentsStamp;
    if (IsDestroyed()) {
        // Nothing of a destroyed object may reach the scene's lists again.
        Debug::LogWarning("[Scene] a component was added to '" + name + "', which is destroyed; it stays inert");
        return raw;
    }
    TellParentOfComponents();
    if (owningScene) {
        owningScene->RegisterComponent(raw);
        if (hierarchyActive && !constructing) owningScene->EnableComponent(raw);
    }
    return raw;
}

std::shared_ptr<Component> GameObject::RemoveComponent(Component* c) {
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == c) {
            auto keep = std::move(components[i]);
            components.erase(components.begin() + static_cast<std::ptrdiff_t>(i));
            RefreshHead();
            componentsVersion = ++componentsStamp;
            TellParentOfComponents();
            return keep;
        }
    return nullptr;
}

void GameObject::RefreshHead() {
    headFrom = !components.empty() && trans && components[0].get() == static_cast<Component*>(trans) ? 1 : 0;
    for (size_t i = 0; i < kHead; ++i) {
        const size_t at = headFrom + i;
        head[i] = at < components.size() ? components[at].get() : nullptr;
        headType[i] = head[i] ? &typeid(*head[i]) : nullptr;
    }
    headTotal = static_cast<unsigned char>(std::min<size_t>(components.size(), 255));
}

}  // namespace engine
