#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

std::vector<std::string> events;

class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { events.push_back(id + ".Awake"); }
    void OnEnable() override { events.push_back(id + ".OnEnable"); }
    void Start() override { events.push_back(id + ".Start"); }
    void Update() override { events.push_back(id + ".Update"); }
    void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
};

class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events.clear();
    }
};

TEST_F(SceneTest, LifeCycleRunsInOrderAndStartPrecedesFirstTick) {
    auto* go = scene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, ObjectCreatedDuringAFrameTicksFromTheNext) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            auto* go = gameObject()->scene()->CreateGameObject("child");
            go->AddComponent<Recorder>()->id = "c";
        }
    };
    scene().CreateGameObject("s")->AddComponent<Spawner>();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    events.clear();
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(SceneTest, DestroyHappensAtTheEndOfTheFrame) {
    auto* go = scene().CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> handle(r);
    Ref<GameObject> goHandle(go);
    Frames(1);
    events.clear();

    struct Killer : Component {
        GameObject* target = nullptr;
        void Update() override {
            if (target) Destroy(target);
            target = nullptr;
        }
    };
    scene().CreateGameObject("k")->AddComponent<Killer>()->target = go;
    Frames(1);   // the target, made first, updates before the killer does
    // A doomed object still ticks when its turn comes, and is torn down only at the end of the frame.
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(goHandle);
    EXPECT_EQ(scene().Find("a"), nullptr);
}

