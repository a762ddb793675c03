#include "engine/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// Every change of any object's components takes the next value, so no two objects share a version and an
// object made where a destroyed one was is never taken for it by what kept a pointer.
std::atomic<unsigned> componentsStamp{0};
}

GameObject::GameObject(std::string n) : name(std::move(n)), componentsVersion(++componentsStamp) {}
GameObject::~GameObject() = default;

int GameObject::ChildCount() const { return trans ? trans->childCount() : 0; }
GameObject* GameObject::ChildObject(int i) const { return trans->GetChild(i)->gameObject(); }
GameObject* GameObject::ParentObject() const {
    return trans && trans->parent() ? trans->parent()->gameObject() : nullptr;
}

void GameObject::SetActive(bool value) {
    if (selfActive == value) return;
    selfActive = value;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    // Every flag of the subtree changes first, so an OnEnable already sees its children active. The list is
    // one buffer shared by nested calls (an OnEnable may switch other objects): each call reads its own
    // stretch by index and gives it back, so switching a pooled object allocates nothing once warm.
    static std::vector<GameObject*> changed;
    const size_t begin = changed.size();
    CollectHierarchyChange(changed);
    const size_t end = changed.size();
    for (size_t k = begin; k < end; ++k) {
        GameObject* o = changed[k];
        if (!o->owningScene || o->constructing || o->IsDestroyed()) continue;
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->IsDestroyed()) continue;
            if (o->hierarchyActive)
                o->owningScene->EnableComponent(c);
            else
                o->owningScene->DisableComponent(c);
        }
    }
    changed.resize(begin);
}

void GameObject::CollectHierarchyChange(std::vector<GameObject*>& changed) {
    bool parentActive = !ParentObject() || ParentObject()->hierarchyActive;
    bool now = selfActive && parentActive;
    if (now == hierarchyActive) return;
    hierarchyActive = now;
    changed.push_back(this);
    for (int i = 0; i < ChildCount(); ++i) ChildObject(i)->CollectHierarchyChange(changed);
}

Component* GameObject::AddComponentInstance(std::shared_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    components.push_back(std::move(c));
    componentsVersion = ++componentsStamp;
    if (IsDestroyed()) {
        // Nothing of a destroyed object may reach the scene's lists again.
        Debug::LogWarning("[Scene] a component was added to '" + name + "', which is destroyed; it stays inert");
        return raw;
    }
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
            componentsVersion = ++componentsStamp;
            return keep;
        }
    return nullptr;
}

}  // namespace engine
