/*
 * Sends the camera rig of a built run from one framing to another and compares where the camera
 * ends up with the framing's stored vector. A request such as GoToHavlokPos starts routines that
 * advance while frames run, so a test asks for a framing, runs frames and then reads the camera.
 * ResetCamera snaps instead of blending, which gives a known starting point. The later tests cover
 * how the rig trails the player's forward node and how one weather effect replaces another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "RunFixture.h"
#include "engine/ParticleSystem.h"

using namespace engine;
using namespace game;

namespace {

class CameraRigTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Build({{C::Urban_Standard, C::Urban_Standard}}, {Stage(C::Urban_Standard, 5)});
    }
    Transform* Cam() const { return rig->followCam->transform(); }
    static bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }
};

TEST_F(CameraRigTest, ABlendEndsExactlyAtItsFramingWhateverTheFrameTimes) {
    // The longest step, 1.5 s, can overshoot a blend's end in very few frames, so the final pose
    // must be set outright and not merely approached.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.07f, 0.3f, 1.5f}) {
        SCOPED_TRACE(dt);
        rig->ResetCamera();
        rig->GoToHavlokPos();
        // The bound of 400 turns a blend that never ends into a failed count below instead of a
        // hang.
        for (int i = 0; i < 400 && rig->RunningRoutineCount() > 0; ++i) Frames(1, dt);
        EXPECT_EQ(rig->RunningRoutineCount(), 0u);
        EXPECT_TRUE(Near(Cam()->localPosition(), rig->havlokCameraPos));
        EXPECT_TRUE(Cam()->localRotation() == Quaternion::Euler(rig->havlokCameraRotation));
    }
}

TEST_F(CameraRigTest, DeathBlendsFromTheFramingLastChosen) {
    struct Case {
        const char* what;
        std::function<void()> before;
        Vector3 from;
    };
    // The start vectors are copied when the table is built, while the actions are stored and run
    // later, after the reset in the loop.
    const std::vector<Case> cases = {{"after the Havlok", [this] { rig->GoToHavlokPos(); }, rig->havlokCameraPos},
                                     {"after a reset", [this] { rig->ResetCamera(); }, rig->standardCameraPos},
                                     {"after the way out", [this] { rig->GoToNormalPos(); }, rig->standardCameraPos}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig->ResetCamera();
        c.before();
        EXPECT_TRUE(Near(rig->currentCameraPos, c.from));
        rig->GoToDeathPos();
        // The first step runs at once, a sliver along from the framing last chosen.
        EXPECT_LT(Vector3::Distance(Cam()->localPosition(), c.from), 0.05f);
        Frames(120);
        EXPECT_TRUE(Near(Cam()->localPosition(), rig->deathCameraPos));
        EXPECT_EQ(CameraRig::CurrentState(), CameraRig::State::Death);
    }
}

TEST_F(CameraRigTest, ANewFramingStopsTheBlendsStillRunning) {
    rig->GoToHavlokPos();
    Frames(30);
    rig->GoToNormalPos();
    // Were the older pair still alive, the count would be 4.
    EXPECT_EQ(rig->RunningRoutineCount(), 2u) << "one position and one rotation blend";
    Frames(200);
    EXPECT_TRUE(Near(Cam()->localPosition(), rig->standardCameraPos)) << "the older blend no longer pulls at it";

    // A reset during a blend stops it where it is and snaps to the standard framing.
    rig->GoToHavlokPos();
    Frames(20);
    rig->ResetCamera();
    EXPECT_EQ(rig->RunningRoutineCount(), 0u);
    EXPECT_TRUE(Near(Cam()->localPosition(), rig->standardCameraPos));
    Frames(5);
    EXPECT_TRUE(Near(Cam()->localPosition(), rig->standardCameraPos));
}

TEST_F(CameraRigTest, TheRigFollowsTheForwardNodeInEveryState) {
    // States in which the player stands, so the node stays where it is put.
    for (GameState s : {GameState::Menu, GameState::Continue, GameState::GameOver}) {
        SCOPED_TRACE(EnumName(s));
        GameManager::currentGameState = s;
        player->forwardMovement->SetLocalPosition(Vector3(0, 0, 30));
        Frames(60);
        EXPECT_NEAR(rig->cameraParent->position().z, 30, 0.01f);
        // The node goes back to zero and the rig gets 60 frames to return, so the next state also
        // has to cover the full 30.
        player->forwardMovement->SetLocalPosition(Vector3::zero);
        Frames(60);
    }
}

TEST_F(CameraRigTest, AStageWithoutWeatherRemovesTheLastOne) {
    rig->SpawnNewPFX(Template::Load("Effects/Weather_Dust"));
    // The raw pointer is kept because the next spawn replaces what activeParticleSystem refers to.
    // It can still be read after that spawn because no frame has run to carry out the removal.
    GameObject* first = rig->activeParticleSystem.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), rig->cameraParent.get());
    ASSERT_NE(first->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_TRUE(first->GetComponent<ParticleSystem>()->isPlaying());
    rig->SpawnNewPFX(Template::Load("Effects/Weather_Drips"));
    EXPECT_FALSE(first->GetComponent<ParticleSystem>()->isPlaying()) << "stopped, then removed";
    EXPECT_TRUE(first->IsDestroyRequested());
    // An empty template spawns nothing, but the effect in place still has to go.
    rig->SpawnNewPFX(Template());
    Frames(1);
    EXPECT_FALSE(rig->activeParticleSystem);
}

}  // namespace
