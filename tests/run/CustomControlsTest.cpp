/*
 * Plays touches into a running level and checks what the controls make of them: double taps, slow
 * motion while the finger is lifted, touches on the interface, and steering. Touches are queued on
 * Input and take effect when a frame runs, so a test queues, runs frames and then reads the
 * result. The controls report through static events, which the fixture counts, and through
 * Time::timeScale. Slow motion needs a zombie ahead, a standard level and no running delay, so
 * most of those tests leave the starting house first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunFixture.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/UI.h"
#include "foundation/SaveData.h"
#include "screens/UI_HUD.h"

using namespace engine;
using namespace game;

namespace {

class CustomControlsTest : public RunTest {
protected:
    int downs = 0, releases = 0, doubleTaps = 0;

    void SetUp() override {
        RunTest::SetUp();
        Build({{C::Urban_Standard, C::Urban_Standard}, std::vector<C>(5, C::Urban_Standard)},
              {Stage(C::Urban_Standard, 5)});
        CustomControls::OnTouchDown += [this] { ++downs; };
        CustomControls::OnTouchRelease += [this] { ++releases; };
        CustomControls::OnDoubleTap += [this] { ++doubleTaps; };
        EnemyManager::PlayerPastAllZombies = false;   // a zombie ahead, so the lifted finger slows time
        AtLevel(1, 3);
        gm->StartGame();
    }

    // One frame of the host: the queued touches become this frame's input.
    void Frame(float dt = 1.0f / 60) {
        // The queued touches must be taken over before the scene runs, or the controls would see
        // them a frame late.
        Input::NextFrame();
        scene().RunFrame(dt);
    }
    void Seconds(float s) {
        // Adding a half rounds to the nearest frame count, so a product that lands just under a
        // whole number, such as 1.9 s times 60, does not lose a frame.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) Frame();
    }
    // Low in the middle of the screen, where no interface lies.
    Vector2 Open() const { return {DeviceInfo::screenWidth * 0.5f, DeviceInfo::screenHeight * 0.3f}; }
    void Tap(Vector2 at) {
        // Both halves of the tap are queued at once and nothing happens until frames are run, so
        // the caller has to run them.
        Input::TouchDown(0, at);
        Input::TouchUp(0);
    }
    // Out of the starting house and past the delay the controls start with, so the lifted finger slows time.
    void LeaveTheHouse() {
        Seconds(controls->delayAfterActivation + 0.05f);
        ASSERT_TRUE(controls->isLeftSafeHouse);
        ASSERT_FALSE(controls->isDelayed);
    }
};

TEST_F(CustomControlsTest, TwoTapsCloseTogetherAreADoubleTapOnceInHalfASecond) {
    struct Case {
        const char* what;
        std::vector<float> gaps;   // real seconds between finger downs
        int doubleTaps;
    };
    // In the second case the third tap falls within the cooldown that the first pair started. In
    // the last, fingers go down at 0, 0.2, 0.8 and 1.0 s, so the pairs complete at 0.2 and 1.0 s,
    // far enough apart for both to count.
    for (const Case& c : {Case{"0.2 s apart", {0.2f}, 1}, Case{"a third 0.2 s later", {0.2f, 0.2f}, 1},
                          Case{"0.3 s apart", {0.3f, 0.3f}, 0}, Case{"again after the cooldown", {0.2f, 0.6f, 0.2f}, 2}}) {
        SCOPED_TRACE(c.what);
        // This second lets the previous case's cooldown and its last tap run out before counting
        // starts again.
        Seconds(1);
        doubleTaps = 0;
        Tap(Open());
        Frame();
        for (float gap : c.gaps) {
            // The tap lifts on the frame after it begins; then the rest of the gap passes.
            Frame();
            // Two frames of the gap are already spent, one on the tap and one on its lift. For 0.2
            // s that leaves 10 frames, which makes 12 between one finger down and the next.
            Seconds(gap - 2.0f / 60);
            Tap(Open());
            Frame();
        }
        Seconds(0.6f);
        EXPECT_EQ(doubleTaps, c.doubleTaps);
    }
}

TEST_F(CustomControlsTest, ALiftedFingerEasesTimeDownToTheCapAndAFingerDownBackToExactlyOne) {
    LeaveTheHouse();
    Seconds(3);
    EXPECT_FLOAT_EQ(Time::timeScale, controls->timeSlowCap);
    EXPECT_FLOAT_EQ(controls->imageAlpha, controls->darkAlphaCap);
    EXPECT_TRUE(controls->pnl_Equipment == nullptr || controls->pnl_Equipment->gameObject()->activeSelf());

    Input::TouchDown(0, Open());
    float last = Time::timeScale;
    // The bound of 600 frames ends the loop if the scale never reaches 1, and the exact comparison
    // below then fails.
    for (int i = 0; i < 600 && Time::timeScale < 1; ++i) {
        Frame();
        EXPECT_GE(Time::timeScale, last) << "only up while the finger is down";
        last = Time::timeScale;
    }
    EXPECT_EQ(Time::timeScale, 1.0f) << "stops at exactly 1";
    Seconds(1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(controls->imageAlpha, 0);
}

TEST_F(CustomControlsTest, TimeIsLeftAloneInAVehicleOrWithNoZombieAhead) {
    LeaveTheHouse();
    struct Case {
        const char* what;
        bool vehicle, pastAll;
    };
    for (const Case& c : {Case{"vehicle level", true, false}, Case{"no zombie ahead", false, true}}) {
        SCOPED_TRACE(c.what);
        // From 0.7 the scale has room to move both ways, so easing up and easing down would both
        // show.
        Time::timeScale = 0.7f;
        GameManager::currentGameMode = c.vehicle ? GameMode::Vehicle : GameMode::Standard;
        EnemyManager::PlayerPastAllZombies = c.pastAll;
        Seconds(1);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.7f);
    }
    GameManager::currentGameMode = GameMode::Standard;
    EnemyManager::PlayerPastAllZombies = false;
    Time::timeScale = 1;
}

TEST_F(CustomControlsTest, ACapOfZeroDoesNotFreezeTheGame) {
    // The cap is set before the finger's slow motion begins, so the whole way down runs with a cap
    // of 0 and must stop at kLowestSlowCap.
    controls->timeSlowCap = 0;
    LeaveTheHouse();
    Seconds(5);
    EXPECT_FLOAT_EQ(Time::timeScale, CustomControls::kLowestSlowCap) << "never down to a scale time cannot leave";
    Input::TouchDown(0, Open());
    Seconds(3);
    EXPECT_EQ(Time::timeScale, 1.0f);

    // A scale of 0 set by a pause or an advertisement stays 0 while the finger lifts nothing.
    Input::TouchUp(0);
    // The restarted delay keeps the lifted finger from changing the scale, so a 0 set from
    // elsewhere is not raised to the lowest cap.
    controls->ResetDelayTimer();
    Frame();
    Time::timeScale = 0;
    Seconds(1);
    EXPECT_EQ(Time::timeScale, 0.0f);
    Time::timeScale = 1;
}

TEST_F(CustomControlsTest, AConsumableHoldsTheSlowMotionOffForTwoSecondsOrUntilTheNextTouch) {
    LeaveTheHouse();
    Seconds(1);
    Input::TouchDown(0, Open());
    Seconds(1);
    Input::TouchUp(0);
    Frame();
    controls->ResetDelayTimer();
    // The delay is 2 s: 1.9 s is still inside it, and the further second ends at 2.9 s, well past
    // it.
    Seconds(1.9f);
    EXPECT_EQ(Time::timeScale, 1.0f) << "within the delay";
    Seconds(1);
    EXPECT_LT(Time::timeScale, 1.0f) << "after 2 s the lifted finger slows time again";

    // A finger down ends the delay at once.
    Input::TouchDown(0, Open());
    Seconds(2);
    controls->ResetDelayTimer();
    Input::TouchUp(0);
    Frame();
    Tap(Open());
    // Half a second is far short of the 2 s delay, so time slowing by now shows that the tap ended
    // the delay early.
    Seconds(0.5f);
    EXPECT_LT(Time::timeScale, 1.0f);

    // A timed consumable holds the count.
    auto* hud = Child("HUD", nullptr)->AddComponent<UI_HUD>();
    hud->Init();
    hud->isConsumableActive = true;
    controls->ResetDelayTimer();
    // Three seconds would outlast the delay if it were counting. It resumes when the flag clears,
    // and 2.1 s are then enough to end it.
    Seconds(3);
    EXPECT_TRUE(controls->isDelayed);
    hud->isConsumableActive = false;
    Seconds(2.1f);
    EXPECT_FALSE(controls->isDelayed);
}

TEST_F(CustomControlsTest, ATouchThatBeginsOnTheInterfaceNeitherFiresNorSteers) {
    GameObject* canvas = Child("Canvas", nullptr);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* button = Child("Button", canvas);
    button->AddComponent<RectTransform>()->sizeDelta = Vector2(300, 300);
    button->AddComponent<Image>();
    const Vector2 onButton(DeviceInfo::screenWidth * 0.5f, DeviceInfo::screenHeight * 0.5f);
    // Without this the test could pass or fail for the wrong reason, as the touch has to land on
    // the interface for the checks below to mean anything.
    ASSERT_TRUE(UI::IsPointerOverUI(onButton));

    Frame();
    const float x = player->playerNode->localPosition().x;
    Input::TouchDown(0, onButton);
    Frame();
    for (int i = 0; i < 20; ++i) {
        // The last step is 7 * 19 = 133 pixels from the middle, inside the button's half width of
        // 150.
        Input::TouchMove(0, onButton + Vector2(7.0f * i, 0));   // staying on the 300-pixel button
        Frame();
    }
    EXPECT_EQ(downs, 0) << "the weapon stays off";
    EXPECT_FLOAT_EQ(player->playerNode->localPosition().x, x);
    Input::TouchUp(0);
    Frame();
    EXPECT_EQ(releases, 1) << "the release still comes";

    // A touch that begins on a consumable button steers nothing until it lifts, even off the button.
    Input::TouchDown(0, Open());
    // The press is reported after the finger is queued and before the frame that handles it, so
    // the touch is already marked when steering would begin.
    controls->OnConsumablePress();
    Frame();
    for (int i = 0; i < 20; ++i) {
        Input::TouchMove(0, Open() + Vector2(-15.0f * i, 0));
        Frame();
    }
    // This touch does raise the touch-down event, unlike the one on the plain button; what it must
    // not do is steer.
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(player->playerNode->localPosition().x, x, 1e-3f);
    Input::TouchUp(0);
    Frame();
    EXPECT_FALSE(controls->isConsumablePressed);
}

TEST_F(CustomControlsTest, ADragSteersWithinTheLaneAndTheSavedSettingPicksTheStick) {
    Seconds(rig->timeToReturnToNormal + 0.1f);   // the camera settles from the house's framing first
    Input::TouchDown(0, Open());
    Frame();
    EXPECT_EQ(downs, 1);
    for (int i = 1; i <= 60; ++i) {
        // The finger travels 12 * 60 = 720 pixels in all, far more than the lane needs, so the
        // edge and not the drag decides where the player stops.
        Input::TouchMove(0, Open() + Vector2(-12.0f * i, 0));
        Frame();
    }
    // Far to the left: held at the lane's edge.
    Seconds(0.5f);
    EXPECT_NEAR(player->playerNode->localPosition().x, -2.75f, 0.01f);
    EXPECT_NEAR(player->playerMovementTarget.z, 0, 0.3f) << "a still finger does not pull ahead as the camera runs";
    Input::TouchUp(0);
    Frame();

    // Writing the saved setting must reach the controls' static flag at once, with no frame run in
    // between.
    SaveData::StickControls(true);
    EXPECT_TRUE(CustomControls::stickControls);
    SaveData::StickControls(false);
    EXPECT_FALSE(CustomControls::stickControls);
}

}  // namespace
