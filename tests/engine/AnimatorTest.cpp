#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

using namespace engine;

namespace {

class PanelStub : public Component {
public:
    int disabled = 0;
    float alpha = 1;
    std::vector<std::string> marks;
    void DisablePanel() {
        ++disabled;
        gameObject()->SetActive(false);
    }
    void Mark(std::string s) { marks.push_back(s); }
};
[[maybe_unused]] const bool kPanelEvents = RegisterAnimationEvent<PanelStub>("DisablePanel", &PanelStub::DisablePanel) &&
                                           RegisterAnimationEvent<PanelStub>("Mark", &PanelStub::Mark) &&
                                           RegisterAnimatedProperty<PanelStub>("PanelStub.alpha", &PanelStub::alpha);

// Receives events through its Describe, as scene components do.
class AnimListener : public Component {
public:
    std::string heard;
    void Heard(std::string s) { heard += s + ";"; }
    static void Describe(Fields<AnimListener>& f) { f.Method("Heard", &AnimListener::Heard); }
};
HAVLOK_COMPONENT(AnimListener)

const char* kPanelController = R"({
  "parameters": [ {"name": "Open", "type": "Trigger"}, {"name": "Closing", "type": "Bool"},
                  {"name": "Speed", "type": "Float", "default": 1} ],
  "layers": [ { "defaultState": "OffIdle",
    "states": [
      { "name": "On", "length": 0.5, "next": "OnIdle",
        "events": [ {"time": 0, "function": "Mark", "string": "on-start"} ],
        "curves": [ {"property": "PanelStub.alpha", "curve": [[0, 0], [1, 1]]} ] },
      { "name": "OnIdle", "length": 1, "loop": true,
        "events": [ {"time": 0.5, "function": "Heard", "string": "idle-half"} ] },
      { "name": "Off", "length": 0.5,
        "events": [ {"time": 1, "function": "DisablePanel"} ],
        "curves": [ {"property": "PanelStub.alpha", "curve": [[0, 1], [1, 0]]} ] },
      { "name": "OffIdle", "length": 1, "loop": true } ],
    "transitions": [
      { "from": "OffIdle", "to": "On", "conditions": [ {"parameter": "Open", "mode": "If"} ] },
      { "from": "OnIdle", "to": "Off", "duration": 0.25, "conditions": [ {"parameter": "Closing", "mode": "If"} ] } ]
  } ]
})";

class AnimatorTest : public EngineTest {
protected:
    GameObject* go = nullptr;
    PanelStub* panel = nullptr;
    AnimListener* listener = nullptr;

