#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
std::unique_ptr<Scene>& CurrentSlot() {
    static std::unique_ptr<Scene> current = std::make_unique<Scene>();
    return current;
}
}  // namespace

Scene& Scene::Current() { return *CurrentSlot(); }

void Scene::ReportException(const Component* c, const char* callback, const char* what) {
    // As the engine did: the fault is logged and the frame goes on.
    std::string where = c ? c->TypeName() + "." + callback : std::string(callback);
    if (c && c->owner) where += " on '" + c->owner->name + "'";
    Debug::LogError(std::string(what) + " (in " + where + ")");
}

void Scene::ResetCurrent() {
    RoutineScheduler::Get().Clear();
    CurrentSlot() = std::make_unique<Scene>();
    RoutineScheduler::Get().Clear();
    Time::Reset();
}

Scene::~Scene() {
    // Tear down without callbacks: the game is gone.
    for (auto& o : objects)
        for (auto& c : o->components) c->StopAllCoroutines();
    invokes.clear();
}

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent, bool constructing) {
    auto go = std::make_shared<GameObject>(name);
    go->owningScene = this;
    go->constructing = constructing;
    objects.push_back(go);
    auto t = std::make_shared<Transform>();
    go->trans = t.get();
    go->AddComponentInstance(std::move(t));
    if (parent) go->trans->SetParent(parent, false);
    return go.get();
}

void Scene::FinishConstruction(GameObject* root) {
    // Clear the flags first, so that Awake sees the whole copy.
    std::vector<GameObject*> stack{root}, order;
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->constructing = false;
        order.push_back(g);
        for (int i = g->ChildCount() - 1; i >= 0; --i) stack.push_back(g->ChildObject(i));
    }
    for (GameObject* g : order) {
        bool parentActive = !g->ParentObject() || g->ParentObject()->hierarchyActive;
        g->hierarchyActive = g->selfActive && parentActive;
    }
    for (GameObject* g : order) {
        if (!g->hierarchyActive) continue;
        for (size_t i = 0; i < g->components.size(); ++i) EnableComponent(g->components[i].get());
    }
}

void Scene::RegisterComponent(Component* c) { components.push_back(c); }

void Scene::EnableComponent(Component* c) {
    GameObject* go = c->owner;
    if (!go || c->destroyed || !go->hierarchyActive || go->constructing) return;
    if (!c->awoken) {
        c->awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
        if (!go->hierarchyActive || c->destroyed) return;
    }
    if (c->isEnabled && !c->enabledCalled) {
        c->enabledCalled = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            c->startFrame = Time::frameCount;
            startQueue.push_back(c);
        }
    }
}

void Scene::DisableComponent(Component* c) {
    if (c->enabledCalled) {
        c->enabledCalled = false;
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    c->StopAllCoroutines();
}

void Scene::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        delayedDestroys.push_back({obj->weak_from_this(), timeD + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkDestroy(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not allowed.");
            return;
        }
        if (c->destroyRequested) return;
        c->destroyRequested = true;
        destroyComponents.push_back(c);
    }
}

void Scene::MarkDestroy(GameObject* go) {
    if (go->destroyRequested) return;
    go->destroyRequested = true;
    for (auto& c : go->components) c->destroyRequested = true;
    destroyObjects.push_back(go);
    for (int i = 0; i < go->ChildCount(); ++i) MarkDestroy(go->ChildObject(i));
}

void Scene::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        MarkDestroy(go);
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) return;
        c->destroyRequested = true;
        DestroyComponentNow(c);
    }
    Compact();
}

