/*
 * Takes the Tyrant through its fight as a state machine: Telegraphing while it waits or roars,
 * Charging on a diagonal that bounces at the bounds, and Dying. The player's approach sets off the
 * entrance, Frames and Seconds move the clock, and damage calls push the health past the thirds at
 * which the boss roars and speeds up. Tests of the later stages start from Charging(), while those
 * of the entrance and of a single bounce build the boss themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "engine/Animator.h"
#include "enemies/EnemyVariantEffect.h"
#include "engine/AudioCues.h"

using namespace game;
using testing_support::BossTest;

namespace {

class TyrantTest : public BossTest {
protected:
    Boss_Tyrant* tyrant = nullptr;
    void SetUp() override {
        BossTest::SetUp();
        player->godMode = true;
    }
    // A Tyrant whose fight has begun: past its entrance, charging.
    Boss_Tyrant* Charging(const char* path = "Bosses/Boss_Tyrant") {
        // The order counts: the boss must stand at 120 before the player comes within 12 of it,
        // which starts the entrance. The 2 s then outlast that entrance.
        tyrant = MakeBoss<Boss_Tyrant>(path, 120);
        Approach(108);
        Seconds(2);
        return tyrant;
    }
};

TEST_F(TyrantTest, TheFanSpreadsItsShotsEvenlyAroundTheCentre) {
    // An odd count has a shot in the centre and then pairs a full step of 10 apart. An even count
    // has none and starts half a step out, so four shots give -5, 5, -15, 15. The order of the
    // shots is part of the check.
    struct Case {
        int n;
        std::vector<float> offsets;
    };
    const Case cases[] = {{1, {0}}, {2, {-5, 5}}, {3, {0, 10, -10}}, {4, {-5, 5, -15, 15}}, {5, {0, 10, -10, 20, -20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<float> got;
        for (int i = 0; i < c.n; ++i) got.push_back(Boss_Tyrant::FanOffset(i, c.n, 10));
        EXPECT_EQ(got, c.offsets);
    }
}

TEST_F(TyrantTest, ItWaitsFacingThePlayerThenChargesDiagonallyAfterItsEntrance) {
    tyrant = MakeBoss<Boss_Tyrant>("Bosses/Boss_Tyrant", 120);
    Approach(80);
    EXPECT_EQ(tyrant->state, Boss_Tyrant::State::Telegraphing);
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Waiting);
    EXPECT_NEAR(tyrant->transform()->forward().z, -1, 1e-4f);
    Approach(108);
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Intro);
    Seconds(2);
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Gameplay);
    EXPECT_EQ(tyrant->state, Boss_Tyrant::State::Charging);
    // 0.7071 is 1 / sqrt(2), an exact diagonal. The sideways sign may be either, hence the abs,
    // but z has to point at the player.
    EXPECT_NEAR(std::abs(tyrant->direction.x), 0.7071f, 1e-3f);
    EXPECT_NEAR(tyrant->direction.z, -0.7071f, 1e-3f);
    EXPECT_EQ(roster->activeEnemies.size(), 8u) << "the fight-start layout";
}

TEST_F(TyrantTest, ACornerBouncesBothWaysInOneFrameAndTheAlphaFansAtEach) {
    tyrant = MakeBoss<Boss_Tyrant>("Bosses/Boss_Tyrant_Alpha", 120);
    ASSERT_TRUE(tyrant->isAlpha);
    Boss::CurrentIntroState(Boss::IntroState::Gameplay);
    const engine::Vector3 start = tyrant->startPos;
    // Just 0.01 inside two bounds at once and heading out through both, so a single frame crosses
    // the side and the near limit together.
    tyrant->transform()->SetPosition({tyrant->xBounds - 0.01f, 0, start.z - tyrant->zMinFromStartPoint + 0.01f});
    tyrant->state = Boss_Tyrant::State::Charging;
    tyrant->stateStartTime = engine::Time::time;
    tyrant->direction = {0.7071f, 0, -0.7071f};
    // Clears the counts so that the 2 expected below belongs to this frame alone.
    engine::AudioCues::Reset();
    Frames(1);
    EXPECT_LT(tyrant->direction.x, 0);
    EXPECT_GT(tyrant->direction.z, 0);
    EXPECT_EQ(engine::AudioCues::PlayCount("Enemy_Runner_Explo"), 2);
    ASSERT_EQ(Boss::projectilePool.size(), 1u);
    int live = 0;
    // A pool slot can be empty or hold an inactive shot, so only live ones count: one full fan for
    // each of the two bounces.
    for (const auto& shot : Boss::projectilePool[0]) live += shot && shot->gameObject()->activeSelf();
    EXPECT_EQ(live, 2 * tyrant->alphaNumberOfProjectiles);
}

TEST_F(TyrantTest, ALostThirdStopsTheChargeForARoarAndItChargesOnFasterInItsLastDirection) {
    Charging();
    tyrant->TakeDamage(1, 1, 1, 0, 1, false);   // off full health first
    Frames(10);
    ASSERT_EQ(tyrant->state, Boss_Tyrant::State::Charging);
    const engine::Vector3 heading = tyrant->direction;
    const engine::Vector3 at = tyrant->transform()->position();
    // The amount is a share of the full health: 0.4 leaves just under 0.6, which is below two
    // thirds but above one third.
    tyrant->TakeExplosiveDamage(0.4, {});
    EXPECT_EQ(tyrant->state, Boss_Tyrant::State::Telegraphing);
    EXPECT_FLOAT_EQ(tyrant->chargeSpeed, tyrant->twoThirdsHealthChargeSpeed);
    Frames(10);
    EXPECT_EQ(tyrant->transform()->position(), at) << "it stands while it roars";
    Seconds(1.5f);
    EXPECT_EQ(tyrant->state, Boss_Tyrant::State::Charging);
    // Holds only while the boss meets no bound between the end of the roar and this line, as a
    // bounce would turn it.
    EXPECT_EQ(tyrant->direction, heading);
}

TEST_F(TyrantTest, DeathDuringAnAnimationWaitStopsItAndNoChargeFollows) {
    Charging();
    tyrant->TakeDamage(1, 1, 1, 0, 1, false);
    tyrant->TakeExplosiveDamage(0.4, {});   // roaring now
    // Makes sure that the death below really falls inside the wait.
    ASSERT_TRUE(tyrant->AnimationWaitPending());
    tyrant->TakeExplosiveDamage(2, {});
    EXPECT_TRUE(tyrant->IsDead());
    EXPECT_FALSE(tyrant->AnimationWaitPending());
    // Longer than the roar lasts, so a wait left running would have ended by now and set the boss
    // charging.
    Seconds(3);
    EXPECT_EQ(tyrant->state, Boss_Tyrant::State::Dying);
}

TEST_F(TyrantTest, AWholeFightEndsInTheShowerTheDropAndThePlayerRunningOn) {
    player->currentPlayerSpeed = 6;
    Charging();
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 0) << "the player stops for the fight";
    const double max = tyrant->MaxHealth();
    // Each shot takes a fortieth of the health, so both thirds are passed one after the other and
    // the speed ends on the last step.
    const int frames = ShootUntilDead(tyrant, max / 40);
    ASSERT_TRUE(tyrant->IsDead()) << frames;
    EXPECT_EQ(roster->activeEnemies.size() >= 8u, true);
    EXPECT_FLOAT_EQ(tyrant->chargeSpeed, tyrant->oneThirdHealthChargeSpeed);
    Seconds(tyrant->CashShowerDuration() + 0.5f);
    int pickups = 0;
    for (const auto& p : tyrant->spawnedCashPickups) pickups += static_cast<bool>(p);
    EXPECT_EQ(pickups, tyrant->numberOfCashPickupsDropped);
    ASSERT_FALSE(loot->currentLootCollection.empty());
    EXPECT_EQ(loot->currentLootCollection.back().rarity, Rarity::Epic);
    Seconds(2);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 6) << "the player runs on";
}

}  // namespace
