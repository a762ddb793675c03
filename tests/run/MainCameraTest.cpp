/*
 * Checks the run camera's shake, zoom, drift, greyscale pulse and blood moon look. SetUp builds a
 * shake node with the camera as its child and gives it simple linear curves, so that the expected
 * numbers can be worked out by hand. Each frame the camera reads the static closest enemy and its
 * distance for the zoom, and the zoom factor in turn scales the drift that is added to the shake
 * node's position. The greyscale value goes out through statics to a separate post-processing
 * component.
 */
#include <cmath>

#include "CombatFixture.h"
#include "enemies/Enemy.h"
#include "engine/Camera.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/RenderSettings.h"
#include "run/GreyscalePostProcessing.h"
#include "run/MainCamera.h"
#include "run/Player.h"

using namespace engine;
using namespace game;

namespace {

class MainCameraTest : public testing_support::CombatTest {
protected:
    MainCamera* main = nullptr;
    Camera* cam = nullptr;
    GameObject* shake = nullptr;
    Player* player = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        player->damageInvulnrabilityTime = 1;
        shake = scene().CreateGameObject("Shake");
        // The rest position is not zero, so an offset that replaced it instead of being added to
        // it would show.
        shake->transform()->SetLocalPosition({0, 1, 0});
        GameObject* go = scene().CreateGameObject("FollowCam", shake->transform());
        // Kept inactive until every field is set, so that the camera wakes with its field of view
        // of 60 and its shake node in place.
        go->SetActive(false);
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 60;
        main = go->AddComponent<MainCamera>();
        main->shakeTransform = shake->transform();
        main->maxShakeDuration = 0.5f;
        // Both curves return their input, which keeps strength and frequency in proportion to the
        // trauma.
        main->shakeCurve = AnimationCurve::Linear(0, 0, 1, 1);
        main->shakeFrequencyCurve = AnimationCurve::Linear(0, 0, 1, 1);
        main->maxShakeRangeX = main->maxShakeRangeY = 1;
        main->maxShakeRotZ = 5;
        main->minShakeFrequency = 10;
        main->maxShakeFrequency = 30;
        main->zoomStartDist = 10;
        main->zoomedInFovMultiplier = 0.5f;
        main->zoomSmoothing = 0.5f;
        go->SetActive(true);
        EnemyManager::ClosestEnemyToPlayer = nullptr;
        // The closest zombie is set by hand here; the roster would publish its own every frame.
        roster->gameObject()->SetActive(false);
    }
    void TearDown() override {
        // The pointer is static and outlives the scene, so it is cleared before the enemy it may
        // point to is destroyed.
        EnemyManager::ClosestEnemyToPlayer = nullptr;
        CombatTest::TearDown();
    }
};

