/*
 * Checks the light, fog, weather and road bend that a stage brings with it. Most tests start from
 * BuildTwoStages, which gives the played level red lighting and its neighbours blue, so that each
 * value shows which stage it came from. StartGame applies a stage's values at once, and running on
 * towards the house blends them into the next stage's. The results are read from RenderSettings
 * and the sun, which the scene shares, and not from the stage data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "engine/WorldBendController.h"
#include "run/CameraFogLayer.h"
#include "run/LaneCurving.h"

using namespace engine;
using namespace game;

namespace {

EnvironmentColourData Lighting(Color sun, Color fog, Color highlight, float intensity, Vector3 rotation) {
    EnvironmentColourData d;
    d.lightingColour = sun;
    d.fogColour = fog;
    d.highlightColour = highlight;
    // The ambient colour is the same strong red for both stages and unlike any default, so it
    // shows at once if a stage's ambient is applied where it should not be.
    d.ambientColour = Color(0.9f, 0.1f, 0.1f);
    d.fogStart = 10;
    d.fogEnd = 30;
    d.lightingIntensity = intensity;
    d.offsetRotation = rotation;
    return d;
}

class LightingTest : public RunTest {
protected:
    // The intensities of the two stages differ by exactly 1, so the sun's intensity minus 0.5 is
    // the blended share itself. The rotations -120 and 240 are the same direction a full turn
    // apart, which exposes how the blend treats the angles.
    EnvironmentColourData red = Lighting(Color(1, 0, 0), Color(0.2f, 0, 0), Color(1, 0.5f, 0.5f), 0.5f, {0, -120, 0});
    EnvironmentColourData blue = Lighting(Color(0, 0, 1), Color(0, 0, 0.2f), Color(0.5f, 0.5f, 1), 1.5f, {0, 240, 0});

    void BuildTwoStages() {
        ProgressionChunk a = Stage(C::Urban_Standard, 5), b = Stage(C::Urban_Day, 5);
        a.chunkProgressionLighting = red;
        b.chunkProgressionLighting = blue;
        // Only the second stage has weather, so a running effect proves that the second stage has
        // been reached.
        b.possiblePFX = {Template::Load("Effects/Weather_Dust")};
        Build({{C::Urban_Day, C::Urban_Standard, C::Urban_Day}}, {a, b});
    }
};

TEST_F(LightingTest, ALevelStartAppliesItsStagesLightAndFog) {
    BuildTwoStages();
    env->defaultAmbientColour = Color(0.3f, 0.3f, 0.3f);
    // Level 1 is the middle entry, Urban_Standard with the red lighting. The levels before and
    // after it are blue.
    AtLevel(0, 1);
    gm->StartGame();
    EXPECT_TRUE(sun->color == red.lightingColour);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
    EXPECT_TRUE(env->lightRotationOffset->localRotation() == Quaternion::Euler(red.offsetRotation));
    EXPECT_TRUE(RenderSettings::fogColor == red.fogColour);
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance, 10);
    EXPECT_TRUE(RenderSettings::ambientLight == env->defaultAmbientColour) << "the stage's ambient only when testing";
    EXPECT_TRUE(EnvironmentManager::CurrentZoneHighlight() == red.highlightColour);
    EXPECT_FALSE(rig->activeParticleSystem) << "a stage without weather has none";
    Frames(1);
    // The flag is down again when no blend is under way.
    EXPECT_FALSE(EnvironmentManager::ShouldChangeHiglight());

    // The stage's ambient colour is used only with this switch on, so the values are applied a
    // second time to show the difference.
    env->isLightingTest = true;
    env->SetLightingValues();
    EXPECT_TRUE(RenderSettings::ambientLight == red.ambientColour);
}

TEST_F(LightingTest, NearTheHouseTheLightBlendsToTheNextStagesByTheLastFiftyMetres) {
    BuildTwoStages();
    AtLevel(0, 1);
    gm->StartGame();
    const Color ambient = RenderSettings::ambientLight;
    struct Probe {
        float z;     // player's z, the stage being 220 long
        float a;     // share of the next stage's lighting
    };
    bool changedFlagSeen = false;
    // The blend starts 50 before the house, at 220 - 50 = 170, and its share is (z - 170) / 50. At
    // 165 it is still 0, at 195 it is 25 / 50 = 0.5, and at 219.9 it is almost 1.
    for (const Probe& p : {Probe{100, 0}, Probe{165, 0}, Probe{195, 0.5f}, Probe{219.9f, 1}}) {
        SCOPED_TRACE(p.z);
        while (PlayerZ() < p.z && GameManager::IsCurrentGameState(GameState::InGame)) {
            Frames(1);
            // Sampled on every frame, as a flag that rises and falls between two probes would be
            // missed otherwise.
            changedFlagSeen = changedFlagSeen || EnvironmentManager::ShouldChangeHiglight();
        }
        if (p.a == 0) {
            EXPECT_TRUE(sun->color == red.lightingColour);
            continue;
        }
        // The share the frame applied (the intensities differ by 1), then every value at that share.
        const float a = sun->intensity - 0.5f;
        EXPECT_NEAR(a, p.a, 0.02f);
        EXPECT_TRUE(sun->color == Color::Lerp(red.lightingColour, blue.lightingColour, a));
        EXPECT_NEAR(RenderSettings::fogColor.b, 0.2f * a, 1e-4f);
        // Per Euler component: from -120 to 240 it turns the long way, through 60 half way.
        EXPECT_TRUE(env->lightRotationOffset->localRotation() == Quaternion::Euler(0, -120 + 360 * a, 0));
    }
    EXPECT_TRUE(changedFlagSeen);
    EXPECT_TRUE(RenderSettings::ambientLight == ambient) << "the blend leaves the ambient light alone";
    // The arrival brings the next stage's weather.
    Frames(2);
    // The last probe stopped just short of 220, so two more frames carry the player over the entry
    // line.
    EXPECT_EQ(GameManager::currentGameState, GameState::Havlok);
    EXPECT_TRUE(rig->activeParticleSystem);
}

TEST_F(LightingTest, TheMenuHasItsOwnLightAndNoBloodMoonEverRises) {
    BuildTwoStages();
    env->mainMenuLightingData = blue;
    env->SetMainMenuLighting();
    EXPECT_TRUE(sun->color == blue.lightingColour);
    EXPECT_EQ(sun->shadowResolution, LightShadowResolution::High);
    EXPECT_TRUE(RenderSettings::fogColor == blue.fogColour);
    EXPECT_TRUE(env->lightRotationOffset->localRotation() == Quaternion::Euler(blue.offsetRotation));

    gm->StartGame();
    for (int i = 0; i < 600; ++i) Frames(1);
    EXPECT_FALSE(env->BloodMoonActive());
    // Ending a blood moon that never began has to be harmless, and its looped sound must not have
    // been started.
    env->EndBloodMoon(true);
    EXPECT_EQ(AudioCues::PlayCount("BloodMoon_Lp"), 0);
}

TEST_F(LightingTest, TheWorldBendsAlongItsCurveOnlyInARunAndWrapsItsTime) {
    BuildTwoStages();
    GameObject* g = Child("Lane", nullptr);
    auto* bend = g->AddComponent<WorldBendController>();
    // Switched off first, so that the check below can only pass if the curving turns it on.
    bend->SetEnabled(false);
    auto* lane = g->AddComponent<LaneCurving>();
    EXPECT_TRUE(bend->enabled()) << "the curving switches its controller on";
    // This curve returns its own time, so the expected bend is simply 2 x currentTime.
    lane->laneCurve = AnimationCurve::Linear(0, 0, 15, 15);
    lane->multiplier = 2;
    lane->timeMultiplier = 0.1f;

    Frames(1);
    // A value other than 0 makes both a reset and an advance visible.
    lane->currentTime = 3;
    Frames(10);
    EXPECT_FLOAT_EQ(lane->currentTime, 3) << "outside a run the bend keeps its value";

    gm->StartGame();
    lane->currentTime = 14.99f;
    player->currentPlayerSpeed = 12;
    Frames(1, 1.0f / 60);   // 12 x 1/60 x 0.1 = 0.02
    // 14.99 + 0.02 = 15.01 passes the curve's end at 15 and wraps to 0.01. The bend is then 2 x
    // 0.01 = 0.02.
    EXPECT_NEAR(lane->currentTime, 0.01f, 1e-4f);
    EXPECT_NEAR(bend->VerticalBend(), 0.02f, 1e-4f);
    EXPECT_NEAR(WorldBendController::ShaderVerticalBend(), 0.02f, 1e-4f);
}

TEST_F(LightingTest, ACameraRendersWithItsOwnFogSwitch) {
    BuildTwoStages();
    auto* layer = rig->followCam->gameObject()->AddComponent<CameraFogLayer>();
    // The layer's switch and the scene's are set to opposite values, so the fog seen while
    // rendering tells which of them was used.
    layer->fogEnabled = true;
    RenderSettings::fog = false;
    bool fogWhileRendering = false;
    // The hook runs inside the camera's render, the only time at which the layer's value is in
    // force. Reading it after the frame would show the scene's switch again.
    rig->followCam->AddPreRender([&] { fogWhileRendering = RenderSettings::fog; });
    Frames(1);
    EXPECT_TRUE(fogWhileRendering) << "the camera renders with its own switch";
    EXPECT_FALSE(RenderSettings::fog) << "the scene's switch is back after the render";
}

}  // namespace
