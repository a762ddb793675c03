#include "engine/Scene.h"

#include <algorithm>

#include "engine/Holes.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Prefetch.h"
#include "engine/Routine.h"
#include "engine/SlotStore.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

namespace {
std::unique_ptr<Scene>& CurrentSlot() {
    static std::unique_ptr<Scene> current = std::make_unique<Scene>();
    return current;
}

// Heaps keep their earliest entry at the front; equal times go in the order they were set.
template <class E>
bool DueLater(const E& a, const E& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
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

// Pending calls rise and fall with the fight (one per hit's flash, say); room for a crowd's worth up front keeps a
// rare peak from growing the lists in the middle of a frame.
Scene::Scene() {
    constexpr size_t kPendingCalls = 256;
    invokeSlots.reserve(kPendingCalls);
    freeInvokeSlots.reserve(kPendingCalls);
    invokeRun.reserve(kPendingCalls);
    invokeHeap.reserve(kPendingCalls);
}

Scene::~Scene() {
    // Tear down without callbacks: the game is gone.
    for (auto& o : objects)
        if (o)
            for (auto& c : o->components) c->AbandonRoutines();
    for (auto& g : graveyard)
        if (auto* go = dynamic_cast<GameObject*>(g.get()))
            for (auto& c : go->components) c->AbandonRoutines();
    invokeHeap.clear();
    invokeRun.clear();
}

// ---- objects and components ----

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent, bool constructing) {
    // Objects made one after another lie side by side, as their transforms do.
    auto go = std::allocate_shared<GameObject>(SlotAllocator<GameObject, 64>(), name);
    go->owningScene = this;
    go->constructing = constructing;
    go->sceneIndex = static_cast<int>(objects.size());
    objects.push_back(go);
    auto t = Transform::Make();
    t->tickOff = 0b111;   // a transform never ticks, nor waits for a Start
    t->started = true;
    go->trans = t.get();
    go->AddComponentInstance(std::move(t));
    if (parent) {
        if (parent->gameObject() && parent->gameObject()->IsDestroyed())
            Debug::LogError("[Scene] '" + name + "' can't be made under a destroyed object; it stays a root");
        else
            go->trans->SetParent(parent, false);
    }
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
        if (!g->hierarchyActive || g->IsDestroyed()) continue;
        for (size_t i = 0; i < g->components.size(); ++i) EnableComponent(g->components[i].get());
    }
}

void Scene::RegisterComponent(Component* c) {
    c->seq = ++componentSeq;
    c->allIndex = static_cast<int>(components.size());
    components.push_back(c);
}

void Scene::EnableComponent(Component* c) {
    GameObject* go = c->owner;
    if (!go || c->IsDestroyed() || c->tearingDown || !go->hierarchyActive || go->constructing) return;
    if (!c->awoken) {
        c->awoken = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
        if (!go->hierarchyActive || c->IsDestroyed() || c->tearingDown) return;
    }
    if (c->isEnabled && !c->enabledCalled) {
        c->enabledCalled = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->enabledCalled || !c->isActiveAndEnabled()) return;   // turned off again inside
        if (c->started) {
            JoinTicks(c);
        } else if (c->startIndex < 0) {
            // Enabled during a frame, it starts on the next one.
            c->startFrame = Time::frameCount;
            c->startIndex = static_cast<int>(startQueue.size());
            startQueue.push_back(c);
        }
    }
}