TEST_F(MainCameraTest, TraumaAddsUpToItsCapAndASmallShakeNeverCalmsABigOne) {
    struct Case {
        const char* name;
        // Without breakCap the sum is held at the larger of enemyShakeCap and the added amount:
        // 0.4 + 0.5 stops at 0.5, and 0.25 + 0.1 stops at 0.3. Trauma already above that limit is
        // kept, so 1 stays 1 after adding 0.5. With breakCap the only limit is 1, so 0.8 + 1 gives
        // 1.
        float before, added;
        bool breakCap;
        float after;
    };
    // enemyShakeCap 0.3.
    const Case cases[] = {
        {"the cap rises to the added trauma", 0.4f, 0.5f, false, 0.5f},
        {"under the enemy cap", 0.1f, 0.1f, false, 0.2f},
        {"held at the enemy cap", 0.25f, 0.1f, false, 0.3f},
        {"breaking the cap adds it all", 0.4f, 0.5f, true, 0.9f},
        {"nothing passes 1", 0.8f, 1, true, 1},
        {"a death's shake after a blast", 1, 0.5f, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This camera comes from the base fixture. Its trauma is set directly for each case and no
        // frame runs, so nothing fades between the setting and the check.
        camera->enemyShakeCap = 0.3f;
        camera->shakeTrauma = c.before;
        camera->AddShake(c.added, c.breakCap);
        EXPECT_FLOAT_EQ(camera->shakeTrauma, c.after);
    }
}

TEST_F(MainCameraTest, TraumaDiesAwayLinearlyOverTheShakeDurationAndMovesTheShakeNode) {
    main->AddShake(1, true);
    Frames(12, 0.02f);   // twelve physics steps of 0.02 s
    // Trauma falls by elapsed time over the duration: 12 x 0.02 = 0.24 s of 0.5 s leaves 1 - 0.48
    // = 0.52.
    EXPECT_NEAR(main->shakeTrauma, 1 - 12 * 0.02f / 0.5f, 1e-4f);
    EXPECT_NE(main->shakePos, Vector3::zero);
    const Vector3 moved = shake->transform()->localPosition();
    // The node's position is its rest position plus the shake plus the drift, and only the drift
    // is scaled by the zoom factor.
    EXPECT_EQ(moved, Vector3(0, 1, 0) + main->shakePos + main->driftPos * main->zoomFactor);
    // 12 + 13 = 25 steps of 0.02 s make exactly the 0.5 s duration.
    Frames(13, 0.02f);   // half a second in all
    EXPECT_FLOAT_EQ(main->shakeTrauma, 0);
    // At rest the last offset stays.
    const Vector3 last = main->shakePos;
    Frames(5);
    EXPECT_EQ(main->shakePos, last);

    // No duration: the shake ends in one step instead of dividing by zero.
    main->maxShakeDuration = 0;
    main->AddShake(1, true);
    Frames(2);
    EXPECT_EQ(main->shakeTrauma, 0);
    EXPECT_FALSE(std::isnan(main->shakePos.x));
}

TEST_F(MainCameraTest, TheViewNarrowsAsAZombieClosesInAndEasesBackWithoutOne) {
    GameObject* go = scene().CreateGameObject("Zombie");
    auto* zombie = go->AddComponent<Enemy>();
    EnemyManager::ClosestEnemyToPlayer = zombie;
    // 5 of 10 gives a zoom factor of 0.5. The view lies between 60 x 0.5 = 30 at no distance and
    // the full 60, which makes 45.
    EnemyManager::ClosestEnemyToPlayerDistance = 5;   // half the start distance
    // The zoom is smoothed, so it needs many frames to settle close to its target.
    Frames(60);
    EXPECT_NEAR(cam->fieldOfView, 45, 0.01f);   // between 30 (at 0) and 60
    EXPECT_NEAR(main->zoomFactor, 0.5f, 0.001f);

    EnemyManager::ClosestEnemyToPlayer = nullptr;
    Frames(60);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.01f);
    EXPECT_NEAR(main->zoomFactor, 0.5f, 0.001f);   // the drift stays as scaled as it was

    // A zero start distance never zooms rather than dividing by zero.
    main->zoomStartDist = 0;
    EnemyManager::ClosestEnemyToPlayer = zombie;
    // Together with the zero start distance this is the 0 / 0 case, which would otherwise turn the
    // view into NaN.
    EnemyManager::ClosestEnemyToPlayerDistance = 0;
    Frames(60);
    EXPECT_NEAR(cam->fieldOfView, 60, 0.01f);
    EXPECT_NEAR(main->zoomFactor, 1, 0.001f);
}

TEST_F(MainCameraTest, TheDriftWandersOnItsCircleAndStandsStillWithoutSpeed) {
    {
        SCOPED_TRACE("no speed");
        main->driftSpeed = 0;
        main->maxDriftDist = 0.3f;
        Frames(120);
        EXPECT_EQ(main->driftPos, Vector3::zero);
        // A target on the circle of radius maxDriftDist is chosen even without speed. Only the
        // movement towards it is missing.
        EXPECT_NEAR(main->driftTarget.magnitude(), 0.3f, 1e-4f);
    }
    {
        SCOPED_TRACE("moving");
        main->driftSpeed = 1;
        main->minDriftDist = 0.05f;
        main->driftTime = 0;   // a new move at once
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            ASSERT_LE(main->driftPos.magnitude(), 0.3f + 1e-4f);
            ASSERT_FALSE(std::isnan(main->driftPos.x));
            const float m = Vector3::Distance(main->driftOrigin, main->driftTarget);
            // A move is either no longer than minDriftDist or at least the full 0.3, with nothing
            // in between. The factor 0.9999 allows for rounding.
            ASSERT_TRUE(m <= 0.05f || m >= 0.3f * 0.9999f);
        }
        EXPECT_NE(main->driftPos, Vector3::zero);
        // The drift stays in the camera's plane and never moves it forwards or back.
        EXPECT_EQ(main->driftPos.z, 0);
    }
}

