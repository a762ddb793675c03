// The frame loop under every order of calls: what a game programmer may do inside any callback, and what the
// loop promises about life cycles, routines and faults. AddressSanitizer catches the use after free cases.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/Callback.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// One log for all actors in the order of their calls, so a test can compare callbacks across
// objects. SetUp empties it, and tests with several cases or a warm-up frame empty it again before
// the part they measure.
std::vector<std::string> trace;

// Logs every callback as "id.Callback" and runs the step a test gives it there.
class Actor : public Component {
public:
    using Step = std::function<void(Actor&)>;
    static inline std::string nextId = "a";   // so that Awake and OnEnable, run inside AddComponent, are named
    // Copied once, at construction, so a later Make that changes nextId leaves the ids of existing
    // actors alone.
    std::string id = nextId;
    // Each step may stay empty, and Run then only logs. A step stays set from frame to frame, so
    // one that must act a single time carries its own done flag.
    Step onStart, onUpdate, onLate, onDisable, onDestroy;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Run("Start", onStart); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Run("Update", onUpdate); }
    void LateUpdate() override { Run("LateUpdate", onLate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }

private:
    void Note(const char* what) { trace.push_back(id + "." + what); }
    // The note is written before the step runs, so whatever the step sets off is logged after its
    // cause, as in "k.Update" followed by "n.OnDisable". The step is a member of the running
    // actor: when it destroys that actor at once, the actor's memory has to outlast the call,
    // which the cases where the victim destroys itself exercise.
    void Run(const char* what, Step& step) {
        Note(what);
        if (step) step(*this);
    }
};

// A second type, so that components of one object can look for each other.
class Buddy : public Component {};

// Fields that a copy of a live object must carry over.
class Stamp : public Component {
public:
    int value = 0;
    std::vector<int> list;
    Ref<GameObject> target;
    Ref<Stamp> peer;
    // Stays -1 until Awake runs, and is left out of Describe. An original holds 0 here, since
    // AddComponent runs Awake before a test can set value. A copy that holds 7 must therefore have
    // read it from a value already filled in.
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
    static void Describe(Fields<Stamp>& f) {
        f.Field("value", &Stamp::value).Field("list", &Stamp::list);
        f.Field("target", &Stamp::target).Field("peer", &Stamp::peer);
    }
};
HAVLOK_COMPONENT(Stamp)

class FrameLoopTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
    // The object and its actor share the id. Actors tick in the order in which they were made, so
    // the order of Make calls decides who comes before whom in a walk. The raw pointer is good
    // only while the object lives, so a test that looks at an object after its end holds a Ref.
    Actor* Make(const std::string& id, Transform* parent = nullptr) {
        Actor::nextId = id;
        return scene().CreateGameObject(id, parent)->AddComponent<Actor>();
    }
    static size_t Seen(const std::string& e) { return static_cast<size_t>(std::count(trace.begin(), trace.end(), e)); }
    // Gives the index of the first matching entry, or -1 when there is none. Callers that compare
    // two positions have to allow for the -1.
    static long At(const std::string& e) {
        auto it = std::find(trace.begin(), trace.end(), e);
        return it == trace.end() ? -1 : static_cast<long>(it - trace.begin());
    }
    // The trace without the entries that merely show time passing.
    static std::vector<std::string> Without(std::initializer_list<const char*> kinds) {
        std::vector<std::string> out;
        for (auto& e : trace) {
            bool drop = false;
            // Kinds match by ending: "LateUpdate" drops "a.LateUpdate" and keeps "a.Update",
            // whereas "Update" would drop the fixed and late ticks as well.
            for (const char* k : kinds) drop |= e.ends_with(k);
            if (!drop) out.push_back(e);
        }
        return out;
    }
};

// ---- objects and destruction ----