void Scene::DestroyComponentNow(Component* c) {
    if (c->destroyed) return;
    DisableComponent(c);
    c->destroyed = true;
    if (c->awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->StopAllCoroutines();
    CancelInvokes(c, nullptr);
    needsCompact = true;
}

void Scene::DestroyObjectNow(GameObject* go) {
    if (!go->trans || go->components.empty()) return;
    // Children go first so that a parent's OnDestroy still sees a whole hierarchy above it.
    auto kids = go->trans->children;
    for (Transform* k : kids) DestroyObjectNow(k->gameObject());
    for (size_t i = 0; i < go->components.size(); ++i) DestroyComponentNow(go->components[i].get());
    if (go->trans->parentT) {
        auto& sib = go->trans->parentT->children;
        sib.erase(std::remove(sib.begin(), sib.end(), go->trans), sib.end());
        go->trans->parentT = nullptr;
    }
    go->hierarchyActive = false;
    needsCompact = true;
}

void Scene::ProcessDestroyQueue() {
    for (size_t i = 0; i < delayedDestroys.size();) {
        if (delayedDestroys[i].due <= timeD) {
            auto target = delayedDestroys[i].target.lock();
            delayedDestroys.erase(delayedDestroys.begin() + i);
            if (target) Destroy(target.get(), 0);
        } else {
            ++i;
        }
    }
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        auto objs = std::move(destroyObjects);
        destroyObjects.clear();
        auto comps = std::move(destroyComponents);
        destroyComponents.clear();
        for (Component* c : comps) DestroyComponentNow(c);
        for (GameObject* g : objs) DestroyObjectNow(g);
        Compact();
    }
}

void Scene::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(), [](Component* c) { return c->destroyed; }),
                     startQueue.end());
    components.erase(std::remove_if(components.begin(), components.end(), [](Component* c) { return c->destroyed; }),
                     components.end());
    for (auto& o : objects)
        if (!o->destroyRequested)
            o->components.erase(std::remove_if(o->components.begin(), o->components.end(),
                                               [](const std::shared_ptr<Component>& c) { return c->destroyed; }),
                                o->components.end());
    // Freed last: the shared pointers keep the objects alive until nothing here can touch them.
    std::vector<std::shared_ptr<GameObject>> dead;
    auto it = std::stable_partition(objects.begin(), objects.end(),
                                    [](const std::shared_ptr<GameObject>& o) { return !o->destroyRequested; });
    dead.assign(std::make_move_iterator(it), std::make_move_iterator(objects.end()));
    objects.erase(it, objects.end());
    dead.clear();
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    Transform* root = obj->transform()->root();
    persistent.push_back(root->gameObject()->weak_from_this());
}

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* g = FindByPath(name);
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    for (auto& o : objects)
        if (!o->destroyRequested && o->hierarchyActive && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects) {
        if (o->destroyRequested || o->trans->parentT || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->trans->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects)
        if (!o->destroyRequested && o->hierarchyActive && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (!o->destroyRequested && o->hierarchyActive && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (!o->destroyRequested && !o->trans->parentT) out.push_back(o.get());
    return out;
}

void Scene::RunStarts() {
    if (startQueue.empty()) return;
    std::vector<Component*> due, later;
    for (Component* c : startQueue) {
        // Components enabled during this frame start on the next one.
        if (c->startQueued && c->startFrame < Time::frameCount)
            due.push_back(c);
        else
            later.push_back(c);
    }
    startQueue = std::move(later);
    for (Component* c : due) {
        c->startQueued = false;
        if (c->destroyed || c->started) continue;
        if (!c->isActiveAndEnabled()) continue;   // starts when it is enabled again
        c->started = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
}

void Scene::RunFrame(float unscaledDelta) {
    Time::frameCount++;
    Time::unscaledDeltaTime = unscaledDelta;
    float clamped = std::min(unscaledDelta, Time::maximumDeltaTime);
    float scaled = clamped * Time::timeScale;
    unscaledTimeD += unscaledDelta;
    timeD += scaled;
    Time::unscaledTime = static_cast<float>(unscaledTimeD);
    Time::realtimeSinceStartup = static_cast<float>(unscaledTimeD);
    Time::realtimeSinceStartupAsDouble = unscaledTimeD;

    // (1) input
    Hooks(FramePhase::Input).Invoke();

    // (2) fixed steps of scaled time
    const double fixedDelta = Time::fixedDeltaTime;
    if (fixedDelta > 0) {
        while (fixedTimeD + fixedDelta <= timeD + 1e-9) {
            fixedTimeD += fixedDelta;
            Time::inFixedTimeStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            Time::time = Time::fixedTime = static_cast<float>(fixedTimeD);
            Time::timeAsDouble = fixedTimeD;
            size_t n = components.size();
            for (size_t i = 0; i < n; ++i) {
                Component* c = components[i];
                if (c->started && !c->destroyRequested && c->isActiveAndEnabled())
                    Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); });
            }
            Physics::Simulate(Time::fixedDeltaTime);   // bodies, then trigger enter, stay and exit
            Hooks(FramePhase::Physics).Invoke();
            RoutineScheduler::Get().RunFixedStep();
            Time::inFixedTimeStep = false;
        }
    }
    Time::deltaTime = scaled;
    Time::time = static_cast<float>(timeD);
    Time::timeAsDouble = timeD;

    // (3) starts, (4) updates
    RunStarts();
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (c->started && !c->destroyRequested && c->isActiveAndEnabled()) Guarded(c, "Update", [&] { c->Update(); });
    }

    // (5) invokes, then routines waiting for the frame, seconds or a condition
    RunInvokes();
    RoutineScheduler::Get().RunFrameWaits();

    // (6) animation
    Hooks(FramePhase::Animation).Invoke();

    // (7) late update
    n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (c->started && !c->destroyRequested && c->isActiveAndEnabled()) Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    }

    // (8) render, (9) end of frame
    Hooks(FramePhase::Render).Invoke();
    RoutineScheduler::Get().RunEndOfFrame();

    // (10) destruction, then a requested scene load
    ProcessDestroyQueue();
    if (reloadRequested) {
        reloadRequested = false;
        ReloadNow();
    }
}