TEST_F(MainCameraTest, AHitGreysTheScreenAtOnceThenFadesItToExactlyZero) {
    GameObject* post = scene().CreateGameObject("PostCam");
    auto* postCam = post->AddComponent<Camera>();
    auto* effect = post->AddComponent<GreyscalePostProcessing>();
    Frames(1);
    // The effect counts plain copies and filtered images separately, which shows whether the
    // filter was really used on a frame.
    EXPECT_EQ(effect->CopiedImages(), 1);   // nothing to apply: a plain copy
    EXPECT_EQ(effect->FilteredImages(), 0);
    EXPECT_EQ(effect->postMaterial->shader, "Tovrane/GreyscalePost");

    // A coroutine runs up to its first wait as soon as it is started, so the intensity is 1 before
    // any frame has passed.
    main->StartCoroutine(main->SaturationPulseCr());
    EXPECT_EQ(main->currentGreyscaleIntensity, 1);
    // 44 frames at 60 a second are about 0.73 s, just inside the hold. The 23 after them reach
    // about 1.12 s, in the middle of the fade.
    Frames(44);   // held for 0.75 s
    EXPECT_EQ(main->currentGreyscaleIntensity, 1);
    EXPECT_EQ(GreyscalePostProcessing::bwIntensity, 1);
    EXPECT_GT(effect->FilteredImages(), 0);
    EXPECT_FLOAT_EQ(effect->postMaterial->GetFloat("_bwBlend"), 1);
    Frames(23);
    EXPECT_GT(main->currentGreyscaleIntensity, 0);
    EXPECT_LT(main->currentGreyscaleIntensity, 1);
    Frames(30);
    // The value has to be exactly 0 and not merely small, since that is what sends the effect back
    // to plain copies. The unchanged count below confirms it.
    EXPECT_EQ(main->currentGreyscaleIntensity, 0);
    const int filtered = effect->FilteredImages();
    Frames(2);
    EXPECT_EQ(effect->FilteredImages(), filtered);
    (void)postCam;
}

TEST_F(MainCameraTest, TheMenusImmediateStopHidesTheBloodMoonAndWritesNoGrading) {
    GameObject* fx = scene().CreateGameObject("BloodMoonFx");
    main->bloodMoonPfxObj = fx;
    player->standardPfx = scene().CreateGameObject("Standard");
    player->bloodMoonPfx = scene().CreateGameObject("BloodMoon");
    // The standard effects start switched off, so the stop has to turn them on for the check to
    // pass.
    player->standardPfx->SetActive(false);
    RenderSettings::fogColor = Color(0.1f, 0.2f, 0.3f, 1);
    // A plain red that would be easy to see in the scene's fog if the stop wrote any blended
    // colour.
    main->bloodMoonFogColor = Color(1, 0, 0, 1);
    // The immediate stop leaves no fade behind, so two further frames must not change the fog or
    // the filter.
    main->StopBloodMoonEffects(true);
    Frames(2);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_TRUE(player->standardPfx->activeSelf());
    EXPECT_FALSE(player->bloodMoonPfx->activeSelf());
    EXPECT_EQ(main->currentBloodMoonIntensity, 0);
    EXPECT_EQ(RenderSettings::fogColor, Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(GreyscalePostProcessing::filterIntensity, 0);
}

TEST_F(MainCameraTest, TheBloodMoonFadesTheLightingTowardsItsLook) {
    GameObject* sunObject = scene().CreateGameObject("Sun");
    player->directionalLight = sunObject->AddComponent<Light>();
    player->directionalLight->intensity = 1;
    player->standardPfx = scene().CreateGameObject("Standard");
    player->bloodMoonPfx = scene().CreateGameObject("BloodMoon");
    // Start and end values are chosen for easy halves: fog from 10 to 30 is 20 half way, and the
    // light from 1 to 3 is 2.
    RenderSettings::fogStartDistance = 10;
    main->bloodMoonFogStart = 30;
    main->bloodMoonDirectionalIntensity = 3;
    main->bloodMoonTransitionTime = 1;
    main->StartBloodMoonEffects();
    // 30 frames are half of the one-second transition. The standard effects stay on during the
    // fade and are swapped for the blood moon's only at its end.
    Frames(30);
    EXPECT_NEAR(main->currentBloodMoonIntensity, 0.5f, 0.02f);
    EXPECT_NEAR(RenderSettings::fogStartDistance, 20, 0.5f);
    EXPECT_NEAR(player->directionalLight->intensity, 2, 0.05f);
    EXPECT_TRUE(player->standardPfx->activeSelf());
    Frames(31);
    EXPECT_LT(main->currentBloodMoonIntensity, 1);   // the last report below 1 stands
    EXPECT_FALSE(player->standardPfx->activeSelf());
    EXPECT_TRUE(player->bloodMoonPfx->activeSelf());
}

}  // namespace