TEST_F(FrameLoopTest, DestroyImmediateInAnyCallbackFreesNothingStillInUse) {
    struct Case {
        const char* name;
        // Only installs steps; the destruction itself happens later, inside Frames. The killer is
        // made first, then the victim, then the helper, so the killer's callback of a phase comes
        // before the victim's.
        std::function<void(Actor& killer, Actor& victim, Actor& helper)> arrange;
    };
    // The killer ticks on three frames, but the victim is gone after the first. Without this guard
    // the second Update would follow a reference to a destroyed actor. The steps capture v by
    // reference, which binds to the actor itself and not to the parameter, so they stay valid
    // after arrange returns.
    auto once = [](std::function<void(Actor&)> f) {
        return [f, done = false](Actor& a) mutable {
            if (!done) f(a);
            done = true;
        };
    };
    const std::vector<Case> cases = {
        {"in an Update before the victim's",
         [&](Actor& k, Actor& v, Actor&) { k.onUpdate = once([&v](Actor&) { DestroyImmediate(v.gameObject()); }); }},
        {"Destroy, then DestroyImmediate",
         [&](Actor& k, Actor& v, Actor&) {
             // The object is already marked for the frame's end when it is destroyed at once. The
             // counts below require that the frame's end does not tear it down a second time.
             k.onUpdate = once([&v](Actor&) {
                 Destroy(v.gameObject());
                 DestroyImmediate(v.gameObject());
             });
         }},
        {"DestroyImmediate, then Destroy",
         [&](Actor& k, Actor& v, Actor&) {
             k.onUpdate = once([&v](Actor&) {
                 // The object is fetched first because v must not be used once DestroyImmediate
                 // has run. The later Destroy then gets an object that has already had its
                 // OnDestroy.
                 GameObject* go = v.gameObject();
                 DestroyImmediate(go);
                 Destroy(go);
             });
         }},
        {"the victim itself, in its Update",
         [&](Actor&, Actor& v, Actor&) { v.onUpdate = [](Actor& self) { DestroyImmediate(self.gameObject()); }; }},
        {"in a Start, while the victim waits for its own",
         [&](Actor& k, Actor& v, Actor&) { k.onStart = [&v](Actor&) { DestroyImmediate(v.gameObject()); }; }},
        {"the victim itself, in its Start",
         [&](Actor&, Actor& v, Actor&) { v.onStart = [](Actor& self) { DestroyImmediate(self.gameObject()); }; }},
        {"in a LateUpdate",
         [&](Actor& k, Actor& v, Actor&) { k.onLate = once([&v](Actor&) { DestroyImmediate(v.gameObject()); }); }},
        {"in the OnDestroy of an object destroyed at the frame's end",
         [&](Actor& k, Actor& v, Actor& h) {
             // Here the destruction starts inside the teardown at the frame's end: the helper is
             // marked in Update, and its OnDestroy takes the victim down while that teardown is
             // still under way.
             k.onUpdate = once([&h](Actor&) { Destroy(h.gameObject()); });
             h.onDestroy = [&v](Actor&) { DestroyImmediate(v.gameObject()); };
         }},
        {"in the OnDisable of an object destroyed at once",
         [&](Actor& k, Actor& v, Actor& h) {
             // One DestroyImmediate nested in another: the inner one runs from the helper's
             // OnDisable, before the helper has reached its own OnDestroy.
             k.onUpdate = once([&h](Actor&) { DestroyImmediate(h.gameObject()); });
             h.onDisable = [&v](Actor&) { DestroyImmediate(v.gameObject()); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetCurrent();
        // Emptied after the reset, so anything the previous case's actors log while their scene
        // goes away is not counted in this one.
        trace.clear();
        Actor* killer = Make("k");
        Actor* victim = Make("v");
        // A child of the victim, which has to go down with it and get the same single OnDisable
        // and OnDestroy.
        Make("vc", victim->transform());
        Actor* helper = Make("h");
        Make("b");   // a bystander, last in the order
        Ref<GameObject> victimObject(victim->gameObject());
        c.arrange(*killer, *victim, *helper);
        // Three frames give a wrong second teardown or a late tick time to show, and they set the
        // count of 3 that the killer and the bystander must reach.
        Frames(3);
        EXPECT_FALSE(victimObject);
        for (const char* id : {"v", "vc"}) {
            EXPECT_EQ(Seen(std::string(id) + ".OnDisable"), 1u) << id;
            EXPECT_EQ(Seen(std::string(id) + ".OnDestroy"), 1u) << id;
        }
        // At returns -1 for an entry that is absent. A victim that never ticked gives -1 on the
        // left and passes, and the second half keeps a missing OnDestroy from being taken for an
        // early one, since the counts above already cover that.
        EXPECT_EQ(At("v.Update") > At("v.OnDestroy") && At("v.OnDestroy") >= 0, false) << "no tick after the end";
        // The bystander comes after everything that is removed, so a walk that shifted its entries
        // during a removal would skip it or tick it twice.
        EXPECT_EQ(Seen("b.Update"), 3u) << "the others tick once a frame, neither skipped nor twice";
        EXPECT_EQ(Seen("k.Update"), 3u);
    }
}

TEST_F(FrameLoopTest, ComponentsRemovedDuringAWalkLeaveTheOthersTickingOnce) {
    // Each case takes something away from the Update walk at x's turn: y (later) must not tick, z exactly once.
    struct Case {
        const char* name;
        std::function<void(Actor& y)> remove;
    };
    const std::vector<Case> cases = {
        {"DestroyImmediate of the component", [](Actor& y) { DestroyImmediate(&y); }},
        {"DestroyImmediate of its object", [](Actor& y) { DestroyImmediate(y.gameObject()); }},
        {"disabling it", [](Actor& y) { y.SetEnabled(false); }},
        {"hiding its object", [](Actor& y) { y.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetCurrent();
        trace.clear();
        Actor* x = Make("x");
        Actor* y = Make("y");
        Make("z");
        // The first frame gets Start out of the way, so the frame measured below starts with all
        // three actors already ticking.
        Frames(1);
        trace.clear();
        // The removal runs at x's turn, when y is still ahead in the same walk. The case is
        // captured by reference, which works because the loop variable outlives the frame run
        // below.
        x->onUpdate = [&, y, done = false](Actor&) mutable {
            if (!done) c.remove(*y);
            done = true;
        };
        Frames(1);
        // Being taken out counts at once, not from the next frame on: y had not had its turn yet
        // and must not get it.
        EXPECT_EQ(Seen("y.Update"), 0u);
        EXPECT_EQ(Seen("z.Update"), 1u);
        EXPECT_EQ(Seen("x.Update"), 1u);
    }
}

TEST_F(FrameLoopTest, AMidFrameDestroyImmediateLeavesWhatDestroyMarkedWholeUntilTheEnd) {
    Actor* k = Make("k");
    Actor* marked = Make("m");
    Actor* now = Make("n");
    Frames(1);
    trace.clear();
    k->onUpdate = [&, done = false](Actor&) mutable {
        if (done) return;
        done = true;
        // Destroy only marks the object. In the trace below, m still gets its Update and
        // LateUpdate in this frame, and its OnDisable and OnDestroy come after the last
        // LateUpdate.
        Destroy(marked->gameObject());
        // Takes effect inside the call: n logs OnDisable and OnDestroy before m's Update and never
        // has its own Update in this frame. This teardown must not sweep up m, which is marked but
        // not yet due.
        DestroyImmediate(now->gameObject());
    };
    Frames(1);
    // Fixed ticks are left out because their number depends on the length of the frame, not on
    // what is tested here.
    EXPECT_EQ(Without({"FixedUpdate"}),
              (std::vector<std::string>{"k.Update", "n.OnDisable", "n.OnDestroy", "m.Update", "k.LateUpdate",
                                        "m.LateUpdate", "m.OnDisable", "m.OnDestroy"}));
}

TEST_F(FrameLoopTest, WhatHangsUnderADoomedObjectAtTheFrameEndGoesWithIt) {
    Actor* parent = Make("p");
    Actor* leaves = Make("leaves", parent->transform());
    Actor* stranger = Make("stranger");
    Actor* killer = Make("k");
    Frames(1);
    // Refs are needed because most of these objects are gone when the test looks at them, and a
    // raw pointer could not tell.
    Ref<GameObject> made, adopted(stranger->gameObject()), left(leaves->gameObject());
    killer->onUpdate = [&, done = false](Actor&) mutable {
        if (done) return;
        done = true;
        // The call settles only that the parent is doomed. What goes with it is decided by the
        // hierarchy as it stands at the frame's end, so each of the three changes below still
        // counts.
        Destroy(parent->gameObject());
        made = Make("made", parent->transform())->gameObject();     // made under it after the call
        stranger->transform()->SetParent(parent->transform());      // put under it after the call
        leaves->transform()->SetParent(nullptr);                    // taken out before the end
    };
    Frames(1);
    EXPECT_FALSE(made);
    EXPECT_FALSE(adopted);
    // An object made in the same frame in which it dies still gets its full ending.
    EXPECT_EQ(Seen("made.OnDestroy"), 1u);
    EXPECT_EQ(Seen("stranger.OnDestroy"), 1u);
    ASSERT_TRUE(left);
    // Leaving the doomed parent in time must not cost the object even a passing OnDisable.
    EXPECT_EQ(Seen("leaves.OnDisable"), 0u);
    trace.clear();
    Frames(1);
    EXPECT_EQ(Seen("leaves.Update"), 1u) << "what left survives whole";
}

TEST_F(FrameLoopTest, ADoomedObjectStaysWholeAndItsTeardownDisablesAllBeforeDestroyingAny) {
    Actor* killer = Make("k");
    Actor* parent = Make("p");
    parent->gameObject()->AddComponent<Buddy>();
    Actor* child = Make("c", parent->transform());
    Frames(1);
    trace.clear();
    std::vector<std::string> found;
    auto look = [&found](const char* when) {
        return [&found, when](Actor& a) {
            // Both lookups are made from inside the teardown callbacks. The parent has a Buddy and
            // nothing above it, the child has a parent and no Buddy, so each line of the found
            // list can name just one of the two.
            Ref<Buddy> buddy(a.GetComponent<Buddy>());
            Actor* above = a.transform()->parent() ? a.transform()->parent()->gameObject()->GetComponent<Actor>()
                                                   : nullptr;
            found.push_back(a.id + "." + when + (buddy ? " buddy" : "") + (above ? " parent" : ""));
        };
    };
    parent->onDisable = look("OnDisable");
    parent->onDestroy = look("OnDestroy");
    child->onDisable = look("OnDisable");
    child->onDestroy = look("OnDestroy");
    killer->onUpdate = [&, done = false](Actor&) mutable {
        if (done) return;
        done = true;
        // Both actors still have their Update after this call, and lookups on them keep working
        // until the teardown.
        Destroy(parent->gameObject());
        EXPECT_NE(parent->GetComponent<Buddy>(), nullptr) << "found right after the call";
    };
    Frames(1);
    // The teardown makes two passes over the whole hierarchy, parent before child in each:
    // p.OnDisable, c.OnDisable, then p.OnDestroy, c.OnDestroy. A single pass would destroy p
    // before c was disabled, and c could then no longer count on finding its parent.
    EXPECT_EQ(Without({"FixedUpdate", "LateUpdate"}),
              (std::vector<std::string>{"k.Update", "p.Update", "c.Update", "p.OnDisable", "c.OnDisable",
                                        "p.OnDestroy", "c.OnDestroy"}));
    // The child still finds its parent's actor in its own OnDestroy, although the parent's
    // OnDestroy has already run. Nothing of the hierarchy may be freed before the last callback is
    // through.
    EXPECT_EQ(found, (std::vector<std::string>{"p.OnDisable buddy", "c.OnDisable parent", "p.OnDestroy buddy",
                                               "c.OnDestroy parent"}));
}

TEST_F(FrameLoopTest, StartComesBeforeTheFirstFixedUpdateInTheSameFrame) {
    Actor* first = Make("a");
    first->onUpdate = [&, done = false](Actor&) mutable {
        if (!done) Make("b");   // made during a frame: it starts on the next one
        done = true;
    };
    Frames(1, 0.05f);   // two fixed steps
    // Awake and OnEnable of b appear within a's Update because they run inside AddComponent, while
    // its Start is missing here.
    EXPECT_EQ(Without({"LateUpdate"}),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.FixedUpdate",
                                        "a.Update", "b.Awake", "b.OnEnable"}));
    trace.clear();
    Frames(1, 0.02f);
    // The Start held over from the last frame comes first, ahead of the fixed step, so b is
    // started before its first FixedUpdate.
    EXPECT_EQ(Without({"LateUpdate"}), (std::vector<std::string>{"b.Start", "a.FixedUpdate", "b.FixedUpdate",
                                                                 "a.Update", "b.Update"}));
}

TEST_F(FrameLoopTest, InstantiateCopiesTheObjectAsItIsNow) {
    GameObject* original = scene().CreateGameObject("Crate");
    original->tag = "Loot";
    original->transform()->SetPosition(Vector3(1, 2, 3));
    auto* stamp = original->AddComponent<Stamp>();
    // A second component of the same type, disabled, shows that the copy keeps both the order of
    // components and each one's own enabled state.
    auto* off = original->AddComponent<Stamp>();
    off->SetEnabled(false);
    GameObject* outside = scene().CreateGameObject("Outside");
    GameObject* lid = scene().CreateGameObject("Lid", original->transform());   // added at run time
    auto* lidStamp = lid->AddComponent<Stamp>();
    lid->SetActive(false);
    // Set after AddComponent, and so after Awake has run on the original. The copy must take these
    // live values, not the defaults the components were made with.
    stamp->value = 7;
    stamp->list = {1, 2};
    stamp->target = lid;
    stamp->peer = lidStamp;
    lidStamp->value = 3;
    lidStamp->target = outside;
    // Together with stamp->peer this makes a cycle between the two stamps. References can
    // therefore be redirected only when both copies exist, whichever is made first.
    lidStamp->peer = stamp;

    GameObject* copy = Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The suffix goes to the copied root alone; the child below keeps the plain name "Lid".
    EXPECT_EQ(copy->name, "Crate(Clone)");
    EXPECT_EQ(copy->tag, "Loot");
    EXPECT_TRUE(copy->transform()->position() == Vector3(1, 2, 3));
    auto stamps = copy->GetComponents<Stamp>();
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0]->value, 7);
    EXPECT_EQ(stamps[0]->valueAtAwake, 7) << "fields are in place before Awake";
    EXPECT_EQ(stamps[0]->list, (std::vector<int>{1, 2}));
    EXPECT_FALSE(stamps[1]->enabled());
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copiedLid = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copiedLid->name, "Lid");
    EXPECT_FALSE(copiedLid->activeSelf());
    auto* copiedLidStamp = copiedLid->GetComponent<Stamp>();
    ASSERT_NE(copiedLidStamp, nullptr);
    EXPECT_EQ(copiedLidStamp->value, 3);
    // References into the original land on the copy; others stay.
    EXPECT_EQ(stamps[0]->target.get(), copiedLid);
    EXPECT_EQ(stamps[0]->peer.get(), copiedLidStamp);
    EXPECT_EQ(copiedLidStamp->peer.get(), stamps[0]);
    // The target lies outside the copied hierarchy and has no counterpart in the copy, so the
    // reference keeps pointing at the same object.
    EXPECT_EQ(copiedLidStamp->target.get(), outside);
    // The original is untouched.
    EXPECT_EQ(stamp->target.get(), lid);
}

