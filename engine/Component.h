#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/MethodKey.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;


// A behaviour attached to a GameObject, with the engine's life cycle.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& c);
    void StopAllCoroutines();
    size_t RunningRoutineCount() const;

    // Delayed calls of a method, in scaled time.
    template <class T>
    void Invoke(void (T::*method)(), float time) {
        AddInvoke(MethodKey::Of(method), time, -1, [this, method] { (static_cast<T*>(this)->*method)(); });
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float time, float repeatRate) {
        AddInvoke(MethodKey::Of(method), time, repeatRate, [this, method] { (static_cast<T*>(this)->*method)(); });
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKey(MethodKey::Of(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKey(MethodKey::Of(method));
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // The engine's type name of this component, as the scene description spells it.
    virtual std::string TypeName() const;

    // Life cycle, called by the scene.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    void AddInvoke(MethodKey key, float time, float repeat, std::function<void()> fn);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;
    void RemoveRoutine(RoutineState* s);

    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    int startFrame = 0;
    bool enabledCalled = false;   // OnEnable delivered and not yet matched by OnDisable
    bool destroyed = false;
    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner->template GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->template GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->template GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->template GetComponentsInChildren<T>(includeInactive);
}
}  // namespace engine