TEST_F(SceneTest, WeakHandleTestsFalseAfterDestroy) {
    auto* go = scene().CreateGameObject("a");
    Ref<GameObject> h(go);
    Ref<Transform> t(go->transform());
    Destroy(go);
    EXPECT_TRUE(h) << "alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_FALSE(t);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_TRUE(h == nullptr);
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndReactivatingEnablesThem) {
    auto* parent = scene().CreateGameObject("p");
    auto* child = scene().CreateGameObject("c", parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    Frames(1);
    events.clear();
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(1);
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectWakesWhenActivated) {
    auto* go = scene().CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(events.empty());
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisables) {
    auto* hidden = scene().CreateGameObject("hidden");
    hidden->SetActive(false);
    auto* go = scene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    events.clear();
    go->transform()->SetParent(hidden->transform());
    EXPECT_EQ(events, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_EQ(scene().Find("a"), nullptr);
    EXPECT_EQ(scene().FindByPath("hidden/a"), go);
}

TEST_F(SceneTest, FindsByNameTagAndType) {
    auto* a = scene().CreateGameObject("a");
    a->tag = "Player";
    a->AddComponent<Recorder>();
    auto* b = scene().CreateGameObject("b");
    b->AddComponent<Recorder>()->id = "b";
    b->SetActive(false);
    EXPECT_EQ(scene().Find("a"), a);
    EXPECT_EQ(scene().Find("b"), nullptr);
    EXPECT_EQ(scene().FindWithTag("Player"), a);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(SceneTest, WorldTransformFollowsTheParent) {
    auto* p = scene().CreateGameObject("p");
    auto* c = scene().CreateGameObject("c", p->transform());
    p->transform()->SetLocalPosition(Vector3(1, 0, 0));
    p->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    c->transform()->SetLocalPosition(Vector3(0, 0, 1));
    Vector3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 2, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // Keeping the world position when leaving the parent.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->localPosition().x, 2, 1e-4);
    // Not keeping it.
    c->transform()->SetParent(p->transform(), false);
    EXPECT_NEAR(c->transform()->position().x, 1 + 0, 1e-4);
    EXPECT_NEAR(c->transform()->position().z, -2, 1e-4);
}

TEST_F(SceneTest, ReloadKeepsPersistentObjectsAndRunsTheLoader) {
    auto* keep = scene().CreateGameObject("keep");
    scene().DontDestroyOnLoad(keep);
    scene().CreateGameObject("gone")->AddComponent<Recorder>();
    int loads = 0;
    scene().SetLoader([&](Scene& s) {
        ++loads;
        s.CreateGameObject("fresh");
    });
    Frames(1);
    events.clear();
    scene().RequestReload();
    Frames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_NE(scene().Find("keep"), nullptr);
    EXPECT_EQ(scene().Find("gone"), nullptr);
    EXPECT_NE(scene().Find("fresh"), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

// A component family with an interface on a second base (not at the object's start), and many unrelated types, so
// that lookups by type meet more dynamic types than any memory of earlier answers holds.
class Listens {
public:
    virtual ~Listens() = default;
    int heard = 0;
};
class Body : public Component {};
class Limb : public Body {};
class Hand final : public Limb, public Listens {};
class Ear final : public Component, public Listens {};
template <int N>
class Filler : public Component {};

template <int... N>
void AddFillers(GameObject* g, std::integer_sequence<int, N...>) {
    (g->AddComponent<Filler<N>>(), ...);
}

TEST_F(SceneTest, LookupsByTypeFindDerivedTypesAndInterfacesEveryTime) {
    auto* hand = scene().CreateGameObject("hand");
    AddFillers(hand, std::make_integer_sequence<int, 12>{});
    Hand* h = hand->AddComponent<Hand>();
    auto* ear = scene().CreateGameObject("ear");
    Ear* e = ear->AddComponent<Ear>();
    auto* limb = scene().CreateGameObject("limb");
    Limb* l = limb->AddComponent<Limb>();
    auto* body = scene().CreateGameObject("body");
    Body* b = body->AddComponent<Body>();

    struct Case {
        GameObject* g;
        Body* body;
        Limb* limb;
        Hand* hand;
        Listens* listens;
    };
    const Case cases[] = {
        {hand, h, h, h, static_cast<Listens*>(h)},
        {ear, nullptr, nullptr, nullptr, static_cast<Listens*>(e)},
        {limb, l, l, nullptr, nullptr},
        {body, b, nullptr, nullptr, nullptr},
    };
    ASSERT_NE(static_cast<void*>(static_cast<Listens*>(h)), static_cast<void*>(h)) << "the interface sits apart";
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.g->name + " round " + std::to_string(round));
            EXPECT_EQ(c.g->GetComponent<Body>(), c.body);
            EXPECT_EQ(c.g->GetComponent<Limb>(), c.limb);
            EXPECT_EQ(c.g->GetComponent<Hand>(), c.hand);
            EXPECT_EQ(c.g->GetComponent<Listens>(), c.listens);
            EXPECT_EQ(c.g->GetComponents<Body>().size(), c.body ? 1u : 0u);
            EXPECT_EQ(Ref<Component>(c.g->transform()).As<Body>().get(), nullptr);
            Component* last = c.g->Components().back().get();
            EXPECT_EQ(Ref<Component>(last).As<Limb>().get(), c.limb);
        }
    // What an interface found through the lookup reaches is the object's own.
    hand->GetComponent<Listens>()->heard = 3;
    EXPECT_EQ(static_cast<Listens*>(h)->heard, 3);
    EXPECT_EQ(scene().FindObjectsOfType<Body>().size(), 3u);
}

// A lookup by type follows every change of the object's components, among the first few (whose types the
// object keeps) and past them; a component on its way out with its object no longer finds itself.
TEST_F(SceneTest, LookupsByTypeFollowEveryChangeOfTheComponents) {
    auto* g = scene().CreateGameObject("g");
    auto* f0 = g->AddComponent<Filler<0>>();
    auto* b = g->AddComponent<Body>();
    auto* f1 = g->AddComponent<Filler<1>>();
    g->AddComponent<Filler<2>>();
    auto* l = g->AddComponent<Limb>();   // past the first four after the transform
    auto found = [&] {
        return std::vector<Component*>{g->GetComponent<Filler<0>>(), g->GetComponent<Body>(),
                                       g->GetComponent<Filler<1>>(), g->GetComponent<Limb>(), g->GetComponent<Ear>()};
    };
    using Found = std::vector<Component*>;
    // The transform is found as what it is and as the first component of all, wherever the others are.
    auto everyOne = [&] {
        EXPECT_EQ(g->GetComponent<Transform>(), g->transform());
        EXPECT_EQ(g->GetComponent<Component>(), static_cast<Component*>(g->transform()));
        Found listed;
        for (const auto& c : g->Components()) listed.push_back(c.get());
        EXPECT_EQ(g->GetComponents<Component>(), listed);
    };
    EXPECT_EQ(found(), (Found{f0, b, f1, l, nullptr}));
    everyOne();
    DestroyImmediate(b);   // the rest move up: the limb is now among the first four after the transform
    EXPECT_EQ(found(), (Found{f0, l, f1, l, nullptr}));
    EXPECT_EQ(g->GetComponents<Body>(), (std::vector<Body*>{l}));
    everyOne();
    DestroyImmediate(f0);
    auto* e = g->AddComponent<Ear>();
    auto* f0again = g->AddComponent<Filler<0>>();   // past the first four again
    EXPECT_EQ(found(), (Found{f0again, l, f1, l, e}));
    auto* b2 = g->AddComponent<Body>();
    EXPECT_EQ(g->GetComponents<Body>(), (std::vector<Body*>{l, b2}));
    everyOne();
    Frames(1);
    DestroyImmediate(g);
    EXPECT_EQ(found(), (Found(5, nullptr))) << "a torn-down object's components are none";
    EXPECT_TRUE(g->GetComponents<Body>().empty());
    EXPECT_EQ(g->GetComponent<Component>(), nullptr);

    static Component* seen = nullptr;
    struct Asker : Body {
        ~Asker() override { seen = gameObject()->GetComponent<Body>(); }
    };
    auto* h = scene().CreateGameObject("h");
    h->AddComponent<Asker>();
    h->AddComponent<Filler<2>>();
    seen = h->AddComponent<Body>();
    Scene::ResetCurrent();   // the objects go without being destroyed first: their components go last first
    EXPECT_EQ(seen, nullptr) << "the asker found itself, or the body gone before it";
}

class Delayed : public Component {
public:
    int calls = 0;
    void Ping() { ++calls; }
};

TEST_F(SceneTest, InvokeRunsAfterItsDelayInScaledTime) {
    auto* d = scene().CreateGameObject("d")->AddComponent<Delayed>();
    Time::timeScale = 0.5f;
    d->Invoke(&Delayed::Ping, 1.0f);
    EXPECT_TRUE(d->IsInvoking(&Delayed::Ping));
    Frames(110);   // 110/60 s of real time is 0.92 s of scaled time
    EXPECT_EQ(d->calls, 0);
    Frames(15);
    EXPECT_EQ(d->calls, 1);
    EXPECT_FALSE(d->IsInvoking(&Delayed::Ping));

    Time::timeScale = 0;
    d->Invoke(&Delayed::Ping, 0.1f);
    Frames(100);
    EXPECT_EQ(d->calls, 1) << "frozen time never reaches the delay";
    d->CancelInvoke(&Delayed::Ping);
    Time::timeScale = 1;
    Frames(30);
    EXPECT_EQ(d->calls, 1);
}

class Chimes : public Component {
public:
    int a = 0, b = 0, c = 0;
    void A() { ++a; }
    void B() { ++b; }
    void C() { ++c; }
};

// One component with many calls of three methods waiting at once, added, cancelled and coming due in a shuffled
// order: each method's count and IsInvoking follow a plain list of what is pending, frame after frame.
TEST_F(SceneTest, ManyCallsOfOneComponentComeAndGoInAnyOrder) {
    auto* ch = scene().CreateGameObject("chimes")->AddComponent<Chimes>();
    using Method = void (Chimes::*)();
    const Method methods[3] = {&Chimes::A, &Chimes::B, &Chimes::C};
    struct Pending {
        int method;
        int due;      // frame
        int repeat;   // frames; 0 for once
    };
    std::vector<Pending> pending;
    int expected[3] = {0, 0, 0};
    unsigned seed = 12345;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const unsigned op = next(10);
        const int m = static_cast<int>(next(3));
        // Half a frame past a whole number of frames, so no call falls on the edge of one.
        const int frames = static_cast<int>(next(6));
        const float delay = (static_cast<float>(frames) + 0.5f) / 60.0f;
        if (op < 6) {
            ch->Invoke(methods[m], delay);
            pending.push_back({m, frame + frames + 1, 0});
        } else if (op == 6 && next(4) == 0) {
            const int every = 1 + static_cast<int>(next(4));
            ch->InvokeRepeating(methods[m], delay, static_cast<float>(every) / 60.0f);
            pending.push_back({m, frame + frames + 1, every});
        } else if (op == 7) {
            ch->CancelInvoke(methods[m]);
            std::erase_if(pending, [&](const Pending& p) { return p.method == m; });
        } else if (op == 8 && next(8) == 0) {
            ch->CancelInvoke();
            pending.clear();
        }
        Frames(1);
        for (Pending& p : pending)
            while (p.due <= frame + 1) {
                ++expected[p.method];
                if (p.repeat == 0) {
                    p.due = -1;
                    break;
                }
                p.due += p.repeat;
            }
        std::erase_if(pending, [](const Pending& p) { return p.due < 0; });
        EXPECT_EQ(ch->a, expected[0]);
        EXPECT_EQ(ch->b, expected[1]);
        EXPECT_EQ(ch->c, expected[2]);
        for (int k = 0; k < 3; ++k) {
            const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const Pending& p) { return p.method == k; });
            EXPECT_EQ(ch->IsInvoking(methods[k]), waiting) << "method " << k;
        }
        EXPECT_EQ(ch->IsInvoking(), !pending.empty());
        if (HasFailure()) break;
    }
}

