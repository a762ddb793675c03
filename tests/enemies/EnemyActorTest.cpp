/*
 * Puts one zombie at a time into a run and checks how it acts frame by frame: stun, turning,
 * attack, chase, death and its traces. A test sets the player with PlayerAt, takes a zombie from
 * Spawn, lets time pass with Frames or calls a method on the zombie directly, then reads its
 * fields, the animator's recorded calls or a manager's state. Zombies start facing down the lane,
 * so a falling z means walking forwards. The roster, the effect pools and the recorded sounds are
 * shared, which is why tests clear them or compare a count before and after.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EnemyFixture.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "screens/UI_HUD.h"
#include "screens/UI_StatBar.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

// One frame at 60 frames a second, so 90 frames below are 1.5 s.
constexpr float kDt = 1.0f / 60;

class EnemyActorTest : public EnemyTest {
protected:
    // Adds up, over the effect pools, the pool size less the instances still available, which
    // leaves those in play. The pools are static, so compare two readings rather than trust one
    // number.
    int Hazards() const {
        int live = 0;
        for (const auto& pool : EnemyManager::variantEffectPools.pools)
            live += pool.stack.PoolSize - pool.stack.NumAvailable();
        return live;
    }
};

// The stun lasts 24 frames at kDt: after 23 the zombie must not have moved at all, and after 25 it
// must be walking again.
TEST_F(EnemyActorTest, AHitStunsAZombieForFourTenthsOfASecondAndEachHitRestartsIt) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
    z->TakeDamage(1, 0.1, 1, 0, 1, false);
    const float start = z->position.z;
    Frames(23, kDt);   // 0.383 s
    EXPECT_FLOAT_EQ(z->position.z, start);
    // Forgets the calls made up to now, so the count covers just the two frames in which the stun
    // ends and shows that Speed is written once then, not in both frames.
    z->animator->ClearCalls();
    Frames(2, kDt);
    EXPECT_LT(z->position.z, start);
    EXPECT_EQ(z->animator->CountCalls("SetFloat", "Speed"), 1u);
    // This hit comes after the first stun is over, and 20 frames are 0.333 s, so the zombie stands
    // still only if the second hit began a full stun of its own.
    z->TakeDamage(2, 0.1, 1, 0, 1, false);
    const float again = z->position.z;
    Frames(20, kDt);
    EXPECT_FLOAT_EQ(z->position.z, again);
}

// The way a zombie walks follows its rotation as it is now, also when something else turned it between frames
// (the avoidance, a boss's script): a walk along the last frame's facing would keep closing in.
TEST_F(EnemyActorTest, AZombieWalksTheWayItsRotationFacesNow) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
    Frames(5, kDt);
    const float before = z->position.z;
    Frames(1, kDt);
    EXPECT_LT(z->position.z, before - 0.001f);   // walking down the lane
    z->rotation = engine::Quaternion::Euler(0, 90, 0);   // turned across the lane
    const float across = z->position.z;
    Frames(1, kDt);
    // Turned by 90 degrees it walks along x, so z has to hold. The frame before moved it by more
    // than 0.001 in z, a hundred times this tolerance, so a walk along the old facing would show.
    EXPECT_NEAR(z->position.z, across, 1e-5f);
    z->rotation = engine::Quaternion::Euler(0, 180, 0);   // and back towards the player
    Frames(1, kDt);
    EXPECT_LT(z->position.z, across - 0.001f);
}

// A frame's turn towards the player is at most the zombie's turn rate: a zombie off by less faces the player
// after the frame, one off by more is left off by the rest. Cases close to the rate on both sides.
TEST_F(EnemyActorTest, AZombieTurnsTowardsThePlayerByAtMostItsRateInAFrame) {
    const double cases[] = {0.3, 0.9, 0.97, 0.995, 1.005, 1.03, 1.5, 3};   // off by this many frames' turns
    const bool threading = Enemy::useThreading;
    Enemy::useThreading = false;   // as the game runs: the zombie turns itself
    for (const double k : cases) {
        SCOPED_TRACE(k);
        PlayerAt(0);
        roster->distanceSpeed = 0;   // standing: only the turn changes the facing
        Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
        z->targetX = 0;   // and keeps its lane
        // The most the zombie may turn in one frame, in radians, the unit atan2 gives below. The
        // offsets are divided by it, so 1 means one frame's full turn.
        const double rate = static_cast<double>(z->rotationSpeed) * kDt;
        Frames(1, kDt);
        // Measures in the ground plane, as atan2 of the cross and dot products of facing and
        // wanted direction; height is left out. The point aimed at lies one unit ahead of the
        // player's node. A yaw of exactly this angle would bring the result to 0.
        auto offBy = [&] {   // the angle from the facing to the player, positive to the left
            const engine::Vector3 wanted = player->GetNodePositon() + engine::Vector3(0, 0, 1) - z->position;
            const engine::Vector3 facing = z->rotation * engine::Vector3::forward;
            return std::atan2(static_cast<double>(facing.z) * wanted.x - static_cast<double>(facing.x) * wanted.z,
                              static_cast<double>(facing.x) * wanted.x + static_cast<double>(facing.z) * wanted.z);
        };
        z->rotation = engine::Quaternion::LookRotation({0, 0, -1});
        // Yawing by offBy() alone would face the player exactly, and k * rate more overshoots by k
        // turns, so the offset reads -k. With k = 1.5 the zombie starts at -1.5.
        z->rotation = engine::Quaternion::AngleAxis(static_cast<float>(k * rate + offBy()) * engine::Mathf::Rad2Deg,
                                                    engine::Vector3::up) * z->rotation;
        ASSERT_NEAR(offBy() / rate, -k, 1e-4);
        Frames(1, kDt);
        // Below one turn the zombie arrives and must not swing past. Above it one turn is used up:
        // k = 1.5 goes from -1.5 to -0.5, which is 1 - k.
        EXPECT_NEAR(offBy() / rate, k < 1 ? 0 : 1 - k, 1e-3);
        // Takes this case's zombie out before the next case spawns its own.
        z->RemoveEnemy(false, false);
    }
    Enemy::useThreading = threading;
}

TEST_F(EnemyActorTest, AStandardZombieWindsUpOnceNearThePlayerAndSwingsOnceItIsPassed) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 3.6f});
    z->animator->ClearCalls();
    // The trigger is counted over ten frames, so a wind-up begun anew in each frame would fail
    // even though chargingAttack looked right.
    Frames(10, kDt);
    EXPECT_TRUE(z->chargingAttack);
    EXPECT_EQ(z->animator->CountCalls("SetTrigger", "Attack_Charge"), 1u);
    const float variation = z->animator->GetFloat("Attack_Variation");
    EXPECT_GE(variation, 0);
    EXPECT_LE(variation, 5);
    // The zombie started at 3.6 and walks towards lower z, so a player at 6 is surely past it.
    PlayerAt(6);   // the player runs past it
    Frames(3, kDt);
    EXPECT_EQ(z->animator->CountCalls("SetTrigger", "Attack_Hit"), 1u);
    EXPECT_FALSE(z->chargingAttack);
}

TEST_F(EnemyActorTest, IdleZombiesOfTheFirstThreeLevelsNeverChase) {
    struct Case { int chapter, level; bool chases; };
    // Chapter and level are indices from 0: levels 0 to 2 of chapter 0 keep the zombie idle at a
    // distance of 10, while level 3, or level 0 of the next chapter, lets it chase.
    for (Case c : {Case{0, 0, false}, Case{0, 2, false}, Case{0, 3, true}, Case{1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.level));
        chapters->currentChapterIndex = c.chapter;
        chapters->currentSafeHouseIndex = c.level;
        PlayerAt(0);
        Enemy* z = Spawn(EnemyType::Idle, {0, 0, 10});
        Frames(2, kDt);
        EXPECT_EQ(z->currentEnemyState == EnemyState::Chasing, c.chases);
        // Far away it waits, whatever the level.
        Enemy* far = Spawn(EnemyType::Idle, {0, 0, 60});
        Frames(2, kDt);
        EXPECT_EQ(far->currentEnemyState, EnemyState::Idle);
        // Each case spawns two zombies, and both must be gone before the level changes.
        roster->ClearAllEnemies();
    }
}

TEST_F(EnemyActorTest, TheHazardADeathLeavesDependsOnKindElementAndFreezing) {
    roster->PrepareEnemiesForGame();
    PlayerAt(0);
    struct Case { const char* what; EnemyType type; Element element; bool frozen; int hazards; };
    // Neighbouring cases differ in one thing: the runner shares its element with the Standard
    // zombie but leaves nothing, and the frozen tank is the toxic tank again with
    // FreezeGrenadeEffect called first.
    const Case cases[] = {
        {"an icy Standard zombie", EnemyType::Standard, Element::Icy, false, 1},
        {"an icy runner", EnemyType::Speed, Element::Icy, false, 0},
        {"a toxic tank", EnemyType::Tank, Element::Toxic, false, 1},
        {"a frozen toxic tank", EnemyType::Tank, Element::Toxic, true, 0},
        {"a plain zombie", EnemyType::Standard, Element::None, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frames run between the cases, so hazards left by earlier ones can still be in play
        // and only the difference counts.
        const int before = Hazards();
        Enemy* z = Spawn(c.type, {0, 0, 30}, c.element);
        ASSERT_EQ(z->element, c.element);
        if (c.frozen) z->FreezeGrenadeEffect();
        z->TriggerDeath(false);
        EXPECT_EQ(Hazards() - before, c.hazards);
    }
}

TEST_F(EnemyActorTest, AnEliteShowsTheDefeatedAlertWhenKilledAndWhenBlownUp) {
    auto* hud = Add<UI_HUD>("HUD");
    engine::GameObject* alert = scene().CreateGameObject("EliteAlert", hud->transform());
    alert->SetActive(false);
    hud->eliteAlert = alert;
    hud->Init();
    PlayerAt(0);
    Enemy* elite = Spawn(EnemyType::Standard, {0, 0, 30}, std::nullopt, true);
    elite->health = 1e9;   // still healthy: the grenade kills it anyway
    elite->DeathFromGrenade();
    EXPECT_TRUE(alert->activeSelf());
    EXPECT_EQ(elite->currentEnemyState, EnemyState::Dying);
    // Hidden again by hand, so the check below shows that a plain zombie's death does not bring it
    // up.
    alert->SetActive(false);
    Enemy* plain = Spawn(EnemyType::Standard, {0, 0, 30});
    plain->DeathFromGrenade();
    EXPECT_FALSE(alert->activeSelf());
}

TEST_F(EnemyActorTest, AZombieReachingTheDeathBoxBehindThePlayerVanishesWithoutPaying) {
    PlayerAt(20);
    engine::GameObject* box = scene().CreateGameObject("DeathBox");
    box->tag = "DeathBox";
    // With a depth of 2 the box covers z from 4 to 6. The zombie starts at 6.5 and has 1.5 s to
    // walk into it.
    box->transform()->SetPosition({0, 0, 5});
    auto* c = box->AddComponent<engine::BoxCollider>();
    c->isTrigger = true;
    c->size = {20, 4, 2};
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 6.5f});
    z->behindPlayer = true;
    const size_t loots = loot->currentLootCollection.size();
    Frames(90, kDt);
    EXPECT_EQ(z->currentEnemyState, EnemyState::Dying);
    EXPECT_FALSE(z->gameObject()->activeSelf());
    EXPECT_EQ(loot->currentLootCollection.size(), loots);
}

TEST_F(EnemyActorTest, TheHealthBarWaitsHiddenForTheFirstHitAndGoesBackWithTheZombie) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 30});
    ASSERT_TRUE(z->currentHealthBarObject);
    // Kept as a plain pointer because RemoveEnemy empties the zombie's own reference, and the bar
    // has to be looked at after that.
    engine::GameObject* bar = z->currentHealthBarObject.get();
    EXPECT_FALSE(bar->activeSelf());
    z->TakeDamage(1, z->startingHealth / 2, z->startingHealth, 0, 1, false);
    EXPECT_TRUE(bar->activeSelf());
    // The target runs from 0.05 upwards, so half the health gives 0.05 + 0.475 = 0.525.
    EXPECT_NEAR(z->currentHealthBar->barTargetValue, 0.05 + 0.95 * 0.5, 0.05);
    z->RemoveEnemy(false, false);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_FALSE(z->currentHealthBarObject);
}

TEST_F(EnemyActorTest, TheGroundCueSoundsOnceWhenAZombieFirstComesNear) {
    PlayerAt(0);
    engine::AudioCues::Reset();
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 2.2f});
    Frames(30, kDt);
    size_t groans = 0;
    // The comparison adds 1 for a match and 0 otherwise. Half a second of frames would give many
    // matches if the cue sounded in each of them.
    for (const std::string& cue : engine::AudioCues::Played()) groans += cue == z->groundSpawnAudio;
    EXPECT_EQ(groans, 1u);
}

}  // namespace