    // Built the way the scene loader builds an object: fields first, then Awake and OnEnable.
    Animator* Make(const std::string& fieldsJson, const std::string& objectName = "Panel") {
        go = scene().CreateGameObject(objectName, nullptr, true);
        panel = go->AddComponent<PanelStub>();
        listener = go->AddComponent<AnimListener>();
        auto* a = go->AddComponent<Animator>();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find("Animator");
        EXPECT_NE(entry, nullptr);
        ReadContext ctx;
        ctx.scene = &scene();
        ctx.file = "test";
        const nlohmann::json fields = nlohmann::json::parse(fieldsJson);
        for (auto& [key, value] : fields.items())
            ComponentRegistry::ReadField(a, *entry, key, value, ctx, key);
        ctx.RunDeferred();
        EXPECT_EQ(ctx.errors, 0);
        scene().FinishConstruction(go);
        return a;
    }
    Animator* MakePanel(const std::string& extra = "") {
        return Make(std::string(R"({"controller": )") + kPanelController + extra + "}");
    }
    std::string Current(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, EventAtTheEndOfAClipFiresOnceAndCurvesFollowTheClip) {
    Animator* a = MakePanel();
    EXPECT_EQ(Current(a), "OffIdle");
    a->Play("Off", 0, 0);
    Frames(2, 0.125f);   // half of the 0.5 s clip
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(panel->alpha, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurveValue("PanelStub.alpha"), 0.5f);
    EXPECT_EQ(panel->disabled, 0);
    Frames(2, 0.125f);   // exactly at the end
    EXPECT_EQ(panel->disabled, 1);
    EXPECT_FALSE(go->activeSelf());
    Frames(4, 0.125f);
    EXPECT_EQ(panel->disabled, 1);

    // Shown again it starts over from its default state, and the clip's end fires again.
    go->SetActive(true);
    EXPECT_EQ(Current(a), "OffIdle");
    a->Play("Off", 0, 0);
    Frames(40, 1.0f / 60);   // 1/60 s steps don't add up to 0.5 exactly
    EXPECT_EQ(panel->disabled, 2);
}

TEST_F(AnimatorTest, PlayRestartsOrKeepsTheTimeAndUnknownStatesAreRefused) {
    Animator* a = MakePanel();
    a->Play("On", 0, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(panel->marks.size(), 1u);   // the event at the clip's start
    Frames(1, 0.125f);
    EXPECT_EQ(panel->marks.size(), 1u);
    a->Play("On");   // already playing: keeps its time
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    a->Play(Animator::StringToHash("On"), 0, 0);   // from the start again
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(panel->marks, (std::vector<std::string>{"on-start", "on-start"}));

    a->Play("OnIdle", -1, 0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    LogCapture log;
    a->Play("Nowhere", 0, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "state 'Nowhere' could not be found on 'Panel'"));
    EXPECT_EQ(Current(a), "OnIdle");

    EXPECT_EQ(a->CountCalls("Play"), 5u);
    EXPECT_EQ(a->CountCalls("Play", "On"), 3u);
    EXPECT_EQ(a->Calls().back().name, "Nowhere");
}

TEST_F(AnimatorTest, ClipEndMovesToTheNextStateCarryingTheTimeLeftOver) {
    Animator* a = MakePanel();
    a->Play("On", 0, 0);
    Frames(3, 0.125f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("On"));
    Frames(1, 0.25f);   // 0.125 s past the end of On
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("OnIdle"));
    EXPECT_TRUE(info.IsName("Base Layer.OnIdle"));
    EXPECT_FALSE(info.IsName("On"));
    EXPECT_EQ(info.fullPathHash, 934263618);   // the hash is the same on every run and machine
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_FLOAT_EQ(panel->alpha, 1);

    // A looping clip fires its event once per cycle.
    Frames(12, 0.25f);   // 3 s
    EXPECT_EQ(listener->heard, "idle-half;idle-half;idle-half;");
}

TEST_F(AnimatorTest, TriggerAndBoolTransitionsAndParameters) {
    Animator* a = MakePanel();
    a->SetTrigger("Open");
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_EQ(Current(a), "OffIdle");   // transitions are taken when the animator advances
    Frames(1, 0.125f);
    EXPECT_EQ(Current(a), "On");
    EXPECT_FALSE(a->GetBool("Open"));   // consumed
    a->SetTrigger(Animator::StringToHash("Open"));
    Frames(4, 0.125f);
    EXPECT_EQ(Current(a), "OnIdle");
    EXPECT_TRUE(a->GetBool("Open"));   // no transition from here takes it: it stays set
    a->ResetTrigger("Open");
    EXPECT_FALSE(a->GetBool("Open"));

    // A bool transition with a 0.25 s cross-fade: the old state stays current until the fade is over.
    a->SetBool("Closing", true);
    Frames(1, 0.125f);
    EXPECT_EQ(Current(a), "OnIdle");
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Off"));
    Frames(1, 0.125f);
    EXPECT_EQ(Current(a), "Off");
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);   // declared default
    a->SetFloat(Animator::StringToHash("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    a->SetInteger("Variation", 3);   // undeclared: made on first use
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("Variation")), 3);
    LogCapture log;
    a->SetFloat("Closing", 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Closing' on 'Panel' is a Bool, not a Float"));
    EXPECT_TRUE(a->GetBool("Closing"));
    EXPECT_EQ(a->CountCalls("SetTrigger", "Open"), 2u);
    EXPECT_EQ(a->CountCalls("SetFloat"), 2u);
}

// A controller edited in place (a state or a transition added to a layer after it was read) counts from the
// next call on the animator: the call sees the new layer, and the parameters start over from their defaults.
TEST_F(AnimatorTest, AControllerEditedInPlaceCountsFromTheNextCall) {
    Animator* a = MakePanel();
    a->SetFloat("Speed", 0.25f);
    AnimatorStateDescription extra;
    extra.name = "Extra";
    a->controller.layers[0].states.push_back(extra);
    a->Play("Extra", 0, 0);
    EXPECT_EQ(Current(a), "Extra");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);   // started over