TEST_F(FrameLoopTest, DontDestroyOnLoadKeepsRootsOnly) {
    GameObject* root = scene().CreateGameObject("Keep");
    GameObject* kid = scene().CreateGameObject("Kid", root->transform());
    GameObject* other = scene().CreateGameObject("Other");
    GameObject* otherKid = scene().CreateGameObject("OtherKid", other->transform());
    Ref<GameObject> rootRef(root), kidRef(kid), otherRef(other), otherKidRef(otherKid);
    LogCapture log;
    scene().DontDestroyOnLoad(root);
    // Has to be checked before the next call, which is expected to log a warning into the same
    // capture.
    EXPECT_TRUE(log.Entries().empty());
    scene().DontDestroyOnLoad(otherKid);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DontDestroyOnLoad only works for root GameObjects"));
    scene().ReloadNow();
    // The kid was never passed to DontDestroyOnLoad; it survives because its root does.
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(kidRef);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(otherKidRef) << "the child kept nothing";
}

// ---- routines ----

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner");
    // Never finishes, so a parent that awaits it can go on only if something else ends the wait.
    // That is what makes an "outer again" in the log a sure sign of a wrong resume.
    for (;;) co_await NextFrame{};
}

TEST_F(FrameLoopTest, ARoutineTakesNoStepOnceStoppedDisabledOrHidden) {
    struct Case {
        const char* name;
        // When set, the outer routine hides its own host and then awaits Inner, and stop stays
        // null. The nested routine must then not run even its first step.
        bool hideInsideTheStep;              // hides the object just before the nested start
        std::function<void(Actor&)> stop;    // else, after a frame
    };
    const std::vector<Case> cases = {
        {"a nested routine started on an object hidden in the same step", true, nullptr},
        {"StopAllCoroutines while the parent awaits the child", false, [](Actor& a) { a.StopAllCoroutines(); }},
        {"disabling the component while the parent awaits the child", false, [](Actor& a) { a.SetEnabled(false); }},
        {"hiding the object while the parent awaits the child", false,
         [](Actor& a) { a.gameObject()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetCurrent();
        Actor* host = Make("host");
        std::vector<std::string> log;
        // The lambda captures nothing and takes all it needs as parameters. Parameters are kept in
        // the coroutine's own frame, whereas captures stay in the lambda object and would be lost
        // with it. The log is passed by reference and has to outlive the routine.
        auto outer = [](Actor* on, std::vector<std::string>& log, bool hide) -> Routine {
            log.push_back("outer");
            if (hide) on->gameObject()->SetActive(false);
            co_await Inner(log);
            log.push_back("outer again");
        };
        Coroutine r = host->StartCoroutine(outer(host, log, c.hideInsideTheStep));
        if (c.stop) {
            Frames(1);
            c.stop(*host);
        }
        // More frames than a wait for the next frame needs, so a routine that was wrongly kept
        // would have written to the log by now.
        Frames(3);
        EXPECT_FALSE(r.IsRunning());
        // Both the outer routine and the one nested in it must be gone from the component, not
        // merely be paused.
        EXPECT_EQ(host->RunningRoutineCount(), 0u);
        if (c.hideInsideTheStep)
            EXPECT_EQ(log, (std::vector<std::string>{"outer"})) << "the nested one never started";
        else
            EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    }
}

TEST_F(FrameLoopTest, StopCoroutineNeverRunsTheWaitingRoutineInsideTheCall) {
    Actor* host = Make("host");
    std::vector<std::string> log;
    Coroutine inner = host->StartCoroutine(Inner(log));
    auto waiter = [](Coroutine target, std::vector<std::string>& log) -> Routine {
        co_await target;
        log.push_back("waiter goes on");
    };
    // The waiter holds a handle to a routine that never ends by itself, so only the stop below can
    // release it.
    host->StartCoroutine(waiter(inner, log));
    Frames(1);
    host->StopCoroutine(inner);
    // Resuming the waiter within the call would run foreign code in the middle of the caller's
    // step. Stopping a routine thus releases those who wait for it, but their next step belongs to
    // the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner"})) << "nothing ran inside StopCoroutine";
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "waiter goes on"})) << "it goes on with the frame's waits";
}