// Calls of several components come due in the order of their due times, those due together in the order they
// were set, however the delays were mixed; what a call sets, and the next round of a repeating call, waits for
// a later frame even when already due.
TEST_F(SceneTest, CallsComeDueInTheOrderOfTheirTimesThenOfTheirSetting) {
    static std::vector<std::string> order;
    struct Caller : Component {
        std::string id;
        void Call() {
            order.push_back(id);
            if (id == "b") {
                auto* late = gameObject()->scene()->CreateGameObject("late")->AddComponent<Caller>();
                late->id = "late";
                late->Invoke(&Caller::Call, 0);
            }
        }
    };
    order.clear();
    auto make = [&](const char* id) {
        auto* c = scene().CreateGameObject(id)->AddComponent<Caller>();
        c->id = id;
        return c;
    };
    const struct {
        const char* id;
        float delay;
    } calls[] = {{"a", 0.3f}, {"b", 0.1f}, {"c", 0.2f}, {"d", 0.1f}, {"e", 0.45f}, {"f", 0.2f}, {"g", 0.05f},
                 {"h", 0.2f}};
    std::vector<Caller*> made;
    for (const auto& k : calls) {
        made.push_back(make(k.id));
        made.back()->Invoke(&Caller::Call, k.delay);
    }
    make("r")->InvokeRepeating(&Caller::Call, 0.05f, 0.15f);
    made[7]->CancelInvoke(&Caller::Call);   // h: never called
    made[1]->Invoke(&Caller::Call, 0.2f);   // b again, after c and f
    Frames(1, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"g", "r", "b", "d", "c", "f", "b"}));
    order.clear();
    Frames(1, 0.25f);   // to 0.5: the repeating call's next round ends the pass before e
    EXPECT_EQ(order, (std::vector<std::string>{"r", "late", "late", "a"}));
    order.clear();
    Frames(1, 0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"r", "e"}));
}

