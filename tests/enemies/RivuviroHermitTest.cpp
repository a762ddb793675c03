/*
 * Plays two boss fights through the frame loop, then checks rules that hold for bosses in general,
 * such as the reward's time limit and skipping a boss that cannot fight. Each fixture's Fighting
 * places its boss, brings the player near and waits until the intro is over; the tests then step
 * frames until a state is reached. Damage given as a share of health moves a boss from one third
 * of its health to the next, and that change interrupts what it was doing. The projectile pools
 * are static and belong to Boss, not to a single boss object.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "BossFixture.h"
#include "enemies/Boss_Hermit.h"
#include "enemies/Boss_Rivuviro.h"
#include "enemies/EnemyVariantEffect.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "run/GameManager.h"

using namespace game;
using testing_support::BossTest;

namespace {

class RivuviroTest : public BossTest {
protected:
    Boss_Rivuviro* boss = nullptr;
    void SetUp() override {
        BossTest::SetUp();
        player->godMode = true;
    }
    // In its hole, the fight under way.
    void Fighting() {
        boss = MakeBoss<Boss_Rivuviro>("Bosses/Boss_Rivuviro", 120);
        Approach(108);
        Seconds(2);
        // An ASSERT in a helper returns from the helper alone, so after a failure here the calling
        // test still goes on.
        ASSERT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Gameplay);
    }
    void UntilState(Boss_Rivuviro::State s, float seconds = 10) {
        // Returns at once if the state already holds and gives up silently after the time limit,
        // so a caller that depends on the state has to check it.
        for (int i = 0; i < seconds * 60 && boss->state != s; ++i) Frames(1);
    }
};

TEST_F(RivuviroTest, ItChargesAndFiresVenomBallsAtThePlayerFromItsHole) {
    Fighting();
    UntilState(Boss_Rivuviro::State::Stationary_Charging);
    ASSERT_TRUE(boss->chargingVenomBall);
    engine::Ref<EnemyVariantEffect> ball = boss->chargingVenomBall;
    const float small = ball->transform()->localScale().x;
    Seconds(0.6f);
    EXPECT_GT(ball->transform()->localScale().x, small) << "the ball grows while it charges";
    UntilState(Boss_Rivuviro::State::Stationary);
    const float z = ball->transform()->position().z;
    Seconds(0.5f);
    // The player is on the lower side of z, so flying towards it makes z fall, here by more than 3
    // in half a second.
    EXPECT_LT(ball->transform()->position().z, z - 3) << "it flies towards the player";
}

TEST_F(RivuviroTest, ALostThirdWhileChargingDropsTheBallForGoodAndSendsItOnItsEdgeRun) {
    Fighting();
    UntilState(Boss_Rivuviro::State::Stationary_Charging);
    // A Ref turns false once its object is destroyed, which the check further down relies on; a
    // raw pointer would dangle.
    engine::Ref<EnemyVariantEffect> ball = boss->chargingVenomBall;
    const size_t pooled = Boss::projectilePool[0].size();
    boss->TakeExplosiveDamage(0.05, {});
    // 0.05 leaves 0.95 of the health, still in the top third. Another 0.4 leaves 0.55, below two
    // thirds, and that crossing starts the run.
    boss->TakeExplosiveDamage(0.4, {});
    EXPECT_EQ(boss->state, Boss_Rivuviro::State::Emerging);
    // The state changes inside the damage call, but the ball's object is gone only after a frame
    // has run.
    Frames(1);
    EXPECT_FALSE(ball) << "the charging ball is gone";
    EXPECT_EQ(Boss::projectilePool[0].size(), pooled - 1) << "and out of the pool";
    UntilState(Boss_Rivuviro::State::Moving_Along_Left_Edge);
    ASSERT_EQ(boss->state, Boss_Rivuviro::State::Moving_Along_Left_Edge);
    EXPECT_FLOAT_EQ(boss->transform()->position().x, -boss->edgeHorizontalOffset);

    // Out of its hole: part of the damage, and nothing across a third.
    const double before = boss->health;
    boss->TakeExplosiveDamage(0.02, {});
    EXPECT_NEAR(before - boss->health, 0.02 * boss->startingHealth * boss->damageProportionTakenWhileMoving, 1e-6);
    const double now = boss->health;
    // 0.9 would cross a third even after the reduction for moving, and such a hit is dropped
    // whole, not cut down to the border.
    boss->TakeExplosiveDamage(0.9, {});
    EXPECT_DOUBLE_EQ(boss->health, now) << "a hit across a third is ignored";

    UntilState(Boss_Rivuviro::State::Moving_Along_Right_Edge);
    // UntilState stops on the first frame that shows the new state, so this sees the wave counter
    // as it stands on entering the right edge.
    EXPECT_EQ(boss->wavesFiredInCurrentState, 0);
    UntilState(Boss_Rivuviro::State::Stationary, 20);
    EXPECT_EQ(boss->transform()->position(), boss->startPos) << "back in its hole";
}

TEST_F(RivuviroTest, AWholeFightThroughTheFrameLoop) {
    // Set before the fight starts, so the last check can tell that the fight gives the player's
    // speed back.
    player->currentPlayerSpeed = 6;
    Fighting();
    std::set<Boss_Rivuviro::State> seen;
    for (int frames = 0; frames < 60 * 240 && !boss->IsDead(); ++frames) {
        // A thirtieth of the health every sixth frame would kill in about 180 frames. The fight
        // lasts longer because hits during the edge run are reduced or ignored, hence the generous
        // cap on the loop.
        if (frames % 6 == 0) boss->TakeDamage(frames, boss->MaxHealth() / 30, 1, 0, 1, false);
        seen.insert(boss->state);
        Frames(1);
    }
    ASSERT_TRUE(boss->IsDead());
    EXPECT_TRUE(seen.count(Boss_Rivuviro::State::Moving_Along_Right_Edge)) << "it went on its edge run";
    // The reward comes after the cash shower, so the loot is looked at only once that time has
    // passed.
    Seconds(boss->CashShowerDuration() + 2.5f);
    ASSERT_FALSE(loot->currentLootCollection.empty());
    EXPECT_EQ(loot->currentLootCollection.back().rarity, Rarity::Epic);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 6);
}

class HermitTest : public BossTest {
protected:
    Boss_Hermit* boss = nullptr;
    void SetUp() override {
        BossTest::SetUp();
        player->godMode = true;
    }
    void Fighting() {
        boss = MakeBoss<Boss_Hermit>("Bosses/Boss_Hermit", 120);
        Approach(105);
        Seconds(2.5f);
        ASSERT_EQ(boss->state, Boss_Hermit::State::Gameplay);
    }
    // The legs each Firing step uses, for n steps.
    std::vector<Boss_Hermit::Leg> Fired(int n) {
        std::vector<Boss_Hermit::Leg> legs;
        // Starting from the present state means a Firing step already under way is not counted.
        Boss_Hermit::LegState last = boss->legState;
        for (int i = 0; i < 60 * 60 && static_cast<int>(legs.size()) < n; ++i) {
            Frames(1);
            // Firing can last for several frames, so a leg is recorded only on the change into it.
            // If the cap on frames is reached first, the list comes back shorter than n and the
            // caller's comparison fails.
            if (boss->legState == Boss_Hermit::LegState::Firing && last != Boss_Hermit::LegState::Firing)
                legs.push_back(*boss->CurrentLeg());
            last = boss->legState;
        }
        return legs;
    }
};

TEST_F(HermitTest, ItsLegsFireInTheTurnOfTheFullHealthPattern) {
    Fighting();
    using L = Boss_Hermit::Leg;
    // The fourth step is Left again: after Both the pattern starts over.
    EXPECT_EQ(Fired(4), (std::vector<L>{L::Left, L::Right, L::Both, L::Left}));
}

TEST_F(HermitTest, ALostThirdStartsTheNewPatternAtItsFirstEntry) {
    Fighting();
    using L = Boss_Hermit::Leg;
    Fired(2);
    boss->TakeDamage(1, 1, 1, 0, 1, false);
    boss->TakeDamage(1, boss->MaxHealth() * 0.4, 1, 0, 1, false);
    ASSERT_EQ(boss->currentHealthThird, 1);
    // Going on with the old pattern after two steps would give Both, Left, Right. The first two
    // entries are the same either way, so the third is what proves the switch.
    const std::vector<L> next = Fired(3);
    EXPECT_EQ(next, (std::vector<L>{L::Both, L::Left, L::Both})) << "the two-thirds pattern from its start";
}

TEST_F(HermitTest, SpikesFlyStraightAtThePlayerAndAFreezeStopsThemButNotTheLegs) {
    Fighting();
    const int pairs = boss->SpikePairsFired();
    // Just past one interval, so exactly one more pair has been fired.
    Seconds(boss->timeBetweenSpikeShots + 0.1f);
    ASSERT_EQ(boss->SpikePairsFired(), pairs + 1);
    for (const auto& shot : Boss::projectilePool[0]) {
        // The pool also holds shots that are not in flight, and places may be empty. The first
        // active shot is enough, and the loop ends with it.
        if (!shot || !shot->gameObject()->activeSelf()) continue;
        const engine::Vector3 a = shot->transform()->position();
        Frames(6);
        const engine::Vector3 b = shot->transform()->position();
        EXPECT_NEAR(b.x, a.x, 1e-4f) << "along -z whatever its parent's turn";
        EXPECT_LT(b.z, a.z);
        break;
    }
    boss->FreezeGrenadeEffect();
    // Read after the freeze has taken hold, so any later pair would show up as a difference.
    const int frozenAt = boss->SpikePairsFired();
    const float bodyX = boss->body->position().x;
    Seconds(3);
    EXPECT_EQ(boss->SpikePairsFired(), frozenAt);
    EXPECT_FLOAT_EQ(boss->body->position().x, bodyX);
    std::vector<Boss_Hermit::Leg> during = Fired(1);
    EXPECT_EQ(during.size(), 1u) << "the leg cycle goes on while frozen";
}

TEST_F(HermitTest, AWholeFightThroughTheFrameLoop) {
    player->currentPlayerSpeed = 6;
    Fighting();
    const int frames = ShootUntilDead(boss, boss->MaxHealth() / 30);
    ASSERT_TRUE(boss->IsDead()) << frames;
    Seconds(boss->CashShowerDuration() + 2.5f);
    ASSERT_FALSE(loot->currentLootCollection.empty());
    EXPECT_EQ(loot->currentLootCollection.back().rarity, Rarity::Epic);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 6);
}

TEST_F(BossTest, ABossWhoseDeathAnimationNeverEndsStillDropsItsRewardInTime) {
    auto* boss = MakeBoss<Boss_Hermit>("Bosses/Boss_Hermit", 120);
    Boss::CurrentIntroState(Boss::IntroState::Gameplay);
    // With the animator off, no animation event or end can release the reward, which leaves the
    // time limit as the only way to it.
    boss->animator->SetEnabled(false);   // its animation never moves on
    boss->TakeExplosiveDamage(2, {});
    ASSERT_TRUE(boss->IsDead());
    // One second short of the limit nothing may have dropped; the next 1.5 seconds end half a
    // second past it.
    Seconds(Boss::DeathAnimationTimeLimit - 1);
    EXPECT_FALSE(boss->LootDropped());
    Seconds(1.5f);
    EXPECT_TRUE(boss->LootDropped());
}

TEST_F(BossTest, TheUnfinishedBossIsSkippedByTheBossLevel) {
    roster->bossesEnabled = true;
    chapters->currentSafeHouseIndex = chapters->chapters[1].bossIndex;
    chapters->chapters[1].bossPrefab = engine::Template::Load("Bosses/Boss_Nightmare");
    engine::LogCapture log;
    director->SpawnInitialEnemies();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot fight"));
    // A boss that cannot fight turns the level into one without a boss, and no projectile pool is
    // built for it.
    EXPECT_EQ(director->bossSpawnState, EnemySpawnManager::BossSpawnState::NotBossLevel);
    EXPECT_TRUE(Boss::projectilePool.empty());

    chapters->chapters[1].bossPrefab = engine::Template::Load("Bosses/Boss_Tyrant");
    // The same director is asked again, so the earlier refusal must not stick once the template is
    // one that can fight.
    director->SpawnInitialEnemies();
    EXPECT_EQ(director->bossSpawnState, EnemySpawnManager::BossSpawnState::BossNotSpawned);
    EXPECT_EQ(Boss::projectilePool.size(), 1u) << "a boss that fights gets its pools";
}

}  // namespace