void Scene::ReloadNow() {
    auto isPersistent = [&](GameObject* g) {
        for (auto& w : persistent)
            if (auto p = w.lock(); p.get() == g) return true;
        return false;
    };
    for (GameObject* root : RootObjects())
        if (!isPersistent(root)) MarkDestroy(root);
    ProcessDestroyQueue();
    persistent.erase(std::remove_if(persistent.begin(), persistent.end(), [](auto& w) { return w.expired(); }),
                     persistent.end());
    ++loadCount;
    if (sceneLoader) sceneLoader(*this);
}

void Scene::SendApplicationPause(bool paused) {
    auto list = components;
    for (Component* c : list)
        if (!c->destroyRequested && c->owner->activeInHierarchy()) 
            Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    // A paused app may never run again: what was saved goes to the disk now.
    if (paused) PlayerPrefs::Sync();
}
void Scene::SendApplicationFocus(bool focused) {
    auto list = components;
    for (Component* c : list)
        if (!c->destroyRequested && c->owner->activeInHierarchy()) 
            Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    if (!focused) PlayerPrefs::Sync();
}
void Scene::SendApplicationQuit() {
    auto list = components;
    for (Component* c : list)
        if (!c->destroyRequested && c->owner->activeInHierarchy()) 
            Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    PlayerPrefs::Sync();
}

Callback<>::Token Scene::AddHook(FramePhase phase, std::function<void()> fn) { return Hooks(phase).Add(std::move(fn)); }
void Scene::RemoveHook(FramePhase phase, Callback<>::Token token) { Hooks(phase).Remove(token); }

void Scene::AddInvoke(Component* c, MethodKey key, float delay, float repeat, std::function<void()> fn) {
    invokes.push_back({c, std::move(key), timeD + std::max(0.f, delay), repeat, std::move(fn), ++invokeSeq});
}

void Scene::CancelInvokes(Component* c, const MethodKey* key) {
    for (auto& e : invokes)
        if (e.comp == c && (!key || e.key == *key)) e.cancelled = true;
}

bool Scene::HasInvoke(const Component* c, const MethodKey* key) const {
    for (auto& e : invokes)
        if (!e.cancelled && e.comp == c && (!key || e.key == *key)) return true;
    return false;
}

void Scene::RunInvokes() {
    if (invokes.empty()) return;
    // Calls due now run in the order of their due times; calls added by them wait for a later frame.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes.size(); ++i)
        if (!invokes[i].cancelled && invokes[i].due <= timeD) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        return invokes[a].due != invokes[b].due ? invokes[a].due < invokes[b].due : invokes[a].seq < invokes[b].seq;
    });
    std::vector<unsigned long long> seqs;
    for (size_t i : due) seqs.push_back(invokes[i].seq);
    for (auto seq : seqs) {
        auto it = std::find_if(invokes.begin(), invokes.end(), [&](const InvokeEntry& e) { return e.seq == seq; });
        if (it == invokes.end() || it->cancelled || it->comp->destroyRequested) continue;
        auto fn = it->fn;
        if (it->repeat > 0)
            it->due += it->repeat;
        else
            it->cancelled = true;
        fn();
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  invokes.end());
}

}  // namespace engine
