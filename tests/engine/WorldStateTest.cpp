/*
 * Checks scene components and shared engine state through their values over a controlled number of
 * frames. Objects come either from a JSON description, by way of Build, or straight from the
 * scene, and Frames then moves time on by a known step. Render settings and the bend value of the
 * shader are static, so the fixture resets them after a test. The gradient test needs no scene and
 * evaluates plain values.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/AudioMixer.h"
#include "engine/Camera.h"
#include "engine/Gradient.h"
#include "engine/Light.h"
#include "engine/RenderSettings.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/WorldBendController.h"

using namespace engine;

namespace {

class WorldStateTest : public EngineTest {
protected:
    void TearDown() override {
        // Both values are static and would otherwise carry over into the next test, for example
        // fog left on by a camera handler.
        RenderSettings::Reset();
        WorldBendController::ResetShader();
        EngineTest::TearDown();
    }
    GameObject* Build(const std::string& text) {
        auto doc = std::make_shared<Json>(Json::parse(text));
        detail::DescriptionBuilder b(scene());
        GameObject* g = b.Build(*doc, doc, "test.json", nullptr);
        b.Finish();
        return g;
    }
};

TEST_F(WorldStateTest, ALightReadsItsStateFromTheScene) {
    GameObject* g = Build(R"({"name": "Sun", "components": [{"type": "Light", "fields": {
        "type": "Directional", "color": "#FF8000", "intensity": 0.95, "shadowResolution": "High"}}]})");
    auto* light = g->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, LightType::Directional);
    // Hex 80 is 128, so green is 128/255, about 0.502, and comparing with 0.5 would be wrong.
    EXPECT_TRUE(light->color == Color(1, 128.0f / 255, 0));
    EXPECT_FLOAT_EQ(light->intensity, 0.95f);
    EXPECT_EQ(light->shadowResolution, LightShadowResolution::High);
}

TEST_F(WorldStateTest, TheShaderBendsByTheEnabledControllersValue) {
    auto* bend = scene().CreateGameObject("Bend")->AddComponent<WorldBendController>();
    bend->SetVerticalBend(0.3f);
    EXPECT_FLOAT_EQ(WorldBendController::ShaderVerticalBend(), 0.3f);
    // Switched off, it keeps its own value but the shader keeps what it had.
    bend->SetEnabled(false);
    bend->SetVerticalBend(-0.5f);
    EXPECT_FLOAT_EQ(bend->VerticalBend(), -0.5f);
    EXPECT_FLOAT_EQ(WorldBendController::ShaderVerticalBend(), 0.3f);
    // Enabling alone must push the stored -0.5 to the shader, as the setter is not called again.
    bend->SetEnabled(true);
    EXPECT_FLOAT_EQ(WorldBendController::ShaderVerticalBend(), -0.5f);
}

TEST_F(WorldStateTest, ACameraRendersOnceAFrameOnlyWhileEnabledWithHandlers) {
    auto* cam = scene().CreateGameObject("Cam")->AddComponent<Camera>();
    std::vector<std::string> calls;
    Frames(1);
    auto pre = cam->AddPreRender([&] {
        calls.push_back("pre");
        RenderSettings::fog = true;   // a per-camera switch, undone after the render
    });
    auto post = cam->AddPostRender([&] {
        calls.push_back(RenderSettings::fog ? "post(fog)" : "post");
        RenderSettings::fog = false;
    });
    Frames(2);
    // Two frames give two pairs. Seeing "post(fog)" in both shows that the switch set before the
    // render is still on when the later handler runs.
    EXPECT_EQ(calls, (std::vector<std::string>{"pre", "post(fog)", "pre", "post(fog)"}));
    calls.clear();
    cam->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(calls.empty());
    cam->SetEnabled(true);
    cam->RemovePreRender(pre);
    cam->RemovePostRender(post);
    Frames(1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(WorldStateTest, AMixerMovesFromItsMixToASnapshotOverTheTimeGiven) {
    // The startSnapshot field names an object that the text describes further down, so this also
    // covers a reference to something built later.
    GameObject* g = Build(R"({"name": "Mixer", "components": [{"type": "AudioMixer", "fields": {
            "startSnapshot": {"ref": "Normal", "component": "AudioMixerSnapshot"}}}],
        "children": [{"name": "Filter", "components": [{"type": "AudioMixerSnapshot"}]},
                     {"name": "Normal", "components": [{"type": "AudioMixerSnapshot"}]}]})");
    auto* mixer = g->GetComponent<AudioMixer>();
    auto* filter = scene().FindByPath("Mixer/Filter")->GetComponent<AudioMixerSnapshot>();
    auto* normal = scene().FindByPath("Mixer/Normal")->GetComponent<AudioMixerSnapshot>();
    ASSERT_TRUE(mixer && filter && normal);
    EXPECT_EQ(mixer->TargetSnapshot(), normal);
    EXPECT_FLOAT_EQ(mixer->Weight(normal), 1);

    Frames(1);   // the mixer starts ticking
    filter->TransitionTo(0.2f);
    EXPECT_TRUE(mixer->InTransition());
    // Six steps of 0.1/6 s make 0.1 s, half of the 0.2 s asked for.
    Frames(6, 0.1f / 6);   // half way
    EXPECT_NEAR(mixer->Weight(filter), 0.5f, 1e-4f);
    EXPECT_NEAR(mixer->Weight(normal), 0.5f, 1e-4f);

    // A new transition starts from the mix as it is, not from a whole snapshot.
    normal->TransitionTo(0.1f);
    EXPECT_NEAR(mixer->Weight(filter), 0.5f, 1e-4f);
    // Three steps make 0.05 s, half of the new 0.1 s. The filter falls from 0.5 towards 0, so it
    // stands at 0.25.
    Frames(3, 0.05f / 3);
    EXPECT_NEAR(mixer->Weight(filter), 0.25f, 1e-4f);
    // Three more steps would land on the end only up to rounding, and the fourth makes sure the
    // transition passes it.
    Frames(4, 0.05f / 3);
    EXPECT_FALSE(mixer->InTransition());
    EXPECT_FLOAT_EQ(mixer->Weight(normal), 1);
    EXPECT_FLOAT_EQ(mixer->Weight(filter), 0);

    // Normal update mode: a paused game holds the transition; zero time arrives at once.
    Time::timeScale = 0;
    filter->TransitionTo(0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(mixer->TransitionProgress(), 0);
    Time::timeScale = 1;
    // No frame runs after this call, so the weight must change within it.
    normal->TransitionTo(0);
    EXPECT_FLOAT_EQ(mixer->Weight(normal), 1);
}

TEST_F(WorldStateTest, AGradientBlendsBetweenItsKeysAndHoldsItsEnds) {
    Gradient g;
    g.colorKeys = {{Color(0, 0, 1), 1}, {Color(1, 0, 0), 0}, {Color(0, 1, 0), 0.5f}};   // unsorted
    // A single alpha key applies at any time, which is why each case below expects alpha 0.5.
    g.alphaKeys = {{0.5f, 0.5f}};
    struct Case {
        float t;
        Color want;
    };
    // Sorted, the keys are red at 0, green at 0.5 and blue at 1. Time 0.25 is halfway from red to
    // green and gives (0.5, 0.5, 0); -1 and 2 lie outside and take the nearest end.
    for (const Case& c : {Case{-1, Color(1, 0, 0, 0.5f)}, Case{0.25f, Color(0.5f, 0.5f, 0, 0.5f)},
                          Case{0.75f, Color(0, 0.5f, 0.5f, 0.5f)}, Case{2, Color(0, 0, 1, 0.5f)}}) {
        SCOPED_TRACE(c.t);
        EXPECT_TRUE(g.Evaluate(c.t) == c.want);
    }
    // With no keys at all the result is opaque white.
    EXPECT_TRUE(Gradient{}.Evaluate(0.3f) == Color::white);
}

}  // namespace