TEST_F(FrameLoopTest, ARoutineStartedDuringItsObjectsDestructionIsRefused) {
    struct Case {
        const char* name;
        bool inOnDestroy;
        bool immediate;
    };
    for (Case c : {Case{"OnDisable, at the frame's end", false, false}, Case{"OnDestroy, at the frame's end", true, false},
                   Case{"OnDisable, at once", false, true}, Case{"OnDestroy, at once", true, true}}) {
        SCOPED_TRACE(c.name);
        Scene::ResetCurrent();
        Actor* a = Make("doomed");
        // The object lives through a whole frame first, so the refusal comes from its destruction
        // and not from its being new.
        Frames(1);
        int steps = 0;
        Coroutine started;
        Actor::Step begin = [&](Actor& self) {
            started = self.StartCoroutine([](int& s) -> Routine {
                for (;;) {
                    // Counted before the first wait, so even a single step of a wrongly accepted
                    // routine would show.
                    ++s;
                    co_await NextFrame{};
                }
            }(steps));
        };
        (c.inOnDestroy ? a->onDestroy : a->onDisable) = begin;
        // Opened before the destruction because the immediate cases run the callback, and log the
        // error, inside the call itself.
        LogCapture log;
        if (c.immediate)
            DestroyImmediate(a->gameObject());
        else
            Destroy(a->gameObject());
        // Destroy takes effect only at a frame's end, so the deferred cases need at least one
        // frame; the second gives a routine that should not exist the chance to step.
        Frames(2);
        EXPECT_EQ(steps, 0);
        EXPECT_FALSE(started.IsRunning());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is being destroyed"));
    }
}