    a->SetFloat("Speed", 0.25f);
    AnimatorTransition toOn;
    toOn.from = "Extra";
    toOn.to = "On";
    a->controller.layers[0].transitions.push_back(toOn);
    a->SetFloat("Speed", 0.5f);   // noticed here: the value set is kept
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(Current(a), "OffIdle");   // restarted in the default state
    a->Play("Extra", 0, 0);
    Frames(1, 0.125f);
    EXPECT_EQ(Current(a), "On");   // the new transition, no condition
}

// Layers past the first count too: one added in place, then a state added to it, are each noticed by the next
// parameter set (the parameters start over, the value set is kept) and the new state can be played.
TEST_F(AnimatorTest, ALayerAddedInPlaceAndItsStatesCountFromTheNextCall) {
    Animator* a = MakePanel();
    AnimatorLayer second;
    second.name = "Upper";
    AnimatorStateDescription rest;
    rest.name = "Rest";
    second.states.push_back(rest);
    for (int edit = 0; edit < 2; ++edit) {
        SCOPED_TRACE(edit == 0 ? "a layer added" : "a state added to the second layer");
        a->SetFloat("Speed", 0.25f);
        if (edit == 0) {
            a->controller.layers.push_back(second);
        } else {
            AnimatorStateDescription wave;
            wave.name = "Wave";
            a->controller.layers[1].states.push_back(wave);
        }
        a->SetBool("Closing", true);   // noticed here: the parameters start over, then this one is set
        EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
        EXPECT_TRUE(a->GetBool("Closing"));
        ASSERT_EQ(a->layerCount(), 2);
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Rest");
    }
    a->Play("Wave", 1, 0);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(1).name, "Wave");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItUnlessItRunsOnUnscaledTime) {
    Animator* a = MakePanel();
    a->Play("OnIdle", 0, 0);
    Animator* b = MakePanel(R"(, "updateMode": "UnscaledTime")");
    b->Play("OnIdle", 0, 0);
    Time::timeScale = 0;
    Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(b->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    Time::timeScale = 1;
    a->speed = 0;
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    a->speed = 2;
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, EventsWithoutReceiverAndFaultyControllersAreLogged) {
    LogCapture log;
    Animator* a = Make(R"({"controller": {"layers": [{"states": [
        {"name": "Idle", "length": 1, "next": "Gone", "events": [{"time": 0.5, "function": "Nobody"}]} ] }]}})",
                       "Zombie");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "state 'Idle' of layer 'Base Layer' on 'Zombie' moves on to unknown state 'Gone'"));
    Frames(2, 0.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimationEvent 'Nobody' on 'Zombie' has no receiver"));
    EXPECT_EQ(Current(a), "Idle");   // default: the first state
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(3).IsName("Idle"));
}

// A walker's clips: Walk and Idle only move their time on; Hit calls out and moves on. The twin's Walk has a
// curve, so it takes the full advance every frame: both must keep the same time, bit for bit.
std::string WalkerController(const std::string& walkExtra) {
    return R"({"layers": [ { "defaultState": "Walk", "states": [
      { "name": "Walk", "length": 0.7, "loop": true )" + walkExtra + R"( },
      { "name": "Hit", "length": 0.5, "next": "Walk", "events": [ {"time": 1, "function": "Mark", "string": "hit-end"} ] },
      { "name": "Idle", "length": 1.5, "loop": true } ] } ] })";
}