void Scene::DisableComponent(Component* c) {
    if (c->enabledCalled) {
        c->enabledCalled = false;
        LeaveTicks(c);
        Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    c->StopAllCoroutines();
}

// ---- tick lists ----

void Scene::JoinTicks(Component* c) {
    for (int p = 0; p < 3; ++p) {
        if (c->tickOff & (1u << p)) continue;
        TickList& l = ticks[p];
        int& at = c->tickIndex[p];
        if (at >= 0) {   // its slot is still open
            TickEntry& e = l.entries[static_cast<size_t>(at)];
            if (!e.live) {
                e.live = true;
                --l.holes;
            }
        } else if (at <= -2) {
            l.pending[static_cast<size_t>(-2 - at)].live = true;
        } else if (l.pending.empty() && l.lastSeq < c->seq) {
            at = static_cast<int>(l.entries.size());
            l.entries.push_back({c, true});
            l.lastSeq = c->seq;
        } else {
            at = -2 - static_cast<int>(l.pending.size());
            l.pending.push_back({c, true});
        }
    }
}

void Scene::LeaveTick(Component* c, int p) {
    TickList& l = ticks[p];
    int at = c->tickIndex[p];
    if (at >= 0) {
        TickEntry& e = l.entries[static_cast<size_t>(at)];
        if (e.live) {
            e.live = false;
            ++l.holes;
        }
    } else if (at <= -2) {
        l.pending[static_cast<size_t>(-2 - at)].live = false;
    }
}

void Scene::LeaveTicks(Component* c) {
    for (int p = 0; p < 3; ++p) LeaveTick(c, p);
}

void Scene::ForgetTicks(Component* c) {
    for (int p = 0; p < 3; ++p) {
        LeaveTick(c, p);
        int at = c->tickIndex[p];
        if (at >= 0)
            ticks[p].entries[static_cast<size_t>(at)].c = nullptr;
        else if (at <= -2)
            ticks[p].pending[static_cast<size_t>(-2 - at)].c = nullptr;
        c->tickIndex[p] = -1;
    }
}

void Scene::PrepareTicks(int p) {
    TickList& l = ticks[p];
    auto keep = [&](const TickEntry& e, std::vector<TickEntry>& out) {
        if (!e.c) return;
        if (!e.live) {
            e.c->tickIndex[p] = -1;   // its slot closes; coming back, it is merged in again
            return;
        }
        e.c->tickIndex[p] = static_cast<int>(out.size());
        out.push_back(e);
    };
    if (!l.pending.empty()) {
        // Back in creation order: the few that came back are sorted and merged into the rest in one pass.
        std::erase_if(l.pending, [](const TickEntry& e) { return !e.c; });
        std::sort(l.pending.begin(), l.pending.end(),
                  [](const TickEntry& a, const TickEntry& b) { return a.c->seq < b.c->seq; });
        tickScratch.clear();
        size_t i = 0, j = 0;
        while (i < l.entries.size() || j < l.pending.size()) {
            if (i < l.entries.size() && !l.entries[i].c) {
                ++i;
                continue;
            }
            bool fromEntries =
                j >= l.pending.size() || (i < l.entries.size() && l.entries[i].c->seq < l.pending[j].c->seq);
            keep(fromEntries ? l.entries[i++] : l.pending[j++], tickScratch);
        }
        std::swap(l.entries, tickScratch);
        tickScratch.clear();
        l.pending.clear();
        l.holes = 0;
        l.lastSeq = l.entries.empty() ? 0 : l.entries.back().c->seq;
    } else if (WorthClosing(l.holes, l.entries.size())) {
        size_t w = 0;
        for (size_t i = 0; i < l.entries.size(); ++i) {
            TickEntry e = l.entries[i];
            if (!e.c) continue;
            if (!e.live) {
                e.c->tickIndex[p] = -1;
                continue;
            }
            e.c->tickIndex[p] = static_cast<int>(w);
            l.entries[w++] = e;
        }
        l.entries.resize(w);
        l.holes = 0;
    }
}

template <class Call>
void Scene::WalkTicks(int phase, const char* name, Call call) {
    PrepareTicks(phase);
    const std::vector<TickEntry>& entries = ticks[phase].entries;
    // Read again after every call: the list may grow meanwhile (never shrink); what joins at its end ticks from
    // the next frame.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) Prefetch(entries[i + 8].c);   // components sit apart in memory
        if (!entries[i].live) continue;
        Component* c = entries[i].c;
        Guarded(c, name, [&] { call(c); });
    }
}

void Scene::RunStarts() {
    if (startQueue.empty()) return;
    size_t kept = 0;
    // Starts may enable more components; those join the end of the queue and wait for the next frame.
    for (size_t i = 0; i < startQueue.size(); ++i) {
        Component* c = startQueue[i];
        if (!c) continue;
        if (c->startFrame >= Time::frameCount) {
            startQueue[i] = nullptr;
            c->startIndex = static_cast<int>(kept);
            startQueue[kept++] = c;
            continue;
        }
        startQueue[i] = nullptr;
        c->startIndex = -1;
        if (c->started || !c->isActiveAndEnabled()) continue;   // starts when it is enabled again
        c->started = true;
        Guarded(c, "Start", [&] { c->Start(); });
        if (c->enabledCalled && c->isActiveAndEnabled()) JoinTicks(c);
    }
    startQueue.resize(kept);
}

// ---- the frame ----

void Scene::RunHooks(FramePhase phase, const char* name) {
    Hooks(phase).ForEach([name](const std::function<void()>& fn) { Guarded(nullptr, name, fn); });
}