// ---- faults ----

class Thrower : public Component {
public:
    void Boom() { throw std::runtime_error("boom"); }
};
// The variable exists for its initializer, which registers the event during static initialization,
// before any test runs. The name "Boom" is the one the animation event case puts in its state.
[[maybe_unused]] const bool kThrowerEvents = RegisterAnimationEvent<Thrower>("Boom", &Thrower::Boom);

TEST_F(FrameLoopTest, AnExceptionIsLoggedWithWhereItCameFromAndTheFrameGoesOn) {
    struct Case {
        const char* name;
        std::function<void(Scene&, Thrower&)> arrange;
        // The expected text is the exception's message followed by where it was caught. Faults of
        // a component name its type and the object 't', while hooks belong to no object and name
        // just their phase.
        const char* where;
    };
    auto boom = [] { throw std::runtime_error("boom"); };
    const std::vector<Case> cases = {
        {"an invoked method", [](Scene&, Thrower& t) { t.Invoke(&Thrower::Boom, 0); }, "boom (in Thrower.Invoke on 't')"},
        {"a WaitUntil condition",
         [boom](Scene&, Thrower& t) {
             // The predicate throws before it can return; the true after the comma only gives it a
             // bool result. The function goes in as a parameter because the temporary lambda is
             // gone at the end of the statement, while the routine lives on.
             t.StartCoroutine([](std::function<void()> b) -> Routine { co_await WaitUntil([b] { return b(), true; }); }(boom));
         },
         "boom (in Thrower.WaitUntil condition on 't')"},
        {"a WaitWhile condition",
         [boom](Scene&, Thrower& t) {
             t.StartCoroutine([](std::function<void()> b) -> Routine { co_await WaitWhile([b] { return b(), true; }); }(boom));
         },
         "boom (in Thrower.WaitWhile condition on 't')"},
        {"a routine's own step",
         [boom](Scene&, Thrower& t) {
             t.StartCoroutine([](std::function<void()> b) -> Routine {
                 // Waits first, so the throw comes while the frame resumes the routine and not
                 // inside StartCoroutine, where it would be outside the log capture.
                 co_await NextFrame{};
                 b();
             }(boom));
         },
         "boom (in Thrower.routine on 't')"},
        {"an input hook", [boom](Scene& s, Thrower&) { s.AddHook(FramePhase::Input, boom); }, "boom (in input hook)"},
        {"a physics hook", [boom](Scene& s, Thrower&) { s.AddHook(FramePhase::Physics, boom); }, "boom (in physics hook)"},
        {"an animation hook", [boom](Scene& s, Thrower&) { s.AddHook(FramePhase::Animation, boom); },
         "boom (in animation hook)"},
        {"a render hook", [boom](Scene& s, Thrower&) { s.AddHook(FramePhase::Render, boom); }, "boom (in render hook)"},
        {"an animation event",
         [](Scene&, Thrower& t) {
             AnimatorController c;
             c.layers.resize(1);
             // The event sits at time 0, so the single frame of the test is enough to reach it.
             c.layers[0].states.push_back({"Idle", 1, true, "", {{0.0f, "Boom", "", 0, 0}}, {}});
             t.gameObject()->AddComponent<Animator>()->SetController(c);
         },
         "boom (in Thrower.animation event on 't')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene::ResetCurrent();
        trace.clear();
        auto* t = scene().CreateGameObject("t")->AddComponent<Thrower>();
        Actor* witness = Make("w");
        Actor* doomed = Make("d");
        int waits = 0, ends = 0;
        // Its first step must have reached NextFrame before the frame resumes its waits; one frame
        // then brings both counters to exactly 1. They show that the loop still served the
        // routines in mid-frame and at its end, whatever threw before.
        witness->StartCoroutine([](int& w, int& e) -> Routine {
            for (;;) {
                co_await NextFrame{};
                ++w;
                co_await WaitForEndOfFrame{};
                ++e;
            }
        }(waits, ends));
        c.arrange(scene(), *t);
        // Marks d for destruction, so that its OnDestroy proves the teardown at the frame's end
        // was reached in spite of the fault.
        witness->onUpdate = [doomed](Actor&) { Destroy(doomed->gameObject()); };
        LogCapture log;
        // A frame of 0.05 s holds fixed steps too, so the loop goes through all its phases. The
        // capture is opened after arrange, so the entry looked for has to come from the frame.
        EXPECT_NO_THROW(Frames(1, 0.05f));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.where)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        EXPECT_EQ(Seen("w.LateUpdate"), 1u);
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(Seen("d.OnDestroy"), 1u);
    }
}

