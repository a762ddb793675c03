/*
 * Puts the player through damage, death and revival, reading the result from the pip count, the
 * game state and the queued analytics events. TakeDamage costs a pip and, on foot, opens an
 * invulnerability window; the last pip moves the game to Continue, and ConfirmDeath or
 * PlayerContinued goes on from there. Much of this state is static, so the fixture resets the
 * tutorial group, the game mode and the event queue around each test. A test that needs several
 * hits on foot has to run out the window or clear it by hand, and set the state back to InGame
 * after a death.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyFixture.h"
#include "engine/CapsuleCollider.h"
#include "foundation/SaveData.h"
#include "run/CheckpointManager.h"
#include "screens/UI_HUD.h"
#include "screens/UI_StatBar.h"
#include "services/UAManager.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

constexpr float kDt = 1.0f / 60;

class PlayerHealthTest : public EnemyTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the lines below already write through player.
        EnemyTest::SetUp();
        GameManager::TutorialGroup(0);
        // The queue is static: a milestone left by an earlier test would show up in Milestones().
        UAManager::queuedEvents.clear();
        player->maxHealthPips = player->currentHealthPips = 3;
        // A window of one second is just outlasted by the 61 frames of 1/60 s (about 1.017 s) that
        // the tests run.
        player->damageInvulnrabilityTime = 1;
        PlayerAt(0);
    }
    void TearDown() override {
        GameManager::TutorialGroup(0);
        // The vehicle test leaves its mode set and relies on this line to put it back.
        GameManager::currentGameMode = GameMode::Standard;
        UAManager::queuedEvents.clear();
        EnemyTest::TearDown();
    }
    // Gives the first parameter of each DeathMilestone event, in queue order. An event without
    // parameters, or with a first one that is not a string, throws and so fails the test.
    std::vector<std::string> Milestones() const {
        std::vector<std::string> out;
        for (const auto& e : UAManager::queuedEvents)
            if (e.name == "DeathMilestone") out.push_back(std::get<std::string>(e.params.at(0)));
        return out;
    }
};

TEST_F(PlayerHealthTest, TwoZombiesStrikingInOneFrameCostOnePipAndTheLastPipOpensTheDeath) {
    Enemy* a = Spawn(EnemyType::Standard, {0, 0, 1});
    Enemy* b = Spawn(EnemyType::Standard, {0.5f, 0, 1});
    player->TakeDamage(a);
    player->TakeDamage(b);   // within the window after the first: ignored entirely
    EXPECT_EQ(player->currentHealthPips, 2);
    EXPECT_TRUE(player->damageInvulnrability);
    // One frame more than the window's 60, so that rounding in the summed steps cannot leave it
    // open.
    Frames(61, kDt);
    EXPECT_FALSE(player->damageInvulnrability);
    player->TakeDamage(b);
    EXPECT_EQ(player->currentHealthPips, 1);
    Frames(61, kDt);
    player->TakeDamage(nullptr);   // a hazard or a boss
    EXPECT_EQ(player->currentHealthPips, 0);
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));
    // The death is counted as the last pip goes, before any ConfirmDeath.
    EXPECT_EQ(CheckpointManager::TimesDiedThisRound(), 1);
    // Nothing further at 0 pips.
    Frames(61, kDt);
    player->TakeDamage(a);
    EXPECT_EQ(player->currentHealthPips, 0);
}

TEST_F(PlayerHealthTest, SomeHitsAreIgnored) {
    struct Case { const char* what; bool god; bool auto_; int group, chapter, level; bool hurts; };
    // The tutorial rows differ in one thing at a time: in group 1 the level index decides (0 and 1
    // shield, 2 does not), while group 0 is hurt even at level 0.
    const Case cases[] = {
        {"god mode", true, false, 0, 1, 3, false},
        {"auto-play", false, true, 0, 1, 3, false},
        {"tutorial group 1, first level", false, false, 1, 0, 0, false},
        {"tutorial group 1, second level", false, false, 1, 0, 1, false},
        {"tutorial group 1, third level", false, false, 1, 0, 2, true},
        {"tutorial group 0, first level", false, false, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->currentHealthPips = 3;
        // Without this a hit would shield the next row: the third-level row opens the window, and
        // the row after it would then read 3 pips instead of 2.
        player->damageInvulnrability = false;
        player->godMode = c.god;
        GameManager::AutoPlaying(c.auto_);
        GameManager::TutorialGroup(c.group);
        chapters->currentChapterIndex = c.chapter;
        chapters->currentSafeHouseIndex = c.level;
        player->TakeDamage(nullptr);
        EXPECT_EQ(player->currentHealthPips, c.hurts ? 2 : 3);
    }
    player->godMode = false;
    // TearDown does not reset this static. The last row happens to leave it false already, but a
    // row added after it might not.
    GameManager::AutoPlaying(false);
}

TEST_F(PlayerHealthTest, InAVehicleTheAttackerDiesAndTheTenthHitOpensTheDeath) {
    GameManager::currentGameMode = GameMode::Vehicle;
    player->maxHealthPips = player->currentHealthPips = 10;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // Each hit needs a new zombie, since the one before is already dying.
        Enemy* z = Spawn(EnemyType::Standard, {0, 0, 1});
        player->TakeDamage(z);   // no window in a vehicle
        EXPECT_EQ(z->currentEnemyState, EnemyState::Dying);
        // Counts down from 9 at i = 0 to 0 at i = 9, the hit that opens the death.
        EXPECT_EQ(player->currentHealthPips, 9 - i);
    }
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));
    // A hazard's hit kills nothing.
    player->currentHealthPips = 2;
    // The tenth hit left the game in Continue, so play is resumed by hand before the next hit.
    GameManager::currentGameState = GameState::InGame;
    player->TakeDamage(nullptr);
    EXPECT_EQ(player->currentHealthPips, 1);
}

TEST_F(PlayerHealthTest, EachConfirmedDeathReportsAtMostOneMilestone) {
    player->playerDeathMilstones = {1, 5, 10};
    SaveData::SetPlayerDeathMilestoneIndex(0);
    // Seven deaths already lie past the thresholds 1 and 5, yet one death moves the index a single
    // step at most. Four deaths therefore report 1, 5 and 10 in turn and take the count from 7 to
    // 11.
    SaveData::SetPlayerDeathCount(7);
    for (int i = 0; i < 4; ++i) {
        player->currentHealthPips = 1;
        // No frames run in this loop, so the window from the previous hit would still be open and
        // swallow this one.
        player->damageInvulnrability = false;
        // Also keeps the assertion below honest: a Continue left from the previous pass would
        // satisfy it without a new death.
        GameManager::currentGameState = GameState::InGame;
        player->TakeDamage(nullptr);
        ASSERT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));
        player->ConfirmDeath();
    }
    EXPECT_EQ(Milestones(), (std::vector<std::string>{"1", "5", "10"}));
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 11);
    // An index equal to the list's size means that no milestone is left to report.
    EXPECT_EQ(SaveData::GetPlayerDeathMilestone(), 3);
}

TEST_F(PlayerHealthTest, ARevivedPlayerHasFullPipsAFreshBarAndTheZombiesNearbyCleared) {
    auto* hud = Add<UI_HUD>("HUD");
    hud->Init();
    player->wsHealthBarPrefab = engine::Template::Load("WorldSpace/WS_HealthBar_Player");
    player->InitHealthbar();
    ASSERT_TRUE(player->currentHealthBar);
    // Kept only to compare addresses after the revival; the object itself goes with the death, so
    // it must not be dereferenced.
    engine::GameObject* firstBar = player->currentHealthBarObject.get();
    // With the player at 0, the three distances mark the edge of the clearing: 10 is still inside,
    // 10.5 is outside, and a zombie behind counts as well as one ahead.
    Enemy* behind = Spawn(EnemyType::Standard, {0, 0, -5});
    Enemy* near = Spawn(EnemyType::Standard, {0, 0, 10});
    Enemy* far = Spawn(EnemyType::Standard, {0, 0, 10.5f});
    player->currentHealthPips = 1;
    player->TakeDamage(nullptr);
    EXPECT_FALSE(player->currentHealthBarObject);   // the bar goes with the death
    GameManager::currentGameState = GameState::InGame;   // as the offer sets it before the continue action
    player->PlayerContinued();
    EXPECT_EQ(player->currentHealthPips, 3);
    EXPECT_EQ(hud->LitPips(), 3);
    ASSERT_TRUE(player->currentHealthBar);
    EXPECT_NE(player->currentHealthBarObject.get(), firstBar);
    // The bar's target is a fraction of the full pips, here 3 / 3 = 1.
    EXPECT_NEAR(player->currentHealthBar->barTargetValue, 1, 1e-6);
    EXPECT_EQ(behind->currentEnemyState, EnemyState::Dying);
    EXPECT_EQ(near->currentEnemyState, EnemyState::Dying);
    EXPECT_NE(far->currentEnemyState, EnemyState::Dying);
}

TEST_F(PlayerHealthTest, AZombieReachingThePlayerStrikesThroughItsContact) {
    // Parented to the player's node so that the contact shape moves with the player.
    engine::GameObject* body = scene().CreateGameObject("Hitbox", player->playerNode.get());
    body->tag = "Player";
    auto* c = body->AddComponent<engine::CapsuleCollider>();
    c->isTrigger = true;
    c->radius = 0.45f;
    c->center = {0, 0.9f, 0};
    // Starts beyond the hitbox's 0.45 radius, so the zombie has to walk in before any contact can
    // begin.
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 1.5f});
    Frames(90, kDt);
    EXPECT_EQ(player->currentHealthPips, 2);   // one strike: the contact begins once
    // The frames above last 1.5 s and the window 1 s, so a window still open here puts the strike
    // after the first half second.
    EXPECT_TRUE(player->damageInvulnrability);
    // On foot the attacker survives its own strike, unlike in a vehicle.
    EXPECT_NE(z->currentEnemyState, EnemyState::Dying);
}

}  // namespace