// Delays set in rising order and in falling order, most of them cancelled before any came due: what is left
// comes due in the order of its times, then of its setting, and every call once.
TEST_F(SceneTest, CallsLeftAfterMostWereCancelledComeInOrder) {
    static std::vector<int> order;
    struct Caller : Component {
        int id = 0;
        void Call() { order.push_back(id); }
    };
    order.clear();
    struct Set {
        float delay;
        int id;
    };
    std::vector<Set> kept;
    std::vector<Caller*> made;
    for (int i = 0; i < 300; ++i) {
        auto* c = scene().CreateGameObject("c")->AddComponent<Caller>();
        c->id = i;
        made.push_back(c);
        // Every third one earlier than all before it, the others later or at the same time as the one before.
        const float delay =
            i % 3 == 0 ? 0.19f - 0.0005f * static_cast<float>(i) : 0.2f + 0.001f * static_cast<float>(i / 8);
        c->Invoke(&Caller::Call, delay);
        if (i % 4 == 0) kept.push_back({delay, i});
    }
    for (int i = 0; i < 300; ++i)
        if (i % 4 != 0) made[static_cast<size_t>(i)]->CancelInvoke(&Caller::Call);
    std::stable_sort(kept.begin(), kept.end(), [](const Set& a, const Set& b) { return a.delay < b.delay; });
    std::vector<int> expected;
    for (const Set& k : kept) expected.push_back(k.id);
    Frames(1, 0.15f);
    // Set once some have run, due between two of the kept ones.
    made[1]->Invoke(&Caller::Call, 0.0555f);
    for (size_t i = 0; i <= kept.size(); ++i)
        if (i == kept.size() || kept[i].delay > 0.2055f) {
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(i), 1);
            break;
        }
    Frames(10, 0.1f);
    EXPECT_EQ(order, expected);
    for (Caller* c : made) EXPECT_FALSE(c->IsInvoking());
}

