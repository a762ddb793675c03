#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MethodKey.h"

namespace engine {

// The places in the frame where engine services (input, physics, animation, rendering) hook in.
enum class FramePhase { Input, Physics, Animation, Render };

// Owns the objects of the running game and drives their life cycle frame by frame.
class Scene {
public:
    // The one scene of the running game.
    static Scene& Current();

    // Runs a callback of c; an exception it raises is logged with its message and where it came from.
    template <class F>
    static void Guarded(const Component* c, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(c, callback, e.what());
        } catch (...) {
            ReportException(c, callback, "unknown exception");
        }
    }
    static void ReportException(const Component* c, const char* callback, const char* what);
    // Replaces the scene with an empty one and clears every routine, invoke and clock (tests, restarts).
    static void ResetCurrent();

    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // constructing: the object's components get Awake and OnEnable only at FinishConstruction.
    GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr,
                                 bool constructing = false);
    void FinishConstruction(GameObject* root);

    void Destroy(Object* obj, float delay = 0);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Finds active objects only, as the engine did.
    GameObject* Find(std::string_view name) const;
    // Finds by path of names from a root ("Canvas/MainMenu/Play"), inactive ones included.
    GameObject* FindByPath(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects.size(); }

    // One frame of unscaledDelta real seconds.
    void RunFrame(float unscaledDelta = 1.0f / 60.0f);

    // Scene loading: the loader rebuilds the scene's objects after all but the persistent ones are gone.
    void SetLoader(std::function<void(Scene&)> loader) { sceneLoader = std::move(loader); }
    void RequestReload() { reloadRequested = true; }  // done at the end of the frame
    void ReloadNow();
    int loadCount = 0;

    // Application events, delivered to the components of active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    Callback<>::Token AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(FramePhase phase, Callback<>::Token token);

    // Delayed calls (Component::Invoke).
    void AddInvoke(Component* c, MethodKey key, float delay, float repeat, std::function<void()> fn);
    void CancelInvokes(Component* c, const MethodKey* key);
    bool HasInvoke(const Component* c, const MethodKey* key) const;

private:
    friend class GameObject;
    friend class Component;

    void RegisterComponent(Component* c);
    void Activate(GameObject* go);   // deliver Awake and OnEnable down an active subtree
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void MarkDestroy(GameObject* go);
    void ProcessDestroyQueue();
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c);
    void RunStarts();
    void RunInvokes();
    void Compact();
    Callback<>& Hooks(FramePhase phase) { return hooks[static_cast<int>(phase)]; }

    struct InvokeEntry {
        Component* comp;
        MethodKey key;
        double due;
        float repeat;
        std::function<void()> fn;
        unsigned long long seq;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::weak_ptr<Object> target;
        double due;
    };

    std::vector<std::shared_ptr<GameObject>> objects;   // creation order
    std::vector<Component*> components;                 // creation order
    std::vector<Component*> startQueue;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<InvokeEntry> invokes;
    std::vector<std::weak_ptr<Object>> persistent;
    Callback<> hooks[4];
    std::function<void(Scene&)> sceneLoader;
    unsigned long long invokeSeq = 0;
    double fixedTimeD = 0, timeD = 0, unscaledTimeD = 0;
    bool reloadRequested = false;
    bool needsCompact = false;
};

inline void Destroy(Object* obj, float delay = 0) { Scene::Current().Destroy(obj, delay); }
template <class T>
void Destroy(const Ref<T>& r, float delay = 0) {
    if (r) Scene::Current().Destroy(r.get(), delay);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components)
        if (!c->IsDestroyRequested() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components)
        if (!c->IsDestroyRequested() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
