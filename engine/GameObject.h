#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/FastCast.h"
#include "engine/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
    // First, beside the base's flags: what switching the object reads, on the two lines after the counts of its
    // shared block (its slot starts a line).
    Transform* trans = nullptr;
    Scene* owningScene = nullptr;
    bool selfActive = true;
    bool hierarchyActive = true;
    bool constructing = false;
    bool tearingDown = false;   // its teardown is under way
    // The second line holds copies of the first few components and children and of the parent, with the
    // counts (capped at 255: more means "look in the lists"), so that switching an object reaches its
    // components, its parent and its first children without waiting for any list's memory or transform first.
    // The transform keeps them current whenever its parent or children change; the object when components do.
    unsigned char headTotal = 0;   // components.size()
    unsigned char kidTotal = 0;    // the transform's child count
    // 1 when the first component is the transform, which is kept apart (trans): the copies start after it, so
    // that they reach one further (a zombie's own script comes after a collider, a body and an animator).
    unsigned char headFrom = 0;
    // Bit i clear: kids[i] is off, itself and in the hierarchy, so a switch here would leave it as it is; the
    // switch then neither asks for its lines nor reads them (a pooled bullet's hidden effect). Set whenever
    // the child may be on; cleared only once both its flags are seen off.
    unsigned char kidOn = 0;
    static constexpr size_t kHead = 4;
    Component* head[kHead] = {};                  // components[headFrom + i].get()
    GameObject* parentObject = nullptr;           // the parent transform's object
    static constexpr size_t kKids = 2;
    GameObject* kids[kKids] = {};                 // the first children's objects
    // The third line: the dynamic types (typeid) of the components copied in head, beside the list, so that a
    // lookup by type reads only the component it finds.
    const std::type_info* headType[kHead] = {};
    std::vector<std::shared_ptr<Component>> components;
    int sceneIndex = -1;        // in the scene's list of objects
    unsigned componentsVersion = 0;

public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

private:
    // After the names (the tag stays on one line for CompareTag): the first component past the transform of
    // each of the first children, so that asking ahead for a switch reaches the children's components from
    // this object's lines, not only once the children's own have come. Only addresses to ask for, never read
    // through; kept current with the children and their components (TakeChildren, TellParentOfComponents).
    const Component* kidFirst[kKids] = {};

public:
    Transform* transform() const { return trans; }
    bool activeSelf() const { return selfActive; }
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const { return owningScene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Takes ownership of a component made elsewhere (the template loader's factories).
    Component* AddComponentInstance(std::shared_ptr<Component> c);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }
    // Changes whenever a component is added or removed, so that what caches them knows to look again.
    unsigned ComponentsVersion() const { return componentsVersion; }

    // For a pass or pool that switches or destroys many objects in a row, each of which would wait on its
    // lines in turn: PrefetchSwitch a few objects ahead (it reads nothing, so any address will do), then
    // PrefetchComponents one or two ahead, once the object's own lines have come (it reads them, so the object
    // must be alive): it asks for the components' lines and the first children's objects.
    void PrefetchSwitch() const;
    void PrefetchComponents() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    int ChildCount() const;
    GameObject* ChildObject(int i) const;
    GameObject* ParentObject() const;
    void RefreshHierarchyActive();   // recompute and deliver enable/disable down the subtree
    // Sets the flag to `now` here and below where it changes, listing each object it changed on.
    void CollectHierarchyChange(std::vector<GameObject*>& changed, bool now);
    void DeliverActive();   // enable or disable the components as the flag now says
    std::shared_ptr<Component> RemoveComponent(Component* c);
    Component* ComponentAt(size_t i) const {
        const size_t j = i - headFrom;   // the transform's place wraps past the copies
        return j < kHead ? head[j] : components[i].get();
    }
    size_t ComponentTotal() const { return headTotal < 255 ? headTotal : components.size(); }
    // Whether a T may be the transform: only the transform's own type and those it derives from.
    template <class T>
    static constexpr bool kMayBeTransform =
        std::is_same_v<std::remove_cv_t<T>, Transform> || std::is_base_of_v<std::remove_cv_t<T>, Component>;
    void RefreshHead();
    // The first component past the transform (the one a child's switch would wait on first), or null.
    const Component* FirstOwnComponent() const;
    // This object's components changed: its parent's copy of its first one follows.
    void TellParentOfComponents();
    // This object may have been switched: its parent's bit for it follows its flags.
    void TellParentOfSwitch();
    // The transform's children changed (or it took or left a parent).
    void TakeChildren(const std::vector<Transform*>& children);
};

}  // namespace engine

#include "engine/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    if constexpr (std::is_default_constructible_v<T>) c->makeSame = &Component::Make<T>;
    T* raw = c.get();
    AddComponentInstance(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const size_t n = ComponentTotal();
    for (size_t i = kMayBeTransform<T> ? 0 : headFrom; i < n; ++i) {
        const size_t j = i - headFrom;
        Component* c = ComponentAt(i);
        T* t = j < kHead ? FastCastAs<T>(c, headType[j]) : FastCast<T>(c);
        if (t && !c->IsDestroyed()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    const size_t n = ComponentTotal();
    for (size_t i = kMayBeTransform<T> ? 0 : headFrom; i < n; ++i) {
        const size_t j = i - headFrom;
        Component* c = ComponentAt(i);
        T* t = j < kHead ? FastCastAs<T>(c, headType[j]) : FastCast<T>(c);
        if (t && !c->IsDestroyed()) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !hierarchyActive) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < ChildCount(); ++i)
        if (auto* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !hierarchyActive) return out;
    auto mine = GetComponents<T>();
    out.insert(out.end(), mine.begin(), mine.end());
    for (int i = 0; i < ChildCount(); ++i) {
        auto sub = ChildObject(i)->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (auto* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