TEST_F(SceneTest, FixedStepsFollowScaledTime) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = scene().CreateGameObject("f")->AddComponent<Fixed>();
    Frames(1);   // start
    int before = f->steps;
    Frames(60);
    EXPECT_NEAR(f->steps - before, 50, 1);
    Time::timeScale = 0;
    before = f->steps;
    Frames(60);
    EXPECT_EQ(f->steps, before);
    Time::timeScale = 1;
    before = f->steps;
    Frames(1, 0.1f);   // one long frame runs several steps
    EXPECT_EQ(f->steps - before, 5);
}

// Switching an object tells its components in the order they were added, parents before children, whatever
// the callbacks change on the way; and what is added, removed or moved under an object counts at the next switch.
TEST_F(SceneTest, SwitchingFollowsEveryChangeOfParentsAndChildrenMadeBeforeIt) {
    // p holds a, b and c; o and d are elsewhere. Each case changes the hierarchy, then switches one object off
    // and on again: exactly the objects under it hear of it, parent first, children in their order.
    struct World {
        std::map<std::string, GameObject*> at;
        GameObject* operator[](const std::string& id) { return at.at(id); }
    };
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        const char* switched;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"unchanged", [](World&) {}, "p", {"p", "a", "b", "c"}},
        {"the first child moved elsewhere", [](World& w) { w["a"]->transform()->SetParent(w["o"]->transform()); },
         "p", {"p", "b", "c"}},
        {"the first child made a root", [](World& w) { w["a"]->transform()->SetParent(nullptr); }, "p",
         {"p", "b", "c"}},
        {"the first child destroyed at once", [](World& w) { DestroyImmediate(w["a"]); }, "p", {"p", "b", "c"}},
        {"the last child put first", [](World& w) { w["c"]->transform()->SetAsFirstSibling(); }, "p",
         {"p", "c", "a", "b"}},
        {"two children left, the second put first",
         [](World& w) {
             w["c"]->transform()->SetParent(w["o"]->transform());
             w["b"]->transform()->SetAsFirstSibling();
         },
         "p", {"p", "b", "a"}},
        {"a child taken from elsewhere", [](World& w) { w["d"]->transform()->SetParent(w["p"]->transform()); }, "p",
         {"p", "a", "b", "c", "d"}},
        {"a child moved under its sibling", [](World& w) { w["a"]->transform()->SetParent(w["b"]->transform()); },
         "p", {"p", "b", "a", "c"}},
        {"the parent put under another object", [](World& w) { w["p"]->transform()->SetParent(w["o"]->transform()); },
         "o", {"o", "d", "p", "a", "b", "c"}},
        {"the parent put under another and taken out again",
         [](World& w) {
             w["p"]->transform()->SetParent(w["o"]->transform());
             w["p"]->transform()->SetParent(nullptr);
         },
         "o", {"o", "d"}},
        {"a child of the other object destroyed", [](World& w) { DestroyImmediate(w["d"]); }, "o", {"o"}},
        {"the parent taken out from under an object switched off",
         [](World& w) {
             w["p"]->transform()->SetParent(w["o"]->transform());
             w["o"]->SetActive(false);
             w["p"]->transform()->SetParent(nullptr);
         },
         "p", {"p", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene::ResetCurrent();
        World w;
        auto make = [&](const std::string& id, const char* parent) {
            GameObject* g = scene().CreateGameObject(id, parent ? w[parent]->transform() : nullptr);
            g->AddComponent<Recorder>()->id = id;
            w.at[id] = g;
        };
        make("p", nullptr);
        for (const char* id : {"a", "b", "c"}) make(id, "p");
        make("o", nullptr);
        make("d", "o");
        c.change(w);
        for (bool on : {false, true}) {
            std::map<std::string, bool> before;
            for (auto& [id, g] : w.at) before[id] = g->activeInHierarchy();
            // Asking ahead reads only what is still there, whatever changed, and changes nothing.
            for (auto& [id, g] : w.at) {
                g->PrefetchSwitch();
                g->PrefetchComponents();
            }
            events.clear();
            w[c.switched]->SetActive(on);
            std::vector<std::string> expected;
            for (const std::string& id : c.told) expected.push_back(id + (on ? ".OnEnable" : ".OnDisable"));
            EXPECT_EQ(events, expected) << (on ? "on" : "off");
            for (auto& [id, g] : w.at)
                if (!g->IsDestroyed()) {
                    const bool under = g->transform()->IsChildOf(w[c.switched]->transform());
                    EXPECT_EQ(g->activeInHierarchy(), under ? on : before[id]) << id << (on ? " on" : " off");
                }
        }
    }
}

