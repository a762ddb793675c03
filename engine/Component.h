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
    Transform* transform() const { return owner ? ownerTransform() : nullptr; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const { return isEnabled && owner && ownerActive() && !IsDestroyed(); }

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
        AddInvoke(MethodKey::Of(method), time, -1, &CallByKey<T>);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float time, float repeatRate) {
        AddInvoke(MethodKey::Of(method), time, repeatRate, &CallByKey<T>);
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
    // Room for this many pending delayed calls before the list of them grows (it grows, as a vector does, at
    // each new high; a pool warmed ahead can give it room).
    size_t InvokeRoom() const { return invokeSlots.capacity(); }
    void RoomForInvokes(size_t n) { invokeSlots.reserve(n); }

    // The engine's type name of this component, as the scene description spells it.
    virtual std::string TypeName() const;

    // A new component of this one's own type, for copies of live objects; null when it can't be made.
    std::shared_ptr<Component> MakeSameType() const { return makeSame ? makeSame() : nullptr; }
    template <class T>
    static std::shared_ptr<Component> Make() {
        auto c = std::make_shared<T>();
        c->makeSame = &Make<T>;
        return c;
    }

    // Life cycle, called by the scene. Overriding FixedUpdate, Update or LateUpdate is what keeps a component
    // on that tick list: the base versions take it off, so an override never calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    using InvokeCall = void (*)(Component*, const MethodKey&);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Scene;
    friend class RoutineScheduler;

    template <class T>
    static void CallByKey(Component* c, const MethodKey& k) {
        (static_cast<T*>(c)->*k.template As<T>())();
    }
    Transform* ownerTransform() const;
    bool ownerActive() const;
    void AddInvoke(MethodKey key, float time, float repeat, InvokeCall call);
    void CancelInvokeKey(const MethodKey& key);
    bool IsInvokingKey(const MethodKey& key) const;
    void RemoveRoutine(RoutineState* s);
    // Null when refused (logged); the first step has run.
    std::shared_ptr<RoutineState> StartRoutine(Routine routine);
    void LeaveTickList(int phase);
    // Stops every routine without resuming what waits on them (the scene is going away).
    void AbandonRoutines();

    GameObject* owner = nullptr;
    std::shared_ptr<Component> (*makeSame)() = nullptr;
    unsigned long long seq = 0;   // creation order, which ticks follow
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;   // OnEnable delivered and not yet matched by OnDisable
    bool tearingDown = false;     // its OnDisable and OnDestroy are under way
    unsigned char tickOff = 0;    // bit per phase it doesn't override
    int startFrame = 0;
    // Where the scene's lists hold it (-1: not there), so that leaving one costs nothing.
    int allIndex = -1;
    int startIndex = -1;
    int tickIndex[3] = {-1, -1, -1};
    std::vector<std::shared_ptr<RoutineState>> routines;
    std::vector<unsigned> invokeSlots;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
inline Transform* Component::ownerTransform() const { return owner->transform(); }
inline bool Component::ownerActive() const { return owner->activeInHierarchy(); }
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
