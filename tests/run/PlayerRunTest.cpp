/*
 * Steps a started run frame by frame and checks how the player moves: forward speed, score,
 * steering limits, entering and leaving the safe house, boss fights and costume changes. The
 * forward node carries the distance run along z, while steering works on a separate movement
 * target. The game state decides whether the player advances and whether the score follows, so
 * several tests write that static directly. Mode changes take effect on the player through
 * ResetPlayer, which is why it follows each of them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "engine/Animator.h"
#include "run/CharacterArt.h"

using namespace engine;
using namespace game;

namespace {

class PlayerRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        Build({{C::Urban_Standard, C::Urban_Standard}, std::vector<C>(5, C::Urban_Standard)},
              {Stage(C::Urban_Standard, 5)});
        // The level is chosen before StartGame, which begins the run on it.
        AtLevel(1, 3);
        gm->StartGame();
    }
    float Forward() const { return player->forwardMovement->localPosition().z; }
    // Moves the node along z only; x and y are read back and kept.
    void SetForward(float z) const {
        Vector3 p = player->forwardMovement->localPosition();
        p.z = z;
        player->forwardMovement->SetLocalPosition(p);
    }
};

TEST_F(PlayerRunTest, TheForwardNodeRunsAtTheSpeedAndAtAThirdOfItInTheFrost) {
    struct Case {
        bool frost;
        float perSecond;
    };
    // Sixty frames make one second, so the distance covered equals the speed: 6 normally, 6 * 0.3
    // = 1.8 in the frost.
    for (const Case& c : {Case{false, 6}, Case{true, 6 * 0.3f}}) {
        SCOPED_TRACE(c.frost);
        EnemyManager::FrostEffectActive = c.frost;
        const float from = Forward();
        Frames(60);
        EXPECT_NEAR(Forward() - from, c.perSecond, 1e-3f);
    }
    // The flag is static and would slow the player in later tests.
    EnemyManager::FrostEffectActive = false;
    // Outside InGame and Havlok the player stands.
    GameManager::currentGameState = GameState::Continue;
    const float at = Forward();
    Frames(30);
    EXPECT_FLOAT_EQ(Forward(), at);
}

TEST_F(PlayerRunTest, TheScoreIsTheWholeMetresWalkedAndOnlyInGame) {
    Frames(1);
    // The frame runs on to 41.8: 220 cut, less 178.2 left cut to 178.
    SetForward(41.7f);
    Frames(1);
    // Cutting the walked distance itself would give 41; cutting the remainder instead gives 220 -
    // 178 = 42.
    EXPECT_EQ(gm->CurrentScore(), 42);
    // An unchanged whole metre does not call the game manager again.
    gm->SetScore(-5);
    // One frame later this is 41.85, with 178.15 left, which still cuts to 178 and so to the same
    // 42.
    SetForward(41.75f);
    GameManager::currentGameState = GameState::InGame;
    Frames(1);
    EXPECT_EQ(gm->CurrentScore(), -5);
    GameManager::currentGameState = GameState::Havlok;
    // Far enough to change the whole metre, so only the state can be holding the score back.
    SetForward(90);
    Frames(1);
    EXPECT_EQ(gm->CurrentScore(), -5) << "no score outside InGame";
}

TEST_F(PlayerRunTest, SteeringStaysInTheLaneAndTheStickCannotWindPastTheEdge) {
    struct Case {
        const char* what;
        bool vehicle;
        float edge;
    };
    // In a vehicle the lane is narrower: 2.75 * 0.8 = 2.2 to either side.
    for (const Case& c : {Case{"on foot", false, 2.75f}, Case{"in a vehicle", true, 2.75f * 0.8f}}) {
        SCOPED_TRACE(c.what);
        GameManager::currentGameMode = c.vehicle ? GameMode::Vehicle : GameMode::Standard;
        // Applies the mode set above; the body's visibility and the steering edge checked below
        // depend on it.
        player->ResetPlayer();
        EXPECT_EQ(player->artContainer->gameObject()->activeSelf(), !c.vehicle) << "no body shown in a vehicle";
        // The last argument tells the stick (true) from a drag (false). The height of 3 is dropped
        // and x stops at the edge.
        player->PlayerFollowMouse(Vector3(10, 3, 0), true);
        EXPECT_FLOAT_EQ(player->playerMovementTarget.x, c.edge);
        EXPECT_FLOAT_EQ(player->playerMovementTarget.y, 0);
        player->PlayerFollowMouse(Vector3(-20, 0, -20), true);
        EXPECT_FLOAT_EQ(player->playerMovementTarget.x, -c.edge);
        EXPECT_FLOAT_EQ(player->playerMovementTarget.z, -1.75f);
    }
    GameManager::currentGameMode = GameMode::Standard;
    player->ResetPlayer();

    // The stick: held at one side, then pushed the other way, the player moves at once.
    for (int i = 0; i < 10; ++i) player->PlayerFollowMouse(Vector3(1, 0, 0), true);
    EXPECT_FLOAT_EQ(player->playerMovementTarget.x, 2.75f);
    player->PlayerFollowMouse(Vector3(-0.5f, 0, 0), true);
    EXPECT_FLOAT_EQ(player->playerMovementTarget.x, 2.25f);

    // A drag winds the raw target past the edge: the finger must come back that far first.
    player->ResetPlayer();
    // The distance run in one frame, passed as the z of each drag step.
    const float run = player->currentPlayerSpeed * Time::deltaTime;
    for (int i = 0; i < 10; ++i) player->PlayerFollowMouse(Vector3(1, 0, run), false);
    // The raw x is now 10 - 0.5 = 9.5, still beyond 2.75, so the clamped target does not move.
    player->PlayerFollowMouse(Vector3(-0.5f, 0, run), false);
    EXPECT_FLOAT_EQ(player->playerMovementTarget.x, 2.75f);
}

TEST_F(PlayerRunTest, TheHouseIsEnteredOnceWalkedIntoAndLeftAtTheNextStart) {
    Frames(60);   // out of the starting house
    ASSERT_TRUE(controls->isLeftSafeHouse);
    GameObject* middle = Child("Middle", nullptr);
    middle->transform()->SetPosition(Vector3(0, 0, 26));
    player->EnterHavlok(middle->transform(), 1, 3);
    EXPECT_EQ(GameManager::currentGameState, GameState::Havlok);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, player->specialPlayerSpeed);
    EXPECT_TRUE(player->godMode);
    EXPECT_FALSE(controls->isLeftSafeHouse);
    EXPECT_EQ(CameraRig::CurrentState(), CameraRig::State::Havlok);
    // Same arguments as the first entry, so only the guard against a repeat can keep the event
    // count at one.
    player->EnterHavlok(middle->transform(), 1, 3);
    EXPECT_EQ(EventCount("Level_Complete"), 1) << "a second entry changes nothing";

    // Walking on, at the house's speed, to its centre.
    const float from = Forward();
    Frames(60);
    EXPECT_NEAR(Forward() - from, 4, 1e-3f);
    // The cap of 600 frames turns a target that is never reached into a failed check below instead
    // of an endless loop.
    for (int i = 0; i < 600 && player->currentMovementTarget; ++i) Frames(1);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 0);
    EXPECT_NEAR(PlayerZ(), 26, 0.1f);

    // The next level starts walking out at the normal speed; the slow motion waits for the delay.
    gm->StartGame();
    EXPECT_FALSE(player->HavlokTriggered());
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, player->standardPlayerSpeed);
    // Stops two frames short of the delay; the four frames further down end two past it, so
    // rounding at the edge cannot tip either check.
    Frames(static_cast<int>(design->inactiveDelay * 60) - 2);
    EXPECT_FALSE(controls->isLeftSafeHouse);
    Frames(4);
    EXPECT_TRUE(controls->isLeftSafeHouse);
}

TEST_F(PlayerRunTest, ABossFightRampsTheSpeedToExactlyZeroAndBack) {
    Frames(1);
    player->StartBossFight();
    Frames(30);
    // Half a second in, the speed is about half of 6; the tolerance allows for a frame or so
    // either way.
    EXPECT_NEAR(player->currentPlayerSpeed, 3, 0.15f);
    Frames(40);
    // Compared exactly on purpose: the ramp has to end on its target, not merely come close to it.
    EXPECT_EQ(player->currentPlayerSpeed, 0.0f);
    player->StopBossFight();
    Frames(70);
    EXPECT_EQ(player->currentPlayerSpeed, 6.0f);
}

TEST_F(PlayerRunTest, ANewCostumeChangesTheBodyAtOnceAndTheCloneNever) {
    CharacterArt* body = player->CurrentCharacterArt();
    CharacterArt* clone = player->CloneCharacterArt();
    ASSERT_TRUE(body && clone);
    EXPECT_TRUE(clone->isClone);
    EXPECT_FALSE(clone->gameObject()->activeSelf());
    CostumeManager::CostumeDefinition other;
    other.prefabPath = "Characters/Survivor_Female";
    player->SetCostume(other);
    // No frame has run since SetCostume, so the swap must have happened inside the call.
    EXPECT_NE(player->CurrentCharacterArt(), body);
    ASSERT_NE(player->CurrentCharacterArt(), nullptr);
    EXPECT_EQ(player->CurrentCharacterArt()->transform()->parent(), player->artContainer.get());
    // The old body is only marked for destruction, which is why its pointer can still be read
    // here; running a frame first would make this line invalid.
    EXPECT_TRUE(body->gameObject()->IsDestroyRequested());
    // Loading the body once more must leave the clone as the same object.
    player->LoadBody();
    EXPECT_EQ(player->CloneCharacterArt(), clone);
}

TEST_F(PlayerRunTest, ExponentialDecayCoversItsShareInOneSecondWhateverTheStep) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_NEAR(Player::ExponentialDecayLerp(a, b, 1, 0.5f).x, 5, 1e-4f);
    Vector3 v = a;
    // Sixty small steps must cover the same half as one big step, 10 * 0.5 = 5. A plain lerp by
    // 0.5 / 60 per step would reach only about 3.95.
    for (int i = 0; i < 60; ++i) v = Player::ExponentialDecayLerp(v, b, 1.0f / 60, 0.5f);
    // Looser than the single step's tolerance, since sixty float steps add up their rounding.
    EXPECT_NEAR(v.x, 5, 1e-3f);
}

}  // namespace