TEST_F(AnimatorTest, AClipThatOnlyMovesOnKeepsTimeAsTheFullAdvanceAndSeesEveryChange) {
    Animator* twin = Make(R"({"controller": )" +
                          WalkerController(R"(, "curves": [ {"property": "PanelStub.alpha", "curve": [[0, 1], [1, 1]]} ])") +
                          "}");
    Animator* a = Make(R"({"controller": )" + WalkerController("") + "}");
    PanelStub* walker = panel;
    auto both = [&](auto&& f) {
        f(a);
        f(twin);
    };
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const AnimatorStateInfo x = a->GetCurrentAnimatorStateInfo(0), y = twin->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(x.normalizedTime, y.normalizedTime);   // exactly
        EXPECT_EQ(a->IsInTransition(0), twin->IsInTransition(0));
    };
    Frames(100);
    same("walking");
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2);
    both([](Animator* x) { x->speed = 0.5f; });
    Frames(37, 1.0f / 30);
    same("slower, longer frames");
    both([](Animator* x) { x->speed = 0; });
    Frames(5);
    same("stopped");

    // Out of the plain clip and back: the event fires and the time left over carries into Walk.
    both([](Animator* x) {
        x->speed = 1;
        x->Play("Hit", 0, 0);
    });
    Frames(40);
    same("hit and back");
    EXPECT_EQ(walker->marks, std::vector<std::string>{"hit-end"});
    EXPECT_EQ(Current(a), "Walk");

    both([](Animator* x) { x->CrossFade("Idle", 0.5f); });
    Frames(10);
    same("cross-fading");
    EXPECT_TRUE(a->IsInTransition(0));
    Frames(30);
    same("idle");
    EXPECT_EQ(Current(a), "Idle");

    // A new controller counts from the next frame, even for a clip that was plain.
    a->Play("Walk", 0, 0);
    Frames(3);
    const std::string withEvent = WalkerController(R"(, "events": [ {"time": 0.5, "function": "Mark", "string": "step"} ])");
    AnimatorController c;
    ReadContext ctx;
    detail::ReadInto(c, nlohmann::json::parse(withEvent), ctx, "controller");
    a->SetController(c);
    Frames(30);
    EXPECT_EQ(walker->marks, (std::vector<std::string>{"hit-end", "step"}));

    // Shown again it starts over in its default state.
    detail::ReadInto(c, nlohmann::json::parse(WalkerController("")), ctx, "controller");
    a->SetController(c);
    Frames(10);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    Frames(12, 0.175f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 3);
}

TEST_F(AnimatorTest, ALoopingCurveGivesItsOwnValueAtTheClipsTimeToTheBit) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<Keyframe> keys;
    };
    const Case cases[] = {
        {"level at zero", {{0, 0}, {1, 0}}},
        {"at zero with a stepped key", {{0, 0}, {0.5f, 0, inf, inf}, {1, 0}}},
        {"at zero but leaving with a slope", {{0, 0, 0, 2}, {1, 0}}},
        {"at zero but arriving with a slope", {{0, 0}, {1, 0, -3, 0}}},
        {"a bump between zeros", {{0, 0}, {0.5f, 0.25f}, {1, 0}}},
        {"level at one", {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Animator* a = Make("{}");
        AnimatorController controller;
        AnimatorLayer layer;
        AnimatorStateDescription idle;
        idle.name = "Idle";
        idle.loop = true;
        idle.curves.push_back({"PanelStub.alpha", AnimationCurve(c.keys)});
        layer.states.push_back(idle);
        controller.layers.push_back(layer);
        a->SetController(controller);
        const AnimationCurve curve(c.keys);
        // Eighths of the clip reach its ends exactly; sixtieths fall between keys.
        for (float dt : {0.125f, 1.0f / 60}) {
            for (int frame = 0; frame < 40; ++frame) {
                Frames(1, dt);
                const float t = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
                const float cycle = t - std::floor(t);
                const float expected = curve.Evaluate(cycle);
                ASSERT_EQ(std::bit_cast<uint32_t>(panel->alpha), std::bit_cast<uint32_t>(expected))
                    << "at clip time " << t << ": " << panel->alpha << " against " << expected;
            }
        }
    }
}

}  // namespace