void Scene::RunFrame(float unscaledDelta) {
    inFrame = true;
    Time::frameCount++;
    Time::unscaledDeltaTime = unscaledDelta;
    float clamped = std::min(unscaledDelta, Time::maximumDeltaTime);
    float scaled = clamped * Time::timeScale;
    unscaledTimeD += unscaledDelta;
    timeD += scaled;
    Time::unscaledTime = static_cast<float>(unscaledTimeD);
    Time::realtimeSinceStartup = static_cast<float>(unscaledTimeD);
    Time::realtimeSinceStartupAsDouble = unscaledTimeD;
    Time::deltaTime = scaled;
    Time::time = static_cast<float>(timeD);
    Time::timeAsDouble = timeD;

    // (1) input
    RunHooks(FramePhase::Input, "input hook");

    // (2) starts of what was enabled since the last frame, so that Start precedes the first FixedUpdate
    RunStarts();

    // (3) fixed steps of scaled time
    const double fixedDelta = Time::fixedDeltaTime;
    if (fixedDelta > 0) {
        while (fixedTimeD + fixedDelta <= timeD + 1e-9) {
            fixedTimeD += fixedDelta;
            Time::inFixedTimeStep = true;
            Time::deltaTime = Time::fixedDeltaTime;
            Time::time = Time::fixedTime = static_cast<float>(fixedTimeD);
            Time::timeAsDouble = fixedTimeD;
            WalkTicks(kTickFixed, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
            Physics::Simulate(Time::fixedDeltaTime);   // bodies, then trigger enter, stay and exit
            RunHooks(FramePhase::Physics, "physics hook");
            RoutineScheduler::Get().RunFixedStep();
            Time::inFixedTimeStep = false;
        }
    }
    Time::deltaTime = scaled;
    Time::time = static_cast<float>(timeD);
    Time::timeAsDouble = timeD;

    // (4) updates
    WalkTicks(kTickUpdate, "Update", [](Component* c) { c->Update(); });

    // (5) invokes, then routines waiting for the frame, seconds or a condition
    RunInvokes();
    RoutineScheduler::Get().RunFrameWaits();

    // (6) animation
    RunHooks(FramePhase::Animation, "animation hook");

    // (7) late update
    WalkTicks(kTickLate, "LateUpdate", [](Component* c) { c->LateUpdate(); });

    // (8) render, (9) end of frame
    RunHooks(FramePhase::Render, "render hook");
    RoutineScheduler::Get().RunEndOfFrame();

    // (10) destruction, then a requested scene load; only now is memory freed
    ProcessDestroyQueue();
    if (reloadRequested) {
        reloadRequested = false;
        ReloadNow();
    }
    inFrame = false;
    if (callDepth == 0) {
        FreeGraveyard();
        CloseHoles();
    }
}

// ---- destruction ----

void Scene::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    if (delay > 0) {
        delayedDestroys.push_back({timeD + delay, ++destroySeq, obj->weak_from_this()});
        std::push_heap(delayedDestroys.begin(), delayedDestroys.end(), DueLater<DelayedDestroy>);
        return;
    }
    QueueDestroy(obj);
}

void Scene::QueueDestroy(Object* obj) {
    if (obj->destroyRequested || obj->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Debug::LogError("Destroying the transform component is not allowed.");
        return;
    }
    obj->destroyRequested = true;
    destroyQueue.push_back(obj);
}

void Scene::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    std::vector<GameObject*> objs;
    std::vector<Component*> comps;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        objs.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not allowed.");
            return;
        }
        comps.push_back(c);
    }
    obj->destroyRequested = true;
    TearDown(objs, comps);
}

namespace {
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->IsDestroyed()) CollectSubtree(child, out);
    }
}
}  // namespace