// ---- callbacks ----

Callback<int> heard;

class Listener : public Component {
public:
    int total = 0;
    Connection connection;
    void Awake() override {
        // The handler holds a raw this, so it must not stay in the global callback longer than the
        // component. The connection is a member and takes the handler out when the component is
        // destroyed.
        connection = heard.Add([this](int v) { total += v; });
    }
};

TEST_F(FrameLoopTest, AConnectionGoesWithItsSubscriber) {
    // The callback is global, so handlers left from elsewhere would upset the counts below.
    heard.Clear();
    auto* a = scene().CreateGameObject("a")->AddComponent<Listener>();
    auto* b = scene().CreateGameObject("b")->AddComponent<Listener>();
    heard.Invoke(1);
    EXPECT_EQ(a->total + b->total, 2);
    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(heard.Count(), 1u) << "the destroyed subscriber left no handler";
    heard.Invoke(2);
    // b has heard 1 and then 2. The second call would also have reached the destroyed listener had
    // its handler still been there.
    EXPECT_EQ(b->total, 3);

    // A connection outliving its callback, or one whose handler was cleared, is harmless.
    Connection late;
    {
        Callback<> gone;
        // The handle is kept outside the block while the callback dies at its end. It must notice
        // that, and Disconnect on it must then do nothing.
        late = gone.Add([] {});
        EXPECT_TRUE(late.Connected());
    }
    EXPECT_FALSE(late.Connected());
    late.Disconnect();
    heard.Clear();
    EXPECT_FALSE(b->connection.Connected());
}