TEST_F(SceneTest, SwitchingTellsEveryComponentInOrderThroughChangesMadeOnTheWay) {
    struct Hook : Recorder {
        std::function<void(Hook&)> onEnable, onDisable;
        void OnEnable() override {
            Recorder::OnEnable();
            if (onEnable) onEnable(*this);
        }
        void OnDisable() override {
            Recorder::OnDisable();
            if (onDisable) onDisable(*this);
        }
    };
    auto make = [&](GameObject* go, std::initializer_list<const char*> ids) {
        std::vector<Hook*> out;
        for (const char* id : ids) {
            out.push_back(go->AddComponent<Hook>());
            out.back()->id = id;
        }
        return out;
    };
    using Events = std::vector<std::string>;

    // More components than the object keeps at hand, one of them switched off by itself.
    GameObject* a = scene().CreateGameObject("a");
    auto ha = make(a, {"a1", "a2", "a3", "a4", "a5", "a6"});
    ha[2]->SetEnabled(false);
    events.clear();
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(events, (Events{"a1.OnDisable", "a2.OnDisable", "a4.OnDisable", "a5.OnDisable", "a6.OnDisable",
                              "a1.OnEnable", "a2.OnEnable", "a4.OnEnable", "a5.OnEnable", "a6.OnEnable"}));

    // One taken away from among the first ones, one added at the end: the order follows.
    Destroy(ha[1]);
    Frames(1);
    a->AddComponent<Hook>()->id = "a7";
    events.clear();
    a->SetActive(false);
    EXPECT_EQ(events, (Events{"a1.OnDisable", "a4.OnDisable", "a5.OnDisable", "a6.OnDisable", "a7.OnDisable"}));

    // A callback that tears down a later sibling, and one that switches the object back.
    a->SetActive(true);
    ha[0]->onDisable = [&](Hook&) { DestroyImmediate(ha[4]); };
    events.clear();
    a->SetActive(false);
    EXPECT_EQ(events, (Events{"a1.OnDisable", "a5.OnDisable", "a5.OnDestroy", "a4.OnDisable", "a6.OnDisable",
                              "a7.OnDisable"}));
    ha[0]->onDisable = nullptr;
    a->SetActive(true);
    ha[3]->onDisable = [](Hook& h) { h.gameObject()->SetActive(true); };
    events.clear();
    a->SetActive(false);
    EXPECT_EQ(events, (Events{"a1.OnDisable", "a4.OnDisable", "a1.OnEnable", "a4.OnEnable"}));
    EXPECT_TRUE(a->activeInHierarchy());

    // A child put under a leaf makes it a parent at its next switch; taken away, it is a leaf again.
    GameObject* p = scene().CreateGameObject("p");
    make(p, {"p1"});
    GameObject* c = scene().CreateGameObject("c");
    make(c, {"c1", "c2"});
    GameObject* d = scene().CreateGameObject("d");
    make(d, {"d1"});
    c->transform()->SetParent(p->transform());
    d->transform()->SetParent(c->transform());
    events.clear();
    p->SetActive(false);
    p->SetActive(true);
    EXPECT_EQ(events, (Events{"p1.OnDisable", "c1.OnDisable", "c2.OnDisable", "d1.OnDisable", "p1.OnEnable",
                              "c1.OnEnable", "c2.OnEnable", "d1.OnEnable"}));
    c->transform()->SetSiblingIndex(0);
    d->transform()->SetParent(nullptr);
    Destroy(c);
    Frames(1);
    EXPECT_EQ(p->transform()->childCount(), 0);
    events.clear();
    p->SetActive(false);
    d->transform()->SetParent(p->transform());   // under an inactive parent: it goes off
    EXPECT_EQ(events, (Events{"p1.OnDisable", "d1.OnDisable"}));
    events.clear();
    p->SetActive(true);
    EXPECT_EQ(events, (Events{"p1.OnEnable", "d1.OnEnable"}));
}