void Scene::TearDown(std::vector<GameObject*>& objs, std::vector<Component*>& comps) {
    // Whatever hangs under an object now goes with it; what is already on its way is left to that teardown.
    std::vector<GameObject*> all;
    for (GameObject* root : objs) {
        if (root->tearingDown || root->IsDestroyed()) continue;
        size_t from = all.size();
        CollectSubtree(root, all);
        for (size_t i = from; i < all.size(); ++i) {
            GameObject* g = all[i];
            if (g->tearingDown) {   // reached twice (a root under another root of this batch)
                all.erase(all.begin() + static_cast<std::ptrdiff_t>(i--));
                continue;
            }
            g->tearingDown = true;
            for (auto& c : g->components) c->tearingDown = true;
        }
    }
    size_t keptComps = 0;
    for (Component* c : comps) {
        if (c->tearingDown || c->IsDestroyed()) continue;
        c->tearingDown = true;
        comps[keptComps++] = c;
    }
    comps.resize(keptComps);

    // Every OnDisable, parent first, then every OnDestroy: a doomed object stays whole until all have run.
    for (GameObject* g : all)
        for (size_t i = 0; i < g->components.size(); ++i) DisableComponent(g->components[i].get());
    for (Component* c : comps) DisableComponent(c);
    for (GameObject* g : all)
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c->awoken && !c->IsDestroyed()) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    for (Component* c : comps)
        if (c->awoken && !c->IsDestroyed()) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });

    for (Component* c : comps) Bury(c, true);
    std::vector<GameObject*> orphans;
    for (GameObject* g : all) {
        Bury(g);
        // Put under it while it was being torn down: it goes too.
        Transform* t = g->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (GameObject* child = t->GetChild(i)->gameObject(); !child->tearingDown && !child->IsDestroyed())
                orphans.push_back(child);
    }
    if (!orphans.empty()) {
        std::vector<Component*> none;
        TearDown(orphans, none);
    }
}

void Scene::Bury(Component* c, bool alone) {
    if (c->IsDestroyed()) return;
    if (c->enabledCalled) DisableComponent(c);   // added while its object was being torn down
    c->destroyed = true;
    c->StopAllCoroutines();
    ReleaseInvokes(c);
    ForgetTicks(c);
    if (c->startIndex >= 0) {
        startQueue[static_cast<size_t>(c->startIndex)] = nullptr;
        c->startIndex = -1;
    }
    if (c->allIndex >= 0) {
        components[static_cast<size_t>(c->allIndex)] = nullptr;
        ++componentHoles;
        c->allIndex = -1;
    }
    if (alone && c->owner)
        if (auto held = c->owner->RemoveComponent(c)) graveyard.push_back(std::move(held));
}

void Scene::Bury(GameObject* go) {
    for (size_t i = 0; i < go->components.size(); ++i) Bury(go->components[i].get(), false);
    go->destroyed = true;
    go->hierarchyActive = false;
    Transform* t = go->transform();
    if (Transform* p = t->parentT; p && !p->gameObject()->IsDestroyed()) {
        p->RemoveChild(t);
        t->parentT = nullptr;
        go->parentObject = nullptr;
        t->MarkStale();
    }
    if (go->sceneIndex >= 0) {
        graveyard.push_back(std::move(objects[static_cast<size_t>(go->sceneIndex)]));
        ++objectHoles;
        go->sceneIndex = -1;
    }
}