TEST_F(FrameLoopTest, HandlersChangedWhileACallbackRunsTakeEffectSafely) {
    Callback<> cb;
    std::vector<std::string> ran;
    Connection second, third, added;
    Connection first = cb.Add([&] {
        ran.push_back("first");
        // The lambda goes on using its captures after this line, so the callback may not free the
        // handler while it runs. Capturing first by reference inside its own initializer works
        // because it is not read until Invoke.
        first.Disconnect();    // itself, while it runs
        third.Disconnect();    // one later in the list
        added = cb.Add([&] { ran.push_back("added"); });
    });
    second = cb.Add([&] { ran.push_back("second"); });
    third = cb.Add([&] { ran.push_back("third"); });
    cb.Invoke();
    // third was disconnected before its turn and is skipped in the same run, while the handler
    // added during the run waits for the next one.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    ran.clear();
    cb.Invoke();
    // The changes have settled: first and third are gone, and the new handler stands at the end.
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "added"}));
}

// ---- cost ----

class Plain : public Component {};

TEST_F(FrameLoopTest, OnlyWhatOverridesATickAndIsActiveIsWalked) {
    for (int i = 0; i < 100; ++i) scene().CreateGameObject("plain")->AddComponent<Plain>();
    std::vector<Actor*> actors;
    for (int i = 0; i < 100; ++i) actors.push_back(Make("a" + std::to_string(i)));
    Frames(4);   // each list closes its holes on the walk after they opened
    for (int p : {Scene::kTickFixed, Scene::kTickUpdate, Scene::kTickLate})
        EXPECT_LE(scene().TickListSize(p), 100u + 1) << "phase " << p << ": no transform, nothing that doesn't tick";
    // Hides a0 to a79, which leaves a80 to a99, the 20 entries expected below. It takes a further
    // walk to close the holes, hence the two frames.
    for (int i = 0; i < 80; ++i) actors[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(scene().TickListSize(Scene::kTickUpdate), 20u) << "what is inactive leaves the list";

    // Back in any order, they tick in creation order again.
    for (int i = 79; i >= 0; i -= 2) actors[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    trace.clear();
    Frames(1);
    std::vector<std::string> updates, expected;
    // The dot in ".Update" keeps fixed and late ticks out, and the OnEnable entries are already
    // cleared. The result is 60 entries: the 40 odd ones below a80, then the last 20.
    for (auto& e : trace)
        if (e.ends_with(".Update")) updates.push_back(e);
    for (int i = 0; i < 100; ++i)
        if (i >= 80 || i % 2 == 1) expected.push_back("a" + std::to_string(i) + ".Update");
    EXPECT_EQ(updates, expected);
}

class Counter : public Component {
public:
    // Shared by all counters, so the order in which their calls ran can be read in one place; a
    // test has to clear it first.
    static inline std::vector<int> order;
    int n = 0;
    void Tick() { order.push_back(n); }
};

TEST_F(FrameLoopTest, ManyCallsAndDestroysDueAtOnceAllRunInTheirOrder) {
    Counter::order.clear();
    constexpr int kMany = 16000;
    std::vector<Ref<GameObject>> doomed;
    for (int i = 0; i < kMany; ++i) {
        GameObject* go = scene().CreateGameObject("c");
        auto* c = go->AddComponent<Counter>();
        // The number follows the order in which the calls are scheduled. As they are all due at
        // the same moment, a sorted list means that ties run in the order they were asked for.
        c->n = i;
        c->Invoke(&Counter::Tick, 1.0f);
        scene().Destroy(go, 1.5f);
        doomed.emplace_back(go);
    }
    // Gets past the calls due at 1 s but not to the destroys due at 1.5 s, so the objects must
    // still be there. The 30 frames further down pass that point as well.
    Frames(61);
    ASSERT_EQ(Counter::order.size(), static_cast<size_t>(kMany));
    EXPECT_TRUE(std::is_sorted(Counter::order.begin(), Counter::order.end()));
    EXPECT_TRUE(doomed.front() && doomed.back());
    Frames(30);
    EXPECT_TRUE(std::none_of(doomed.begin(), doomed.end(), [](auto& r) { return static_cast<bool>(r); }));
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

// Ticks in every phase and takes what the animator sets, all without allocating.
class Spinner : public Component {
public:
    int ticks = 0;
    float level = 0;
    void Ping() { ++ticks; }

protected:
    void FixedUpdate() override { ++ticks; }
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};
// Both registrations run during static initialization, and the second only if the first returned
// true. The names have to match those used in SpinnerController.
[[maybe_unused]] const bool kSpinnerAnimated = RegisterAnimatedProperty<Spinner>("Spinner.level", &Spinner::level) &&
                                               RegisterAnimationEvent<Spinner>("Ping", &Spinner::Ping);

AnimatorController SpinnerController() {
    AnimatorController c;
    c.parameters.push_back({"Flip", AnimatorControllerParameterType::Bool, 0});
    c.layers.resize(1);
    AnimatorLayer& l = c.layers[0];
    // The curve in A takes level from 0 to 1 and the one in B from 1 to 0, so the value keeps
    // changing in either state. Only A carries an event.
    l.states.push_back({"A", 0.5f, true, "", {{0.5f, "Ping", "", 0, 0}}, {{"Spinner.level", {{0, 0}, {1, 1}}}}});
    l.states.push_back({"B", 0.25f, true, "", {}, {{"Spinner.level", {{0, 1}, {1, 0}}}}});
    // The two transitions are mirror images: setting Flip leads from A to B and clearing it leads
    // back, so each toggle causes one change of state.
    l.transitions.push_back({"A", "B", 0.1f, {{"Flip", AnimatorConditionMode::If, 0}}});
    l.transitions.push_back({"B", "A", 0.1f, {{"Flip", AnimatorConditionMode::IfNot, 0}}});
    return c;
}

TEST_F(FrameLoopTest, ASteadyFrameMakesNoHeapAllocation) {
    GameObject* host = scene().CreateGameObject("host");
    auto* spinner = host->AddComponent<Spinner>();
    auto* animator = host->AddComponent<Animator>();
    animator->SetController(SpinnerController());

    // Callbacks and hooks of every phase.
    Callback<int> news;
    int heardTotal = 0, frames = 0;
    // The connection is kept for the whole test because the handler is removed along with it.
    Connection listening = news.Add([&heardTotal](int v) { heardTotal += v; });
    std::vector<GameObject*> pooled;
    for (int i = 0; i < 10; ++i) pooled.push_back(scene().CreateGameObject("pooled"));
    for (GameObject* g : pooled) g->AddComponent<Spinner>();
    scene().AddHook(FramePhase::Input, [&] {
        news.Invoke(1);
        ++frames;
        // Objects taken from a pool and given back, and an animator parameter that flips now and then.
        for (size_t i = 0; i < pooled.size(); i += 2) pooled[i]->SetActive(!pooled[i]->activeSelf());
        // Flips at frames 20, 40 and so on: ten times during the warm-up, so both transitions have
        // been taken before counting starts, and six more times within the measured frames.
        if (frames % 20 == 0) animator->SetBool("Flip", !animator->GetBool("Flip"));
    });
    for (FramePhase phase : {FramePhase::Physics, FramePhase::Animation, FramePhase::Render})
        scene().AddHook(phase, [&heardTotal] { ++heardTotal; });

    // Routines waiting in every way.
    int steps = 0;
    // All seven routines count into the same n, and the two conditional waits rely on that. At n =
    // 6 both hold their routine back; once another routine makes it 7, both let go.
    auto loop = [](int& n, int kind) -> Routine {
        for (;;) {
            ++n;
            switch (kind) {
                case 0: co_await NextFrame{}; break;
                case 1: co_await WaitForSeconds(0.05f); break;
                case 2: co_await WaitForSecondsRealtime(0.03f); break;
                case 3: co_await WaitForEndOfFrame{}; break;
                case 4: co_await WaitForFixedUpdate{}; break;
                case 5: co_await WaitUntil([&n] { return n % 3 != 0; }); break;
                default: co_await WaitWhile([&n] { return n % 2 == 0; }); break;
            }
        }
    };
    for (int kind = 0; kind <= 6; ++kind) spinner->StartCoroutine(loop(steps, kind));
    spinner->InvokeRepeating(&Spinner::Ping, 0.1f, 0.1f);

    // A canvas that scales with the screen.
    GameObject* ui = scene().CreateGameObject("Canvas");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    ui->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;

    Frames(200);   // every list has grown to what it needs
    int stepsBefore = steps, ticksBefore = spinner->ticks;
    float levelBefore = spinner->level;
    // Read out inside the block and checked after it, so that nothing the test macros allocate can
    // be counted.
    long made = 0;
    {
        AllocationCounter count;
        Frames(125);
        made = count.Count();
    }
    EXPECT_EQ(made, 0);
    // These checks make the zero above mean something: routines, ticks, the animated value and the
    // parameter flips were all at work, not standing still.
    EXPECT_GT(steps, stepsBefore);
    EXPECT_GT(spinner->ticks, ticksBefore);
    EXPECT_NE(spinner->level, levelBefore);
    EXPECT_GT(animator->CountCalls("SetBool"), 0u);
}

}  // namespace
