/*
 * Checks the small components that move, light and animate scenery by running them in a live scene
 * and reading what they leave on transforms, materials, shader globals, animators and the log.
 * Most tests create a switched-off object, add the component, fill its fields and only then switch
 * it on, because waking is when a component reads its set-up. Frames then advances the clock, by a
 * sixtieth of a second unless a step is given, and the expected values follow from rate times
 * elapsed time. The fixture clears audio cues and shader globals around each test and seeds the
 * random generator.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "run/ADSGlobalWind.h"
#include "run/ADSProp.h"
#include "run/AnimationEventRelay.h"
#include "run/AnimationStart.h"
#include "run/BobAndSpin.h"
#include "run/ChildToTransform.h"
#include "run/LightFlicker.h"
#include "run/OnEnableAudio.h"
#include "run/Rotator.h"
#include "run/SavedAnimCurve.h"
#include "run/ScrollingUVGroup.h"
#include "run/ScrollingUVs.h"
#include "run/SpriteScrollingUV.h"
#include "run/TR_ParentConstraint.h"

using namespace engine;
using namespace game;

namespace {

// Counts the calls the scene wires to it.
class RelayListener : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    // Makes Hit callable by its name; a PersistentCall finds it through this string, so the two
    // spellings must agree.
    static void Describe(Fields<RelayListener>& f) { f.Method("Hit", &RelayListener::Hit); }
};
HAVLOK_COMPONENT(RelayListener)

class SceneBehavioursTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AudioCues::Reset();
        Shader::ResetGlobals();
        // A fixed seed makes draws from the engine's generator repeat from run to run, so a range
        // check does not fail only now and then.
        Random::InitState(3);
    }
    void TearDown() override {
        AudioCues::Reset();
        Shader::ResetGlobals();
        EngineTest::TearDown();
    }
    // An object whose components wake only once it is switched on, so their fields can be set first.
    GameObject* Dormant(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = scene().CreateGameObject(name, parent);
        // Has to come before any component is added: on an active object a component would wake
        // with its fields still at their defaults.
        go->SetActive(false);
        return go;
    }
    static std::shared_ptr<Material> Mat(const Vector2& mainOffset = {}) {
        auto m = std::make_shared<Material>();
        // The name marks the original, so a test can tell it from the copy a renderer ends up
        // with.
        m->name = "Water";
        m->SetMainTextureOffset(mainOffset);
        return m;
    }
};

TEST_F(SceneBehavioursTest, AScrollWrapsOnlyTheMovingAxis) {
    struct Case {
        const char* name;
        std::string uvName;
        Vector2 start;
        Vector2 speed;
    };
    // The first case starts y at 1.7 with no speed on that axis: wrapping both axes alike would
    // turn it into 0.7. In the last case y starts at 0.5 and moves 0.3 a second, so it reaches 1
    // after about 100 of the 300 frames and has to wrap.
    const Case cases[] = {
        {"main texture, y beyond 1 stays", "", {0.25f, 1.7f}, {0.5f, 0}},
        {"named texture, from zero", "_DetailTex", {0, 0}, {0.5f, 0}},
        {"both axes move", "", {0, 0.5f}, {0.9f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Dormant("River");
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(Mat(c.start));
        auto* scroll = go->AddComponent<ScrollingUVs>();
        scroll->uvName = c.uvName;
        scroll->speed = c.speed;
        go->SetActive(true);
        // An empty uvName means the main texture, so the offset is read from the property the
        // component is expected to write.
        const int written = Shader::PropertyToID(c.uvName.empty() ? "_MainTex" : c.uvName);
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            const Vector2 o = scroll->thisMaterial->GetTextureOffset(written);
            ASSERT_GE(o.x, 0.0f);
            ASSERT_LT(o.x, 1.0f);
            // A still axis must keep its exact start value, while a moving one only has to stay
            // below 1.
            if (c.speed.y == 0) {
                ASSERT_FLOAT_EQ(o.y, c.start.y);
            }
            if (c.speed.y != 0) {
                ASSERT_LT(o.y, 1.0f);
            }
        }
        // Five seconds at 0.5 a second from 0.25 has gone round twice and stands at 0.75.
        if (c.start.x == 0.25f) {
            // 0.25 + 5 x 0.5 = 2.75, and dropping the two whole turns leaves 0.75. Only the first
            // case starts at 0.25, which is how it is picked out here.
            EXPECT_NEAR(scroll->thisMaterial->GetTextureOffset(written).x, 0.75f, 1e-3f);
        }
        // The renderer scrolls its own copy: the material it was given is left as it was.
        EXPECT_NE(go->GetComponent<MeshRenderer>()->sharedMaterial()->name, "Water");
    }
}

TEST_F(SceneBehavioursTest, AGroupSharesOneCopyAndAGroupWithoutRenderersSwitchesItselfOff) {
    auto original = Mat();
    GameObject* go = Dormant("Conveyor");
    auto* a = scene().CreateGameObject("BeltA", go->transform())->AddComponent<MeshRenderer>();
    auto* b = scene().CreateGameObject("BeltB", go->transform())->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(original);
    // The second belt starts with a different material, so finding both equal later shows that the
    // group replaced them with one shared copy.
    b->SetSharedMaterial(std::make_shared<Material>());
    auto* group = go->AddComponent<ScrollingUVGroup>();
    group->targetRenderers = {a, b};
    group->speed = {0, -0.25f};
    go->SetActive(true);
    Frames(60);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_NE(a->sharedMaterial(), original);
    // Sixty frames are one second, so -0.25 a second gives -0.25. The negative offset is expected
    // as it is, not wrapped round to 0.75.
    EXPECT_NEAR(a->sharedMaterial()->mainTextureOffset().y, -0.25f, 1e-3f);
    EXPECT_FLOAT_EQ(original->mainTextureOffset().y, 0.0f);

    // The capture has to exist before the sign is switched on, because the error is logged as the
    // group wakes.
    LogCapture log;
    GameObject* parent = scene().CreateGameObject("Kit");
    GameObject* lonely = Dormant("Sign", parent->transform());
    auto* broken = lonely->AddComponent<ScrollingUVGroup>();
    lonely->SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No renderer found on 'Sign' (parent 'Kit')"));
    EXPECT_FALSE(broken->enabled());
    // Nothing is compared after this: the frames only have to pass with a group that has no
    // renderer.
    Frames(2);
}

TEST_F(SceneBehavioursTest, ASpriteScrollRunsInThePhysicsStepAndNeverWraps) {
    GameObject* go = Dormant("Billboard");
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Mat());
    auto* sprite = go->AddComponent<SpriteScrollingUV>();
    sprite->target = r;
    sprite->autoScroll = true;
    sprite->scrollRate = {1, 0};
    go->SetActive(true);
    Frames(1, 0.02f);
    // The offset after the first frame serves as the base, so whatever happens during start-up
    // does not count. The next 100 frames of 0.02 s at 1 a second must add 2.0; a wrapped offset
    // would show a difference near 0.
    const float first = r->sharedMaterial()->mainTextureOffset().x;
    Frames(100, 0.02f);   // two seconds, one step a frame
    EXPECT_NEAR(r->sharedMaterial()->mainTextureOffset().x - first, 2.0f, 1e-3f);
}

TEST_F(SceneBehavioursTest, AParentConstraintBlendsBetweenItsTwoParents) {
    struct Case {
        const char* name;
        float weight;
        Vector3 position;
        float yaw;
    };
    // The real parent at x 0 turned 350 degrees, the target at x 10 turned 10: the angles are not wrapped,
    // so halfway is 180, not 0.
    const Case cases[] = {
        {"weight 0 follows the real parent", 0, {0, 0, 0}, 350},
        {"weight 1 sits on the target", 1, {10, 0, 4}, 10},
        {"halfway", 0.5f, {5, 0, 2}, 180},
        {"past 1 is held at the target", 3, {10, 0, 4}, 10},
    };
    // Objects of earlier cases stay in the scene, but each gun's target has been cleared by then,
    // so they no longer move.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* real = scene().CreateGameObject("Hand");
        real->transform()->SetEulerAngles({0, 350, 0});
        GameObject* target = scene().CreateGameObject("Holster");
        target->transform()->SetPosition({10, 0, 4});
        target->transform()->SetEulerAngles({0, 10, 0});
        // The real parent is simply the gun's parent in the hierarchy. The gun has no offset of
        // its own, so at weight 0 it shares the hand's pose.
        GameObject* gun = scene().CreateGameObject("Gun", real->transform());
        auto* constraint = gun->AddComponent<TR_ParentConstraint>();
        constraint->targetParent = target->transform();
        // At 0.5 the position is halfway between (0, 0, 0) and (10, 0, 4), and the yaw is (350 +
        // 10) / 2 = 180. A weight of 3 must give the same result as 1.
        constraint->weight = c.weight;
        Frames(1);
        EXPECT_NEAR(Vector3::Distance(gun->transform()->position(), c.position), 0, 1e-3f);
        EXPECT_NEAR(gun->transform()->eulerAngles().y, c.yaw, 1e-2f);
        // With no target nothing moves.
        constraint->targetParent = nullptr;
        // x -3 lies outside the range of positions in the cases, so still finding it after a frame
        // shows the constraint did not write the transform.
        gun->transform()->SetPosition({-3, 0, 0});
        Frames(1);
        EXPECT_FLOAT_EQ(gun->transform()->position().x, -3.0f);
    }
}

TEST_F(SceneBehavioursTest, ChildToTransformMovesUnderItsTargetKeepingOrDroppingItsPlace) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keeps its place" : "onto the target");
        GameObject* target = scene().CreateGameObject("Socket");
        target->transform()->SetPosition({2, 1, 0});
        GameObject* go = Dormant("Lamp");
        go->transform()->SetPosition({5, 0, 0});
        auto* child = go->AddComponent<ChildToTransform>();
        child->targetParent = target->transform();
        child->maintainOffset = keep;
        // The move happens during waking: the checks below follow without a frame in between.
        // Kept, the lamp stays at world (5, 0, 0); dropped, it takes the socket's (2, 1, 0).
        go->SetActive(true);
        EXPECT_EQ(go->transform()->parent(), target->transform());
        EXPECT_EQ(go->transform()->position(), keep ? Vector3(5, 0, 0) : Vector3(2, 1, 0));
    }
    LogCapture log;
    GameObject* parent = scene().CreateGameObject("Kit");
    GameObject* go = Dormant("Lamp", parent->transform());
    // The target is left unset, so the lamp must stay under its old parent and log an error.
    go->AddComponent<ChildToTransform>();
    go->SetActive(true);
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has no parent to move under"));
}

TEST_F(SceneBehavioursTest, ARelayOutOfRangeWarnsAndCallsNothing) {
    GameObject* go = Dormant("Door");
    auto* listener = go->AddComponent<RelayListener>();
    auto* relay = go->AddComponent<AnimationEventRelay>();
    // Two lists make 0 and 1 the valid indices; 2 is the first one past the end and -1 the first
    // one below.
    relay->eventRelays.resize(2);
    PersistentCall call;
    call.target = go;
    call.method = "Hit";
    relay->eventRelays[1].calls.push_back(call);
    go->SetActive(true);

    relay->RelayEvent(1);
    relay->RelayEvent(0);   // an empty list calls nothing and says nothing
    EXPECT_EQ(listener->hits, 1);
    for (int bad : {2, -1}) {
        SCOPED_TRACE(bad);
        // A new capture for each index, so the warning for 2 cannot stand in for the one for -1.
        LogCapture log;
        relay->RelayEvent(bad);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Event Relay index [" + std::to_string(bad) + "] out of range!"));
        EXPECT_EQ(listener->hits, 1);
    }

    // An animation event reaches the relay by its method name.
    auto* animator = go->AddComponent<Animator>();
    AnimatorController controller;
    AnimatorLayer layer;
    AnimatorStateDescription open;
    open.name = "Open";
    open.length = 0.5f;
    AnimationEvent e;
    // The event sits at the very end of a half-second state, and the 30 frames below last exactly
    // that long, so reaching the end has to count.
    e.time = 0.5f;
    e.functionName = "RelayEvent";
    // The integer is passed on as the relay index; 1 picks the list holding the Hit call, and the
    // count goes from 1 to 2.
    e.intParameter = 1;
    open.events.push_back(e);
    layer.states.push_back(open);
    controller.layers.push_back(layer);
    animator->SetController(controller);
    Frames(30);
    EXPECT_EQ(listener->hits, 2);
}

TEST_F(SceneBehavioursTest, PropsSharingOneMeshPrepareItOnce) {
    GameObject* windObject = Dormant("Wind");
    windObject->AddComponent<MeshRenderer>();
    auto* wind = windObject->AddComponent<ADSGlobalWind>();
    // The wind wakes before the props, so it is already there when they prepare their meshes. On
    // waking it renames its object and hides its renderer.
    windObject->SetActive(true);
    EXPECT_EQ(windObject->name, "ADS Global Wind");
    EXPECT_FALSE(windObject->GetComponent<MeshRenderer>()->enabled());

    auto grass = std::make_shared<Mesh>();
    grass->SetVertices({{0, 0, 0}, {0, 1, 0}, {0.5f, 1, 0.2f}});
    auto rock = std::make_shared<Mesh>();
    rock->SetVertices({{1, 0, 0}});
    std::vector<ADSProp*> props;
    // Three props share two meshes, so the second grass prop meets a mesh that is already
    // prepared.
    for (auto mesh : {grass, grass, rock}) {
        GameObject* go = Dormant("Tuft");
        go->AddComponent<MeshFilter>()->sharedMesh = mesh;
        props.push_back(go->AddComponent<ADSProp>());
        go->SetActive(true);
    }
    // Preparing a mesh copies its vertex positions into UV channel 3.
    EXPECT_EQ(grass->GetUVs(3), grass->vertices());
    EXPECT_EQ(rock->GetUVs(3), rock->vertices());
    EXPECT_EQ(grass->version(), 2);   // its vertices, then channel 3 once
    EXPECT_EQ(wind->DynamicMeshes.size(), 2u);
    EXPECT_EQ(props[1]->sharedMesh, grass);

    // The wind hands its direction and numbers to every material each frame.
    windObject->transform()->SetEulerAngles({0, 90, 0});
    wind->amplitude = 0.8f;
    Frames(1);
    const Vector4 d = Shader::GetGlobalVector("ADS_WindDirection");
    EXPECT_NEAR(d.x, 1, 1e-5f);
    EXPECT_NEAR(d.z, 0, 1e-5f);
    EXPECT_EQ(d.w, 0);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ADS_WindAmplitude"), 0.8f);
    // Speed and scale are not set in this test; 4 and 0.5 are the component's own defaults.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ADS_WindSpeed"), 4.0f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("ADS_WindScale"), 0.5f);
}

TEST_F(SceneBehavioursTest, MotionFollowsTimeFromWhereThePropStood) {
    GameObject* coin = Dormant("Coin");
    coin->transform()->SetPosition({1, 0, 20});
    auto* bob = coin->AddComponent<BobAndSpin>();
    bob->bobRate = 2;
    coin->SetActive(true);
    GameObject* fan = scene().CreateGameObject("Fan");
    auto* rotator = fan->AddComponent<Rotator>();
    // Turns about z at 90 degrees a second; 45 frames are 0.75 s, which makes 67.5 degrees.
    rotator->vector = {0, 0, 1};
    rotator->speed = 90;
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        const Vector3 p = coin->transform()->position();
        ASSERT_FLOAT_EQ(p.x, 1);
        ASSERT_FLOAT_EQ(p.z, 20);
        // The height swings by 0.5 around 1 and is computed from the engine clock, not added up
        // frame by frame. Only the rate is set here; the centre and the swing come from the
        // component. x and z must not drift.
        ASSERT_NEAR(p.y, 1 + std::sin(Time::time * 2) * 0.5f, 1e-4f);
    }
    // 30 degrees a second, again a default, for 0.75 s gives 22.5 degrees.
    EXPECT_NEAR(coin->transform()->eulerAngles().y, 30 * 45 / 60.0f, 0.05f);
    // 45 frames of a quarter turn a second.
    EXPECT_NEAR(fan->transform()->eulerAngles().z, 90 * 45 / 60.0f, 0.05f);
}

TEST_F(SceneBehavioursTest, AFlickerStaysBetweenItsBaseAndTheDipAndAMissingLightIsReported) {
    GameObject* go = Dormant("Lantern");
    go->AddComponent<Light>()->intensity = 2;
    auto* flicker = go->AddComponent<LightFlicker>();
    // The dip is taken off the base intensity: 2 - 0.75 = 1.25 is the lowest value allowed below.
    flicker->flickerIntensity = 0.75f;
    go->SetActive(true);
    // Each starts at the opposite end of the range, so the readings themselves set both.
    float low = 2, high = 0;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        const float v = go->GetComponent<Light>()->intensity;
        ASSERT_GE(v, 1.25f);
        ASSERT_LE(v, 2.0f);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Staying inside the band is not enough, as a constant light would do that too; the readings
    // must also spread by more than 0.1.
    EXPECT_GT(high - low, 0.1f);

    LogCapture log;
    GameObject* dark = Dormant("Dark");
    auto* none = dark->AddComponent<LightFlicker>();
    dark->SetActive(true);
    // A frame passes before the checks, so the report may come from waking or from the first
    // update.
    Frames(1);
    EXPECT_FALSE(none->enabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No light on 'Dark'"));
}

TEST_F(SceneBehavioursTest, AnimationStartSetsTheAnimatorUpEachTimeItIsEnabled) {
    GameObject* go = Dormant("Scarecrow");
    auto* animator = go->AddComponent<Animator>();
    auto* start = go->AddComponent<AnimationStart>();
    start->targetAnimator = animator;
    start->defaultAnimName = "Sway";
    start->minSpeed = 0.5f;
    start->maxSpeed = 1.5f;
    start->startBools = {"Windy"};
    // The entry is a parameter name with its lowest and highest value.
    start->startFloats = {{"Lean", 2, 3}};
    go->AddComponent<OnEnableAudio>();
    // The second pass switches the same object on again, since the set-up belongs to enabling and
    // not just to the first waking.
    for (int pass = 0; pass < 2; ++pass) {
        go->SetActive(true);
        EXPECT_GE(animator->speed, 0.5f);
        EXPECT_LE(animator->speed, 1.5f);
        EXPECT_TRUE(animator->GetBool("Windy"));
        EXPECT_GE(animator->GetFloat("Lean"), 2.0f);
        EXPECT_LE(animator->GetFloat("Lean"), 3.0f);
        go->SetActive(false);
    }
    // One play for each enabling. The cue is not set in this test, so its name is the component's
    // default.
    EXPECT_EQ(AudioCues::PlayCount("Spooky_Tank"), 2);
}

TEST_F(SceneBehavioursTest, ASavedCurveFindsItsKeysAndItsEnd) {
    SavedAnimCurve c;
    c.curve = AnimationCurve({{0.5f, 1}, {1, 3}, {2, 0}});
    struct Case {
        float time;
        int lastKey;
        bool past;
    };
    // GetLastKey gives the index of the last key at or before the time. 0.2 lies before the first
    // key and gives -1, 0.5 falls exactly on key 0, and 1.5 is still on key 1. The end itself is
    // not past the end: 2 gives key 2 and false, 7 gives key 2 and true.
    const Case cases[] = {{0.2f, -1, false}, {0.5f, 0, false}, {1.5f, 1, false}, {2, 2, false}, {7, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.time);
        EXPECT_EQ(c.GetLastKey(k.time), k.lastKey);
        EXPECT_EQ(c.IsTimePastEnd(k.time), k.past);
    }
    EXPECT_FLOAT_EQ(c.Evaluate(1), 3);
    // Without keys there is nothing left to play.
    EXPECT_TRUE(SavedAnimCurve().IsTimePastEnd(0));
    // An empty curve gives the same -1 as a time before the first key, so a caller must check the
    // index before using it.
    EXPECT_EQ(SavedAnimCurve().GetLastKey(0), -1);
}

}  // namespace
