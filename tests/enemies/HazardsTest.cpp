/*
 * Checks the effects that zombies and bosses leave or throw: when they hurt, how long they last,
 * how they return to their pool and how they move. Pooled hazards come from Spawn, are met by
 * moving a separate hitbox with Touch, and are counted with Available. The blob and the spark are
 * tried on bare objects without a pool. The last test only builds a list of templates and watches
 * the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EnemyFixture.h"
#include "enemies/EnemyVariantEffect.h"
#include "enemies/EnemyVariantEffect_Frost.h"
#include "enemies/EnemyVariantEffect_Shock_Bouncing.h"
#include "enemies/EnemyVariantEffect_Toxic_Arc.h"
#include "engine/Log.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class HazardsTest : public EnemyTest {
protected:
    // Carries the Player tag and is moved by Touch alone, so a test decides exactly when contact
    // begins and ends, whatever the player's nodes do.
    engine::GameObject* hitbox = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        hitbox = scene().CreateGameObject("Hitbox");
        hitbox->tag = "Player";
        // Waits at z -50, away from the hazards that the tests place at z 10.
        hitbox->transform()->SetPosition({0, 0.5f, -50});
        auto* c = hitbox->AddComponent<engine::SphereCollider>();
        c->isTrigger = true;
        c->radius = 0.5f;
        // Kinematic, so it goes where Touch puts it and no force pushes it away.
        hitbox->AddComponent<engine::Rigidbody>()->isKinematic = true;
        // Ten pips leave room for several hits, so the tests can count them.
        player->currentHealthPips = player->maxHealthPips = 10;
        // Shorter than a frame of 1/60 s, so a hit is over and done with before the next contact
        // and cannot hide it.
        player->damageInvulnrabilityTime = 0.01f;
    }
    // Hides the fixture's zombie Spawn within this class. A template without a pool gets one with
    // a single instance first; Find is negative when there is none, and asking first keeps a
    // second pool from being added.
    engine::GameObject* Spawn(const std::string& path, const engine::Vector3& at) {
        const engine::Template t = engine::Template::Load(path);
        if (EnemyManager::variantEffectPools.Find(t) < 0) EnemyManager::variantEffectPools.Add(t, 1);
        return roster->SpawnElementEffectInstance(t, at);
    }
    // Returns -1 when the template has no pool, which keeps that apart from 0, a pool with its
    // instances all in use.
    static int Available(const std::string& path) {
        TemplatePools::Pool* pool = EnemyManager::variantEffectPools.At(
            EnemyManager::variantEffectPools.Find(engine::Template::Load(path)));
        return pool ? pool->stack.NumAvailable() : -1;
    }
    // Two frames give physics the time to notice the new place. It serves for leaving a hazard as
    // well as for entering it.
    void Touch(const engine::Vector3& at) {
        hitbox->transform()->SetPosition(at);
        Frames(2);
    }
};

TEST_F(HazardsTest, AHazardHurtsOnEachNewContactStaysAndSwitchesItsColliderOffInTime) {
    engine::GameObject* hazard = Spawn("Hazards/Hazard_Icy_Shard", {0, 0, 10});
    ASSERT_NE(hazard, nullptr);
    auto* shard = hazard->GetComponent<EnemyVariantEffect_Frost>();
    shard->moveSpeed = 0;   // it stays where it is for the test
    shard->duration = 10;
    // Started again after the two fields have changed, so the effect's time runs with the new
    // duration.
    shard->Init(shard->SourcePrefab(), false);
    const int pips = player->currentHealthPips;
    Touch({0, 0.5f, 10});
    EXPECT_EQ(player->currentHealthPips, pips - 1);
    // Half a second is far longer than the 0.01 s of invulnerability, so the player is spared only
    // because no new contact happens.
    Frames(30);
    EXPECT_EQ(player->currentHealthPips, pips - 1) << "staying in it costs nothing more";
    EXPECT_TRUE(hazard->activeSelf()) << "it is not used up by the hit";
    // Moving out first is what makes the next touch a new contact.
    Touch({0, 0.5f, -5});
    Touch({0, 0.5f, 10});
    EXPECT_EQ(player->currentHealthPips, pips - 2) << "a new contact hurts again";

    EXPECT_TRUE(shard->sphereCollider->enabled());
    // About 0.6 s have passed already, so this ends near 4.1 s, after the collider's time but well
    // within the effect's 10 s.
    Seconds(shard->sphereColliderDuration);
    EXPECT_FALSE(shard->sphereCollider->enabled()) << "off 3.5 s after it began";
}

TEST_F(HazardsTest, AnInitAgainRestartsTheLifetimeAndTheEffectGoesBackToItsPool) {
    engine::GameObject* hazard = Spawn("Hazards/Hazard_Toxic", {0, 0, 10});
    // Read after the spawn, so the instance in use is not counted and its return shows as one
    // more.
    const int available = Available("Hazards/Hazard_Toxic");
    auto* effect = hazard->GetComponent<EnemyVariantEffect>();
    ASSERT_FLOAT_EQ(effect->duration, 6);
    Seconds(4);
    effect->Init(effect->SourcePrefab(), false);
    // Now 8 s since the spawn, more than the lifetime of 6, but only 4 s since the second Init.
    // The 2.2 s that follow bring that to 6.2 s and end it.
    Seconds(4);
    EXPECT_TRUE(hazard->activeSelf()) << "the lifetime began again";
    Seconds(2.2f);
    EXPECT_FALSE(hazard->activeSelf());
    EXPECT_EQ(Available("Hazards/Hazard_Toxic"), available + 1) << "back in its pool";
}

TEST_F(HazardsTest, AMovingEffectUsedOnItsOwnGoesBackToItsPoolToo) {
    engine::GameObject* first = Spawn("Hazards/Hazard_Icy_Shard", {0, 0, 10});
    const int available = Available("Hazards/Hazard_Icy_Shard");
    Seconds(3.2f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(Available("Hazards/Hazard_Icy_Shard"), available + 1) << "back in its pool, not left to pile up";
}

TEST_F(HazardsTest, TheDeathBoxAndTheClearingEventTakeEffectsOutOfPlay) {
    engine::GameObject* hazard = Spawn("Hazards/Hazard_Icy", {0, 0, 10});
    engine::GameObject* box = scene().CreateGameObject("DeathBox");
    box->tag = "DeathBox";
    box->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    box->AddComponent<engine::Rigidbody>()->isKinematic = true;
    // The box sits on one shard, a child of the hazard. Only that child goes off, while the event
    // further down takes out the whole hazard.
    box->transform()->SetPosition(hazard->transform()->Find("ShardMid")->position());
    Frames(2);
    EXPECT_FALSE(hazard->transform()->Find("ShardMid")->gameObject()->activeSelf()) << "a child only switches off";
    EXPECT_TRUE(hazard->activeSelf());
    EnemyManager::ClearVariantEffects.Invoke();
    EXPECT_FALSE(hazard->activeSelf());
}

TEST_F(HazardsTest, ToxicBlobsLandAroundTheirOriginAtADriftingAngleWithinTheLane) {
    engine::GameObject* go = scene().CreateGameObject("Blob");
    auto* blob = go->AddComponent<EnemyVariantEffect_Toxic_Arc>();
    blob->radius = 2;
    blob->minRandomRange = 30;
    blob->maxRandomRange = 60;
    // The angle and this flag are static and shared by the blobs. Clearing the flag makes the
    // first call choose a fresh angle, so there is no step to check at i = 0.
    EnemyVariantEffect_Toxic_Arc::hasSetRandomAngle = false;
    float last = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 end = blob->ChooseLandingPoint();
        EXPECT_LE(std::abs(end.x), 2.75f);
        if (i > 0) {
            // The angle is kept in radians, while the range of 30 to 60 is in degrees.
            const float step = (EnemyVariantEffect_Toxic_Arc::randomAngle - last) * engine::Mathf::Rad2Deg;
            EXPECT_GE(step, 30 - 1e-3f);
            EXPECT_LE(step, 60 + 1e-3f);
        }
        last = EnemyVariantEffect_Toxic_Arc::randomAngle;
    }
    // Only 0.25 from the lane's edge, with a radius of 2. Twenty steps of 30 to 60 degrees go
    // round more than once, so some landing point falls outside and is clamped.
    go->transform()->SetPosition({2.5f, 0, 0});
    bool clamped = false;
    for (int i = 0; i < 20; ++i) clamped |= blob->ChooseLandingPoint().x == 2.75f;
    EXPECT_TRUE(clamped);
}

TEST_F(HazardsTest, ABouncingSparkZigZagsBetweenTheLaneEdgesWhileClosingIn) {
    engine::GameObject* go = scene().CreateGameObject("Spark");
    go->transform()->SetPosition({0, 0, 50});
    auto* spark = go->AddComponent<EnemyVariantEffect_Shock_Bouncing>();
    float lo = 0, hi = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        lo = std::min(lo, go->transform()->position().x);
        hi = std::max(hi, go->transform()->position().x);
        // The spark may overshoot the edge by one frame's sideways step, 5 / 60, before it turns
        // back. The checks after the loop ask that it really crosses both edges.
        ASSERT_LE(std::abs(go->transform()->position().x), 2.75f + 5.0f / 60);
    }
    EXPECT_GT(hi, 2.75f);
    EXPECT_LT(lo, -2.75f);
    // 240 frames are 4 s, and at 10 units a second the spark comes from z 50 to z 10.
    EXPECT_NEAR(go->transform()->position().z, 50 - 10 * 4, 0.2f);
    (void)spark;
}

TEST_F(HazardsTest, EveryShippedKindHazardAndBossTemplateBuildsWithoutAnError) {
    // Capturing starts before the first template loads, so errors from loading and from building
    // both end up in the log.
    engine::LogCapture log;
    const char* paths[] = {"Enemies/Zombie_Speed", "Enemies/Zombie_Speed_Icy", "Enemies/Zombie_Speed_Shock",
                           "Enemies/Zombie_Speed_Toxic", "Enemies/Zombie_Shielder", "Enemies/Zombie_Shielder_Icy",
                           "Enemies/Zombie_Shielder_Shock", "Enemies/Zombie_Shielder_Toxic", "Enemies/Zombie_Stalker",
                           "Enemies/Zombie_Stalker_Icy", "Enemies/Zombie_Stalker_Shock", "Enemies/Zombie_Stalker_Toxic",
                           "Enemies/Zombie_Standard", "Hazards/Hazard_Icy", "Hazards/Hazard_Shock",
                           "Hazards/Hazard_Toxic", "Hazards/Hazard_Icy_Shard", "Hazards/Hazard_Toxic_Seeker",
                           "Bosses/Boss_Tyrant", "Bosses/Boss_Tyrant_Alpha", "Bosses/Tyrant_Shot", "Props/CashPickup"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_NE(engine::Instantiate(engine::Template::Load(path)), nullptr);
    }
    // A template can give an object and still log an error, so a result that is not null is not
    // enough.
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;
}

}  // namespace