void Scene::ProcessDestroyQueue() {
    while (!delayedDestroys.empty() && delayedDestroys.front().due <= timeD) {
        std::pop_heap(delayedDestroys.begin(), delayedDestroys.end(), DueLater<DelayedDestroy>);
        auto target = delayedDestroys.back().target.lock();
        delayedDestroys.pop_back();
        if (target) QueueDestroy(target.get());
    }
    // A teardown may ask for more; each round is torn down whole.
    while (!destroyQueue.empty()) {
        std::vector<GameObject*> objs;
        std::vector<Component*> comps;
        for (Object* o : destroyQueue) {
            if (o->IsDestroyed()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                objs.push_back(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                comps.push_back(c);
        }
        destroyQueue.clear();
        TearDown(objs, comps);
    }
}

void Scene::FreeGraveyard() {
    // A destructor may ask for more; what it adds goes in the next round.
    while (!graveyard.empty()) {
        std::swap(graveyard, graveSpare);
        graveSpare.clear();
    }
}

void Scene::CloseHoles() {
    if (WorthClosing(objectHoles, objects.size())) {
        engine::CloseHoles(objects, [](auto& o, size_t i) { o->sceneIndex = static_cast<int>(i); });
        objectHoles = 0;
    }
    if (WorthClosing(componentHoles, components.size())) {
        engine::CloseHoles(components, [](Component* c, size_t i) { c->allIndex = static_cast<int>(i); });
        componentHoles = 0;
    }
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    if (obj->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects ('" +
                          obj->name + "' has a parent).");
        return;
    }
    persistent.push_back(obj->weak_from_this());
}

void Scene::ReloadNow() {
    auto isPersistent = [&](GameObject* g) {
        for (auto& w : persistent)
            if (auto p = w.lock(); p.get() == g) return true;
        return false;
    };
    for (GameObject* root : RootObjects())
        if (!isPersistent(root)) QueueDestroy(root);
    ProcessDestroyQueue();
    std::erase_if(persistent, [](auto& w) { return w.expired(); });
    ++loadCount;
    if (sceneLoader) sceneLoader(*this);
    if (Quiet()) {
        FreeGraveyard();
        CloseHoles();
    }
}

// ---- finding ----

GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        GameObject* g = FindByPath(name);
        return g && g->activeInHierarchy() ? g : nullptr;
    }
    for (auto& o : objects)
        if (o && !o->IsDestroyed() && o->hierarchyActive && o->name == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects) {
        if (!o || o->IsDestroyed() || o->trans->parentT || o->name != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->trans->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (auto& o : objects)
        if (o && !o->IsDestroyed() && o->hierarchyActive && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyed() && o->hierarchyActive && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects)
        if (o && !o->IsDestroyed() && !o->trans->parentT) out.push_back(o.get());
    return out;
}

// ---- application events ----

template <class Call>
void Scene::SendToActive(const char* name, Call call) {
    // What is made meanwhile hears of it next time; what is torn down meanwhile leaves a hole that is skipped.
    const size_t n = components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        if (c && !c->IsDestroyed() && c->owner->activeInHierarchy()) Guarded(c, name, [&] { call(c); });
    }
}

void Scene::SendApplicationPause(bool paused) {
    SendToActive("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
    // A paused app may never run again: what was saved goes to the disk now.
    if (paused) PlayerPrefs::Sync();
}
void Scene::SendApplicationFocus(bool focused) {
    SendToActive("OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); });
    if (!focused) PlayerPrefs::Sync();
}
void Scene::SendApplicationQuit() {
    SendToActive("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
    PlayerPrefs::Sync();
}

// ---- hooks ----

Callback<>::Token Scene::AddHook(FramePhase phase, std::function<void()> fn) { return Hooks(phase) += std::move(fn); }
void Scene::RemoveHook(FramePhase phase, Callback<>::Token token) { Hooks(phase).Remove(token); }

// ---- invokes ----

namespace {
template <class Due>
[[gnu::noinline]] void PushDue(std::vector<Due>& heap, Due d) {
    heap.push_back(d);
    std::push_heap(heap.begin(), heap.end(), DueLater<Due>);
}

// A call set no earlier than the run's last goes at its end, any other into the heap. Inlined where a call is
// set, so that it is built in registers and written straight into the run: read back from the caller's stack it
// would be one wide read of two narrower writes, which waits until every earlier write (the cold slot's among
// them) has reached the cache.
template <class Due>
[[gnu::always_inline]] inline void QueueDue(std::vector<Due>& run, size_t runHead, std::vector<Due>& heap, Due d) {
    if (runHead == run.size() || DueLater(d, run.back())) {
        run.push_back(d);
        return;
    }
    PushDue(heap, d);
}
}  // namespace

void Scene::AddInvoke(Component* c, const MethodKey& key, float delay, float repeat, Component::InvokeCall call) {
    unsigned slot;
    if (!freeInvokeSlots.empty()) {
        slot = freeInvokeSlots.back();
        freeInvokeSlots.pop_back();
        // The next call set takes that slot, which nothing touched since it was given back: it is asked for
        // now, so that call neither waits for it nor holds up its own writes behind it.
        if (!freeInvokeSlots.empty()) PrefetchForWrite(invokeSlots.data() + freeInvokeSlots.back());
    } else {
        slot = static_cast<unsigned>(invokeSlots.size());
        invokeSlots.emplace_back();
    }
    InvokeSlot& s = invokeSlots[slot];
    s.comp = c;
    s.key = key;
    s.repeat = repeat;
    s.call = call;
    s.live = true;
    s.ownerAt = static_cast<unsigned>(c->invokeSlots.size());
    c->invokeSlots.push_back(slot);
    QueueDue(invokeRun, invokeRunHead, invokeHeap, InvokeDue{timeD + std::max(0.f, delay), ++invokeSeq, slot, s.gen, c});
}

void Scene::QueueInvoke(const InvokeDue& d) { QueueDue(invokeRun, invokeRunHead, invokeHeap, d); }

const Scene::InvokeDue* Scene::NextInvoke() const {
    const InvokeDue* run = invokeRunHead < invokeRun.size() ? &invokeRun[invokeRunHead] : nullptr;
    const InvokeDue* heap = invokeHeap.empty() ? nullptr : &invokeHeap.front();
    if (!run || !heap) return run ? run : heap;
    return DueLater(*run, *heap) ? heap : run;
}

void Scene::ReleaseInvoke(unsigned slot) {
    InvokeSlot& s = invokeSlots[slot];
    s.live = false;
    s.comp = nullptr;
    ++s.gen;
    freeInvokeSlots.push_back(slot);
    ++deadInvokes;
}

void Scene::DropFromOwner(Component* c, unsigned slot) {
    auto& mine = c->invokeSlots;
    if (mine.size() == 1) {   // its only call (most are): the list's memory need not be read
        mine.pop_back();
        return;
    }
    const unsigned at = invokeSlots[slot].ownerAt;
    const unsigned last = mine.back();
    mine[at] = last;
    invokeSlots[last].ownerAt = at;
    mine.pop_back();
}

void Scene::CancelInvokes(Component* c, const MethodKey* key) {
    auto& mine = c->invokeSlots;
    // From the back: what takes a dropped call's place was looked at already.
    for (size_t i = mine.size(); i-- > 0;)
        if (const unsigned slot = mine[i]; !key || invokeSlots[slot].key == *key) {
            DropFromOwner(c, slot);
            ReleaseInvoke(slot);
        }
}

void Scene::ReleaseInvokes(Component* c) { CancelInvokes(c, nullptr); }

bool Scene::HasInvoke(const Component* c, const MethodKey* key) const {
    for (unsigned slot : c->invokeSlots)
        if (!key || invokeSlots[slot].key == *key) return true;
    return false;
}

void Scene::RunInvokes() {
    if (WorthClosing(deadInvokes, invokeHeap.size() + invokeRun.size() - invokeRunHead)) {
        auto dead = [&](const InvokeDue& d) {
            const InvokeSlot& s = invokeSlots[d.slot];
            return !s.live || s.gen != d.gen;
        };
        std::erase_if(invokeHeap, dead);
        std::make_heap(invokeHeap.begin(), invokeHeap.end(), DueLater<InvokeDue>);
        invokeRun.erase(invokeRun.begin(), invokeRun.begin() + static_cast<std::ptrdiff_t>(invokeRunHead));
        invokeRunHead = 0;
        std::erase_if(invokeRun, dead);
        deadInvokes = 0;
    }
    // Calls due now run in the order of their due times; calls added by them wait for a later frame. Those come
    // after every older call with the same time, so the first of them ends the pass.
    const unsigned long long addedBefore = invokeSeq;
    while (const InvokeDue* next = NextInvoke()) {
        if (next->due > timeD || next->seq > addedBefore) break;
        const InvokeDue d = *next;
        if (!invokeHeap.empty() && next == invokeHeap.data()) {
            std::pop_heap(invokeHeap.begin(), invokeHeap.end(), DueLater<InvokeDue>);
            invokeHeap.pop_back();
        } else {
            ++invokeRunHead;
        }
        // The calls due a few later are on components that nothing touched since they were set.
        if (invokeRunHead + 2 < invokeRun.size()) {
            const InvokeDue& ahead = invokeRun[invokeRunHead + 2];
            Prefetch(invokeSlots.data() + ahead.slot);
            const char* comp = reinterpret_cast<const char*>(ahead.comp);
            for (int line = 0; line < 3; ++line) Prefetch(comp + 64 * line);
        }
        InvokeSlot& s = invokeSlots[d.slot];
        if (!s.live || s.gen != d.gen) {
            if (deadInvokes > 0) --deadInvokes;
            continue;
        }
        Component* c = s.comp;
        const MethodKey key = s.key;
        const Component::InvokeCall call = s.call;
        if (s.repeat > 0) {
            QueueInvoke({d.due + s.repeat, ++invokeSeq, d.slot, d.gen, c});
        } else {
            DropFromOwner(c, d.slot);
            ReleaseInvoke(d.slot);
            if (deadInvokes > 0) --deadInvokes;   // its entry is already out
        }
        Guarded(c, "Invoke", [&] { call(c, key); });
    }
    // What was taken from the front of the run goes once it is most of it, so the run never grows past what
    // is pending at once.
    if (invokeRunHead == invokeRun.size()) {
        invokeRun.clear();
        invokeRunHead = 0;
    } else if (WorthClosing(invokeRunHead, invokeRun.size())) {
        invokeRun.erase(invokeRun.begin(), invokeRun.begin() + static_cast<std::ptrdiff_t>(invokeRunHead));
        invokeRunHead = 0;
    }
}

}  // namespace engine
