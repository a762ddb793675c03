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
//
// Every list the frame walks holds components by stable slots (each component knows where it sits in each),
// so leaving a list costs nothing and never shifts it while it is walked; holes are closed when enough have
// gathered and no walk is under way. Only the end of a frame frees: an object torn down before that (by
// DestroyImmediate) waits in the graveyard, so no callback still on the stack can touch freed memory.
class Scene {
public:
    // The one scene of the running game.
    static Scene& Current();

    // Runs a callback of c; an exception it raises is logged with its message and where it came from.
    template <class F>
    static void Guarded(const Component* c, const char* callback, F&& f) {
        ++callDepth;
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(c, callback, e.what());
        } catch (...) {
            ReportException(c, callback, "unknown exception");
        }
        --callDepth;
    }
    static void ReportException(const Component* c, const char* callback, const char* what);
    // How many game callbacks are on the stack; nothing is freed while one is.
    static inline int callDepth = 0;
    // Replaces the scene with an empty one and clears every routine, invoke and clock (tests, restarts).
    static void ResetCurrent();

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // constructing: the object's components get Awake and OnEnable only at FinishConstruction.
    GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr,
                                 bool constructing = false);
    void FinishConstruction(GameObject* root);

    // At the end of the frame the object, with whatever hangs under it by then, is disabled (every OnDisable,
    // parent first) and then destroyed (every OnDestroy).
    void Destroy(Object* obj, float delay = 0);
    // The same teardown at once; the memory goes at the end of the frame.
    void DestroyImmediate(Object* obj);
    // Root objects only; a child is refused with a warning.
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
    size_t ObjectCount() const { return objects.size() - objectHoles; }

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

    // Hooks run in their phase of every frame; an exception one raises is logged and the frame goes on.
    Callback<>::Token AddHook(FramePhase phase, std::function<void()> fn);
    void RemoveHook(FramePhase phase, Callback<>::Token token);

    // Delayed calls (Component::Invoke), due in order of their time: a frame costs what is due.
    void AddInvoke(Component* c, const MethodKey& key, float delay, float repeat, Component::InvokeCall call);
    void CancelInvokes(Component* c, const MethodKey* key);
    bool HasInvoke(const Component* c, const MethodKey* key) const;

    // The tick lists, one per phase.
    static constexpr int kTickFixed = 0, kTickUpdate = 1, kTickLate = 2;
    // What the frame walks in a phase, holes included (tests and benchmarks read it).
    size_t TickListSize(int phase) const { return ticks[phase].entries.size(); }

private:
    friend class GameObject;
    friend class Component;

    struct TickEntry {
        Component* c;   // null: left for good
        bool live;      // false: off the list until it comes back to this slot
    };
    struct TickList {
        std::vector<TickEntry> entries;   // in creation order
        std::vector<TickEntry> pending;   // come back after their slot was closed; merged before a walk
        size_t holes = 0;
        unsigned long long lastSeq = 0;   // of the last entry, so that a newer component may simply go after it
    };
    struct InvokeSlot {
        Component* comp = nullptr;
        MethodKey key;
        float repeat = 0;
        Component::InvokeCall call = nullptr;
        unsigned gen = 0;
        unsigned ownerAt = 0;   // its place in its component's own list, so a call leaves that list at once
        bool live = false;
    };
    struct InvokeDue {
        double due;
        unsigned long long seq;
        unsigned slot, gen;
        Component* comp;   // only to ask for its memory ahead: the slot's gen says whether it is still the call
    };
    struct DelayedDestroy {
        double due;
        unsigned long long seq;
        std::weak_ptr<Object> target;
    };

    void RegisterComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);

    // Ticks.
    void JoinTicks(Component* c);
    void LeaveTicks(Component* c);
    void LeaveTick(Component* c, int phase);
    void ForgetTicks(Component* c);
    void PrepareTicks(int phase);
    template <class Call>
    void WalkTicks(int phase, const char* name, Call call);
    void RunStarts();
    void RunInvokes();
    void QueueInvoke(const InvokeDue& d);
    const InvokeDue* NextInvoke() const;

    // Destruction.
    void QueueDestroy(Object* obj);
    void ProcessDestroyQueue();
    void TearDown(std::vector<GameObject*>& objs, std::vector<Component*>& comps);
    void Bury(Component* c, bool alone);
    void Bury(GameObject* go);
    void ReleaseInvoke(unsigned slot);
    void DropFromOwner(Component* c, unsigned slot);
    void ReleaseInvokes(Component* c);
    void FreeGraveyard();
    void CloseHoles();
    bool Quiet() const { return !inFrame && callDepth == 0; }

    Callback<>& Hooks(FramePhase phase) { return hooks[static_cast<int>(phase)]; }
    void RunHooks(FramePhase phase, const char* name);
    template <class Call>
    void SendToActive(const char* name, Call call);

    std::vector<std::shared_ptr<GameObject>> objects;   // creation order; null where one was destroyed
    size_t objectHoles = 0;
    std::vector<Component*> components;                 // creation order; null where one was destroyed
    size_t componentHoles = 0;
    TickList ticks[3];
    std::vector<TickEntry> tickScratch;
    std::vector<Component*> startQueue;                 // null where one left
    std::vector<Object*> destroyQueue;                  // this frame's Destroy calls (freed only after them)
    std::vector<DelayedDestroy> delayedDestroys;        // a heap by due time
    std::vector<InvokeSlot> invokeSlots;
    std::vector<unsigned> freeInvokeSlots;
    // Pending calls, in order of due time, then of setting. One set no earlier than the last of the run goes at
    // its end (nearly all: the game uses a few fixed delays), any other into the heap; the next due is the
    // earlier of their fronts.
    std::vector<InvokeDue> invokeRun;
    size_t invokeRunHead = 0;                           // what is before it has been taken
    std::vector<InvokeDue> invokeHeap;
    size_t deadInvokes = 0;                             // cancelled entries still in the run or the heap
    std::vector<std::shared_ptr<Object>> graveyard, graveSpare;   // torn down, freed at the end of the frame
    std::vector<std::weak_ptr<Object>> persistent;
    Callback<> hooks[4];
    std::function<void(Scene&)> sceneLoader;
    unsigned long long componentSeq = 0, invokeSeq = 0, destroySeq = 0;
    double fixedTimeD = 0, timeD = 0, unscaledTimeD = 0;
    bool reloadRequested = false;
    bool inFrame = false;
};

inline void Destroy(Object* obj, float delay = 0) { Scene::Current().Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { Scene::Current().DestroyImmediate(obj); }
template <class T>
void Destroy(const Ref<T>& r, float delay = 0) {
    if (r) Scene::Current().Destroy(r.get(), delay);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components)
        if (c && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = FastCast<T>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : components)
        if (c && !c->IsDestroyed() && (includeInactive || c->isActiveAndEnabled()))
            if (auto* t = FastCast<T>(c)) out.push_back(t);
    return out;
}

}  // namespace engine
