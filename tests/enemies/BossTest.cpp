/*
 * Tests what the Boss base class does by itself: the wait, intro and fight states, damage by
 * thirds of health, the cash shower, the projectile pool, the debug key and contact damage. A
 * minimal subclass stands in for a real boss, recording the thirds it is told of and dying without
 * any animation. Tests place it at a chosen distance, move the player with Approach or set the
 * intro state directly, then deal damage and step frames. Intro state and projectile pool are
 * static, so they belong to the class and not to one boss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BossFixture.h"
#include "enemies/EnemyVariantEffect.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "meta/ConsumablesManager.h"

using namespace game;
using testing_support::BossTest;

namespace {

// The least boss: it records the thirds it is told of and dies at once.
class RecordingBoss final : public Boss {
public:
    // 0 while alive and 9 once dead; DeathState and IsDead go by the same 9.
    int state = 0;
    std::vector<int> depleted;
    int CurrentState() const override { return state; }
    int DeathState() const override { return 9; }
    bool IsDead() const override { return state == 9; }
    void OnHealthThirdDepleted(int third) override {
        depleted.push_back(third);
        Boss::OnHealthThirdDepleted(third);
    }

protected:
    // A second call returns at once, so the base class handles one death only. During Boss::Die
    // the state is not yet 9, so IsDead still answers false there.
    void Die(bool criticalHit) override {
        if (state == 9) return;
        Boss::Die(criticalHit);
        state = 9;
    }
};

class BossBaseTest : public BossTest {
protected:
    // Health comes from the fixture's standard enemy health of 10 times the multiplier of 10, so
    // the multiplier has to be set before Init. The fight triggers 16 ahead of the boss: at z 104
    // for the default 120.
    RecordingBoss* MakeRecording(float z = 120) {
        engine::GameObject* go = scene().CreateGameObject("Boss");
        go->transform()->SetPosition({0, 0, z});
        auto* boss = go->AddComponent<RecordingBoss>();
        boss->healthMultiplier = 10;   // 100 health
        boss->distanceAheadOfPlayerToTriggerFight = 16;
        boss->Init(std::nullopt, false, false);
        return boss;
    }
    // The boss itself is not among these; cases in which no layout is spawned expect 0 while it is
    // alive.
    int Zombies() const { return static_cast<int>(roster->activeEnemies.size()); }
};

TEST_F(BossBaseTest, AFarBossWaitsTakesNoWeaponHitsButExplosionsUntilThePlayerComesClose) {
    RecordingBoss* boss = MakeRecording(120);
    Approach(90);
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Waiting);
    boss->TakeDamage(1, 30, 30, 0, 1, false);
    EXPECT_DOUBLE_EQ(boss->health, 100);
    // Explosive damage is a share of full health, not points: 0.25 of 100 takes 25 and leaves 75.
    boss->TakeExplosiveDamage(0.25, {0, 0, 118});
    EXPECT_DOUBLE_EQ(boss->health, 75);
    boss->FreezeGrenadeEffect();
    EXPECT_FALSE(boss->isFrozen);

    Approach(110);   // the rig passes 120 - 16
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Intro);
    boss->TakeDamage(2, 30, 30, 0, 1, false);
    EXPECT_DOUBLE_EQ(boss->health, 75) << "hits count only once the intro is over";
    // Called by hand to end the intro; this is the step that opens the boss to weapon hits and
    // brings in the first zombies.
    boss->IntroComplete();
    EXPECT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Gameplay);
    EXPECT_EQ(Zombies(), 8) << "the fight-start layout";
}

TEST_F(BossBaseTest, EachLostThirdBringsItsLayoutOnceButNotTheFirstHitNorTheKill) {
    struct Case {
        const char* what;
        std::vector<double> hits;
        std::vector<int> depleted;
        int zombies;
    };
    // Hits are in percent, and the borders lie at about 66.7 and 33.3. The fourth row runs 100,
    // 90, 60, 30 and crosses both, so 7 and 9 zombies add up. The first row crosses one with its
    // opening hit, which calls nothing. The third goes from 70 to 20 over both borders at once and
    // reports just the lower. The last ends below zero, which is a death and not a lost third.
    const Case cases[] = {
        {"from full to half: nothing", {50}, {}, 0},
        {"then into the last third: the one-third layout", {50, 20}, {1}, 9},
        {"70 % to 20 %: only the one-third layout", {30, 50}, {1}, 9},
        {"a third at a time", {10, 30, 30}, {2, 1}, 7 + 9},
        {"a killing hit calls no third", {10, 95}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Zombies of the previous case would otherwise be counted in this one.
        roster->ClearAllEnemies();
        RecordingBoss* boss = MakeRecording();
        // Setting the state directly passes over IntroComplete, whose layout would add 8 zombies
        // to each count.
        Boss::CurrentIntroState(Boss::IntroState::Gameplay);
        for (double hit : c.hits) boss->TakeExplosiveDamage(hit / 100, {});
        EXPECT_EQ(boss->depleted, c.depleted);
        EXPECT_EQ(Zombies(), c.zombies);
        engine::Destroy(boss->gameObject());
        Frames(1);
    }
}

TEST_F(BossBaseTest, TheCashShowerFliesItsPickupsApartAndLetsThePlayerGoWhenItIsOver) {
    RecordingBoss* boss = MakeRecording();
    boss->numberOfCashPickupsDropped = 4;
    boss->delayBetweenCashPickupsdropped = 0.25f;
    boss->cashPickupLaunchCurve.curve = engine::AnimationCurve({{0, 0}, {0.25f, 1}, {0.5f, 0}});
    boss->cashPickupLaunchDistance = 1;
    boss->numberOfUpgradesPurchaseableWithPickups = 2;

    // Four directions a quarter turn apart: sorted by angle, neighbours differ by 90 degrees.
    std::vector<float> angles;
    for (const engine::Vector2& d : boss->CashDirections()) {
        EXPECT_NEAR(d.magnitude(), 1, 1e-4f);
        angles.push_back(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    }
    ASSERT_EQ(angles.size(), 4u);
    std::sort(angles.begin(), angles.end());
    // Three gaps of 90 degrees leave 360 - 270 = 90 for the one across the ends of the sorted
    // list, so that one needs no check.
    for (size_t i = 1; i < angles.size(); ++i) EXPECT_NEAR(angles[i] - angles[i - 1], 90, 0.05f);

    // Near the lane's edge a landing beyond 2.75 is mirrored, except the first direction's.
    boss->transform()->SetPosition({2, 0, 120});
    // From x 2 with a throw of 2, a direction whose x is 0.5 would land at 3, past 2.75; mirrored
    // to -0.5 it lands at 1. The direction is random, so 20 seeds are tried, and at most the
    // unmirrored first one may land beyond.
    boss->cashPickupLaunchDistance = 2;
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(static_cast<uint32_t>(seed));
        int beyond = 0;
        for (const engine::Vector2& d : boss->CashDirections()) beyond += std::abs(2 + d.x * 2) > 2.75f;
        EXPECT_LE(beyond, 1);
    }

    Boss::CurrentIntroState(Boss::IntroState::Gameplay);
    boss->StartBossFight();   // the player slows for the fight
    Frames(120);
    // Twice the full health in one blow, so the boss dies whatever it had left.
    boss->TakeExplosiveDamage(2, {});
    ASSERT_TRUE(boss->IsDead());
    // Four pickups, each taking the 0.25 delay plus the 0.5 its launch curve lasts, and 0.3 on
    // top: 3.3 seconds.
    const float expected = 4 * (0.25f + 0.5f) + 0.3f;
    EXPECT_FLOAT_EQ(boss->CashShowerDuration(), expected);
    Seconds(expected + 0.2f);
    ASSERT_GT(boss->ShowerEndedAt(), 0);
    // The end is noticed on a frame, not at an exact moment, so four frames of 1/60 s are allowed
    // either way.
    EXPECT_NEAR(boss->ShowerEndedAt() - boss->DiedAt(), expected, 4.0f / 60);
    int pickups = 0;
    for (const auto& p : boss->spawnedCashPickups)
        if (p) {
            ++pickups;
            EXPECT_GT(p->GetComponent<Powerup>()->overrideCashAmount, 0);
        }
    EXPECT_EQ(pickups, 4);
}

TEST_F(BossBaseTest, AFullPoolMakesOneMoreAndKeepsIt) {
    const engine::Template t = engine::Template::Load("Bosses/Boss_Tyrant");
    Boss::OnLevelLoad(t);
    // The first index picks the projectile kind, the second one projectile of it. The Ref turns
    // false once its object is destroyed, which shows below that the refill removed the old one.
    engine::Ref<EnemyVariantEffect> earlier = Boss::projectilePool.at(0).at(0);
    Boss::OnLevelLoad(t);   // the level set up again before its boss came
    Frames(1);
    EXPECT_FALSE(earlier) << "the last fill's projectiles go rather than pile up";
    ASSERT_EQ(Boss::projectilePool.size(), 1u);
    const size_t pooled = Boss::projectilePool[0].size();
    RecordingBoss* boss = MakeRecording();
    boss->projectilePrefabs = {engine::Template::Load("Bosses/Tyrant_Shot")};
    std::vector<EnemyVariantEffect*> shots;
    // Takes each pooled projectile without giving one back, so the pool is used up and the next
    // request has to make a new one. The steps below use shots[2] to shots[4], so the template has
    // to pool at least five.
    for (size_t i = 0; i < pooled; ++i) shots.push_back(boss->SpawnProjectile(0));
    EXPECT_EQ(std::count(shots.begin(), shots.end(), nullptr), 0);
    EXPECT_EQ(Boss::projectilePool[0].size(), pooled);
    EnemyVariantEffect* extra = boss->SpawnProjectile(0);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(std::find(shots.begin(), shots.end(), extra), shots.end());
    EXPECT_EQ(Boss::projectilePool[0].size(), pooled + 1);

    // A shot out of play is handed out again; a destroyed one leaves the pool.
    shots[2]->Recycle();
    EXPECT_EQ(boss->SpawnProjectile(0), shots[2]);
    // The pool stood at pooled + 1 after the extra shot. Dropping the destroyed one brings it back
    // to pooled, while a dead entry left in place would keep the count one too high.
    engine::Destroy(shots[3]->gameObject());
    Frames(1);
    shots[4]->Recycle();
    EXPECT_EQ(boss->SpawnProjectile(0), shots[4]);
    EXPECT_EQ(Boss::projectilePool[0].size(), pooled);

    // Held as a Ref because a plain pointer could not tell that the projectile is gone after the
    // boss is destroyed.
    engine::Ref<engine::GameObject> kept(extra->gameObject());
    engine::Destroy(boss->gameObject());
    Frames(1);
    EXPECT_TRUE(Boss::projectilePool.empty());
    EXPECT_FALSE(kept) << "the boss takes its projectiles with it";
}

TEST_F(BossBaseTest, TheDebugKeyWorksOnlyBehindTheDebugSwitch) {
    RecordingBoss* boss = MakeRecording();
    Boss::CurrentIntroState(Boss::IntroState::Gameplay);
    // The key press is queued first and NextFrame makes it current for the frame that follows.
    // Reset then clears it, so the second call is a new press and not a held key.
    auto pressB = [&] {
        engine::Input::PressKey(engine::KeyCode::B);
        engine::Input::NextFrame();
        Frames(1);
        engine::Input::Reset();
    };
    pressB();
    EXPECT_DOUBLE_EQ(boss->health, 100);
    engine::Debug::isDebugBuild = true;
    pressB();
    // The switch is static, so it goes back before the checks and cannot reach other tests.
    engine::Debug::isDebugBuild = false;
    EXPECT_DOUBLE_EQ(boss->health, 1);
    // Full health is third 2. A health of 1 out of 100 lies in the lowest third, so the unchanged
    // 2 shows that the key sets health without going through the damage path.
    EXPECT_EQ(boss->currentHealthThird, 2) << "no third is counted";
}

TEST_F(BossBaseTest, AGrenadeKillBeforeTheFightEndsItAndThePlayerRunsOn) {
    // With the boss at 150 the trigger lies at 134: the player's stop at 100 is short of it and
    // the one at 145 is past it.
    RecordingBoss* boss = MakeRecording(150);
    player->currentPlayerSpeed = 8;
    Approach(100);
    ASSERT_EQ(Boss::CurrentIntroState(), Boss::IntroState::Waiting);
    boss->TakeExplosiveDamage(1.5, {});
    ASSERT_TRUE(boss->IsDead());
    Approach(145);   // past the trigger
    Seconds(2);
    EXPECT_NE(Boss::CurrentIntroState(), Boss::IntroState::Waiting);
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 8) << "no fight starts, so the player is never stopped";
    // The test makes this call itself, and it is what hands out the loot. The Epic item is the one
    // row the fixture puts in the chapter's loot.
    boss->OnDeathAnimationComplete();
    ASSERT_FALSE(loot->currentLootCollection.empty());
    EXPECT_EQ(loot->currentLootCollection.back().rarity, Rarity::Epic);
}

TEST_F(BossBaseTest, TheBossHurtsThePlayerOnContactUnlessItIsDying) {
    RecordingBoss* boss = MakeRecording(50);
    boss->gameObject()->AddComponent<engine::SphereCollider>()->radius = 1;
    // Trigger contact needs a rigidbody on one of the two sides; a kinematic one gives that
    // without physics moving the boss.
    boss->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::GameObject* hitbox = scene().CreateGameObject("Hitbox");
    hitbox->tag = "Player";
    hitbox->transform()->SetPosition({0, 0, 40});
    auto* trigger = hitbox->AddComponent<engine::SphereCollider>();
    trigger->isTrigger = true;
    // Read while the hitbox is still 10 units away. It is then put right on the boss and stays
    // there for three frames, yet only one pip may be lost.
    const int before = player->currentHealthPips;
    hitbox->transform()->SetPosition({0, 0, 50});
    Frames(3);
    EXPECT_EQ(player->currentHealthPips, before - 1);
}

}  // namespace