TEST_F(SceneTest, AChildSwitchedOffStaysOffThroughItsParentsSwitchesAndOneSwitchedOnMidWayIsTold) {
    struct Hook : Recorder {
        std::function<void()> onEnable;
        void OnEnable() override {
            Recorder::OnEnable();
            if (onEnable) onEnable();
        }
    };
    using Events = std::vector<std::string>;
    auto make = [&](const char* id, GameObject* parent) {
        GameObject* g = scene().CreateGameObject(id, parent ? parent->transform() : nullptr);
        g->AddComponent<Hook>()->id = id;
        return g;
    };
    GameObject* p = make("p", nullptr);
    make("k1", p);   // an on child, told of every switch
    GameObject* k2 = make("k2", p);
    GameObject* k3 = make("k3", p);   // past the children the parent keeps at hand
    k2->SetActive(false);
    k3->SetActive(false);
    events.clear();
    p->SetActive(false);
    p->SetActive(true);
    EXPECT_EQ(events, (Events{"p.OnDisable", "k1.OnDisable", "p.OnEnable", "k1.OnEnable"}));
    EXPECT_FALSE(k2->activeInHierarchy());
    EXPECT_FALSE(k3->activeInHierarchy());

    struct Case {
        const char* what;
        GameObject* child;
    };
    for (const Case& c : {Case{"a kept child", k2}, Case{"a child past them", k3}}) {
        SCOPED_TRACE(c.what);
        // Switched on, it switches its parent off from its own OnEnable: the parent's switch must reach it.
        auto* hook = c.child->GetComponent<Hook>();
        hook->onEnable = [&] { p->SetActive(false); };
        events.clear();
        c.child->SetActive(true);
        const std::string id = c.child->name;
        EXPECT_EQ(events, (Events{id + ".OnEnable", "p.OnDisable", "k1.OnDisable", id + ".OnDisable"}));
        EXPECT_FALSE(c.child->activeInHierarchy());
        hook->onEnable = nullptr;
        events.clear();
        p->SetActive(true);
        EXPECT_EQ(events, (Events{"p.OnEnable", "k1.OnEnable", id + ".OnEnable"}));
        // Off again, and moved away and back while off: the parent's switches leave it alone.
        c.child->SetActive(false);
        c.child->transform()->SetParent(nullptr);
        c.child->transform()->SetParent(p->transform());
        c.child->transform()->SetSiblingIndex(c.child == k2 ? 1 : 2);
        events.clear();
        p->SetActive(false);
        p->SetActive(true);
        EXPECT_EQ(events, (Events{"p.OnDisable", "k1.OnDisable", "p.OnEnable", "k1.OnEnable"}));
        EXPECT_FALSE(c.child->activeInHierarchy());
    }
}

}  // namespace
