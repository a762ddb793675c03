/*
 * Drives the spawn director by writing its public fields and calling single steps such as
 * SpawnEnemy, UpdateTimers or CheckSpawnerPosition, then reads the outcome from the roster. Time
 * is the global engine::Time, which the tests set by hand or advance with Frames, so cooldowns and
 * phases move only when a test moves them. SetUp gives the director its own copy of the tuning,
 * and FlatCurves then fixes the type weights so that a random draw has a known result. Spawners
 * rest after use, so tests free them before a spawn they want to judge.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

#include "EnemyFixture.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/SphereCollider.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

constexpr float kDt = 1.0f / 60;

class SpawnDirectorTest : public EnemyTest {
protected:
    // The same object that currentEnemySpawnData points to, so an edit made here is what the
    // director reads next.
    std::shared_ptr<EnemySpawnScriptable> tuning;

    void SetUp() override {
        EnemyTest::SetUp();
        PlayerAt(0);
        director->SpawnInitialEnemies();
        // A copy, so that edits to its fields do not reach the asset the director was pointing to.
        // currentEnemySpawnData must be non-null by this point.
        tuning = std::make_shared<EnemySpawnScriptable>(*director->currentEnemySpawnData);
        director->currentEnemySpawnData = tuning;
    }
    // Every type at a flat weight.
    void FlatCurves(float standard, float tank, float runner, float critter) {
        // Two equal keys at 0 and 1 give the same weight at any progress between them, so progress
        // plays no part in the draw.
        auto flat = [](float v) { return engine::AnimationCurve{{0, v}, {1, v}}; };
        tuning->enemySpawnData.standardChanceCurve = flat(standard);
        tuning->enemySpawnData.tankChanceCurve = flat(tank);
        tuning->enemySpawnData.runnerChanceCurve = flat(runner);
        tuning->enemySpawnData.critterChanceCurve = flat(critter);
        // With no keys the variant roll has no curve to succeed on, so a Standard draw stays a
        // plain one.
        tuning->enemySpawnData.standardVariantChanceCurve = {};
    }
    // Each spawner free again, as after a few rebuilds of the set.
    void FreeSpawners() {
        for (EnemySpawner* s : spawners) {
            // Reset together, as a test may ask for several spawns with no frame in between.
            s->currentSpawnCooldown = 0;
            s->availableThisFrame = true;
        }
    }
    // Counts enemies placed by a test through Spawn as well, so the expected totals include them.
    int Active() const { return static_cast<int>(roster->activeEnemies.size()); }
};

TEST_F(SpawnDirectorTest, SpawnPhasesAlternateWithBreaksOnScaledTime) {
    // Equal minimum and maximum leave no room for a random length: 2 s of spawning, then 1 s of
    // break.
    tuning->minimumTimeForBreak = tuning->maximumTimeForBreak = 2;
    tuning->minimumBreakLength = tuning->maximumBreakLength = 1;
    director->UpdateSpawnTimers();
    EXPECT_FALSE(director->inSpawnCooldown);
    // Steps the timers until the state flips and returns how many frames that took. The limit of
    // 1000 turns a timer that never flips into a failed expectation instead of a hang.
    auto framesWhile = [&](bool inBreak) {
        int frames = 0;
        while (director->inSpawnCooldown == inBreak && frames < 1000) {
            engine::Time::deltaTime = kDt;
            director->UpdateTimers();
            ++frames;
        }
        return frames;
    };
    // 2 s at 1/60 s a frame is 120 frames; the tolerance of one absorbs the rounding of summed
    // floats.
    EXPECT_NEAR(framesWhile(false), 120, 1);   // a phase of 2 s
    // The countdown is set anew on the frame of the switch: no leftover part of that frame is
    // carried into the break.
    EXPECT_FLOAT_EQ(director->timeUntilSpawnCooldown, -1);
    // No timed spawn comes during the break.
    FreeSpawners();
    const int before = Active();
    // The spawners were just freed, so a resting one cannot be what holds this spawn back.
    director->SpawnEnemy();
    EXPECT_EQ(Active(), before);
    EXPECT_NEAR(framesWhile(true), 60, 1);   // a break of 1 s
    EXPECT_FLOAT_EQ(director->timeUntilSpawnCooldown, 2);   // the next phase starts whole
    // Time scale 0 stops them: the scaled frame time is 0.
    for (int i = 0; i < 600; ++i) {
        // At full speed these 600 frames would be 10 s, five times the phase, and the state would
        // have flipped.
        engine::Time::deltaTime = 0;
        director->UpdateTimers();
    }
    EXPECT_FALSE(director->inSpawnCooldown);
}

TEST_F(SpawnDirectorTest, NoTimedSpawnAtTheCapAndACritterGroupNeverTakesTheCountAboveIt) {
    FlatCurves(0, 0, 0, 100);
    // This cap is the one that binds, as the critter and special caps of 10 stay out of reach. One
    // Standard zombie leaves 3 - 1 = 2 places, exactly the minimum group size, so a group may
    // still come.
    tuning->maximumOnScreenEnemies = 3;
    tuning->minimumCritterGroupSizea = 2;
    tuning->maximumCrittersOnScreen = 10;
    tuning->maximumOnScreenSpecialEnemies = 10;
    // Minus infinity lies before any clock value, so no type starts out cooling down.
    director->nextEnemySpawnLookup.fill(-std::numeric_limits<float>::infinity());
    engine::Time::time = 100;
    Spawn(EnemyType::Standard, {0, 0, 60});
    FreeSpawners();
    director->SpawnEnemy();
    // Two free places: a group of at most two critters.
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(roster->OnScreen(EnemyType::Critter), 2);
    // Freed again so that the cap, and not a resting spawner, is what stops the second call.
    FreeSpawners();
    director->SpawnEnemy();
    EXPECT_EQ(Active(), 3);
}

TEST_F(SpawnDirectorTest, TooFewFreePlacesForACritterGroupGiveAnotherTypeAtTheSameSpawnerWithoutACooldown) {
    // The chance of a Standard on the first draw is about 1 in 100,000, small enough to leave the
    // random draw as it is.
    FlatCurves(0.001f, 0, 0, 100);   // a Critter is drawn first, the Standard zombie only on the second draw
    // With one zombie placed, 2 - 1 = 1 place is free. That is below the group minimum of 2, so
    // the critter draw cannot be used and a second draw has to fill the place.
    tuning->maximumOnScreenEnemies = 2;
    tuning->minimumCritterGroupSizea = 2;
    // The last check expects this same value: it survives only if neither the abandoned draw nor
    // its replacement writes a next spawn time.
    director->nextEnemySpawnLookup.fill(-std::numeric_limits<float>::infinity());
    engine::Time::time = 100;
    Spawn(EnemyType::Standard, {0, 0, 60});
    FreeSpawners();
    director->SpawnEnemy();
    ASSERT_EQ(Active(), 2);
    // The zombie placed by the test is a Standard too, so the type is read from the newest entry,
    // at the back.
    EXPECT_EQ(roster->activeEnemies.back()->type, EnemyType::Standard);
    EXPECT_EQ(roster->OnScreen(EnemyType::Critter), 0);
    // No cooldown for either type.
    for (EnemyType t : {EnemyType::Critter, EnemyType::Standard})
        EXPECT_EQ(director->nextEnemySpawnLookup[static_cast<size_t>(t)], -std::numeric_limits<float>::infinity());
}

TEST_F(SpawnDirectorTest, ATypeAtItsCapOrCoolingDownHasNoWeightWhileStandardHasNeither) {
    FlatCurves(60, 20, 20, 0);
    tuning->maximumTanksOnScreen = 1;
    tuning->runnerCooldownTime = 3;
    director->nextEnemySpawnLookup.fill(-std::numeric_limits<float>::infinity());
    engine::Time::time = 50;
    Spawn(EnemyType::Tank, {0, 0, 60});
    // Speed is the type the runner settings apply to. At time 50 a cooldown of 3 puts its next
    // spawn at 53, the limit tested further down.
    director->SetNextSpawnTime(EnemyType::Speed);
    director->SetCurrentEnemyWeightings();
    // The lookup turns a type into its slot in the weighted set, and a negative slot means the
    // type is not in it. Returning -1 keeps that apart from 0, which means present but blocked.
    auto weight = [&](EnemyType t) {
        const int i = director->currentEnemyTypeSetIndexLookup[static_cast<size_t>(t)];
        return i < 0 ? -1.0f : director->currentEnemyTypeSet.weightings[static_cast<size_t>(i)];
    };
    EXPECT_FLOAT_EQ(weight(EnemyType::Tank), 0);
    EXPECT_FLOAT_EQ(weight(EnemyType::Speed), 0);
    // Standard was given 60 and reads 100: the 20 + 20 of the two blocked types is not lost, and
    // the weights still add up to 100.
    EXPECT_FLOAT_EQ(weight(EnemyType::Standard), 100);
    EXPECT_FLOAT_EQ(weight(EnemyType::Idle), -1);   // never in the timed set
    // Having no cap is expressed as the largest int, so a count can be compared with it like with
    // any other cap.
    EXPECT_EQ(director->GetMaxOnScreen(EnemyType::Standard), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(director->GetCooldownTime(EnemyType::Standard), 0);
    // The cooldown is over strictly after its time.
    engine::Time::time = 53;
    EXPECT_FALSE(director->IsCooldownOver(EnemyType::Speed));
    engine::Time::time = 53.01f;
    EXPECT_TRUE(director->IsCooldownOver(EnemyType::Speed));
    // Special types share one cap.
    tuning->maximumOnScreenSpecialEnemies = 1;
    director->SetCurrentEnemyWeightings();
    // The cooldown of Speed has run out by 53.01, so this zero comes from the Tank, which alone
    // fills the shared cap of 1.
    EXPECT_FLOAT_EQ(weight(EnemyType::Speed), 0);
}

TEST_F(SpawnDirectorTest, WhenEveryWeightIsZeroNothingSpawns) {
    FlatCurves(0, 0, 0, 0);
    // Repeated because the draw is random: one call without a spawn would say little.
    for (int i = 0; i < 20; ++i) {
        FreeSpawners();
        director->SpawnEnemy();
    }
    EXPECT_EQ(Active(), 0);
    // Only capped types left with weight: still nothing, not the first type of the set.
    FlatCurves(0, 100, 0, 0);
    // The test sets no tank cap here, so this one Tank has to be enough to reach the fixture's.
    Spawn(EnemyType::Tank, {0, 0, 60});
    for (int i = 0; i < 20; ++i) {
        FreeSpawners();
        director->SpawnEnemy();
    }
    EXPECT_EQ(Active(), 1);
}

TEST_F(SpawnDirectorTest, AOneSpawnerRigUsesItsOnlySpawnerAndASpawnerRestsForThreeQueries) {
    for (size_t i = 1; i < spawners.size(); ++i) spawners[i]->gameObject()->SetActive(false);
    // The director's first spawner must be the same object as spawners[0], or the position check
    // below compares the wrong one.
    director->allSpawners.resize(1);
    FlatCurves(100, 0, 0, 0);
    FreeSpawners();
    director->SpawnEnemy();
    ASSERT_EQ(Active(), 1);
    EXPECT_NEAR(roster->activeEnemies[0]->transform()->position().z, spawners[0]->transform()->position().z, 1e-4);
    std::vector<bool> answers;
    // The spawn above started the rest. Asking is not a read-only act: each call uses up one step
    // of the rest, so three answers are false and the fourth is true, with no frame run.
    for (int i = 0; i < 5; ++i) answers.push_back(spawners[0]->IsAvailable());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, true}));
    // Something standing on it makes it unavailable.
    engine::GameObject* blocker = scene().CreateGameObject("Prop");
    blocker->layer = 16;
    blocker->transform()->SetPosition(spawners[0]->transform()->position());
    blocker->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    // No frame runs before the query, so the blocker's new position is passed to the physics side
    // by hand.
    engine::Physics::SyncTransforms();
    // The rest is over, as the last two answers were true, so the refusal comes from the sphere.
    EXPECT_FALSE(spawners[0]->IsAvailable());
}

TEST_F(SpawnDirectorTest, NoTimedSpawnAtOrBeyondTheHouseEntry) {
    FlatCurves(100, 0, 0, 0);
    PlayerAt(175);   // the rig 30 ahead: past the house entry at 200
    // Places the rig at 175 + 30 = 205 at once, as no frame runs to make it follow.
    director->GetComponent<FollowPlayer>()->SetPosition();
    FreeSpawners();
    director->SpawnEnemy();
    EXPECT_EQ(Active(), 0);
}

TEST_F(SpawnDirectorTest, TheRateFollowsTheDensityAndIsTrebledInAVehicle) {
    tuning->minimumEnemiesPerSecond = 1;
    tuning->maximumEnemiesPerSecond = 3;
    tuning->enemySpawnData.densityCurve = engine::AnimationCurve{{0, 0}, {1, 1}};
    // The tested field holds seconds between spawns, the inverse of the rate minimum + (maximum -
    // minimum) * density. At progress 0.5 the rate is 1 + 2 * 0.5 = 2, so the period is 0.5 s. In
    // a vehicle at progress 1 it is 3 * 3 = 9, so 1/9 s.
    struct Case { GameMode mode; float progress; float period; };
    for (Case c : {Case{GameMode::Standard, 0, 1}, Case{GameMode::Standard, 0.5f, 0.5f},
                   Case{GameMode::Vehicle, 0, 1.0f / 3}, Case{GameMode::Vehicle, 1, 1.0f / 9}}) {
        SCOPED_TRACE(c.progress);
        GameManager::currentGameMode = c.mode;
        director->currentHavlokProgress = c.progress;
        director->AdjustCurrentZombieFrequency();
        EXPECT_NEAR(director->currentEnemySpawnFrequency, c.period, 1e-5);
    }
    tuning->minimumEnemiesPerSecond = tuning->maximumEnemiesPerSecond = 0;
    // Still in vehicle mode, but three times 0 is 0. A zero rate must give an endless wait, as a
    // period of 0 would mean the opposite.
    director->AdjustCurrentZombieFrequency();
    EXPECT_TRUE(std::isinf(director->currentEnemySpawnFrequency));
}

TEST_F(SpawnDirectorTest, TheStandardVariantRollNeedsACurveAndRestsBetweenVariants) {
    tuning->standardEnemyVariantCooldown = 2;
    tuning->enemySpawnData.standardVariantChanceCurve = engine::AnimationCurve{{0, 1}};
    engine::Time::time = 10;
    EXPECT_FALSE(director->RollForStandardVariant());   // one key is no curve
    tuning->enemySpawnData.standardVariantChanceCurve = engine::AnimationCurve{{0, 1}, {1, 1}};
    // The curve is 1 throughout, so only the rest can refuse. This success at time 10 starts it,
    // the next roll at the same time fails, and 12.5 lies past 10 + 2.
    EXPECT_TRUE(director->RollForStandardVariant());
    EXPECT_FALSE(director->RollForStandardVariant());
    engine::Time::time = 12.5f;
    EXPECT_TRUE(director->RollForStandardVariant());
}

TEST_F(SpawnDirectorTest, TheFirstLevelsTimedSpawnsAreIdleZombiesAtTheSideSpawners) {
    engine::GameObject* side = scene().CreateGameObject("Side", director->transform());
    side->transform()->SetLocalPosition({5, 0, 0});
    director->ftueSideSpawners = {side->AddComponent<EnemySpawner>()};
    chapters->currentChapterIndex = 0;
    chapters->currentSafeHouseIndex = 0;
    // The curves ask for Standard alone, so getting an Idle zombie shows that the first level does
    // not go by the weighted draw.
    FlatCurves(100, 0, 0, 0);
    // Reset directly, as the test does not add this spawner to the list that FreeSpawners walks.
    director->ftueSideSpawners[0]->currentSpawnCooldown = 0;
    director->SpawnEnemy();
    ASSERT_EQ(Active(), 1);
    EXPECT_EQ(roster->activeEnemies[0]->type, EnemyType::Idle);
    EXPECT_EQ(roster->activeEnemies[0]->currentEnemyState, EnemyState::Idle);
    EXPECT_NEAR(roster->activeEnemies[0]->position.x, 5, 1e-4);
    // The counter is static and shared by all spawners, so a value of 1 relies on its being back
    // at 0 when the test starts.
    EXPECT_EQ(EnemySpawner::spawnCounter, 1);
}

TEST_F(SpawnDirectorTest, OnceTheBossIsOutNoTimedSpawnComes) {
    director->bossSpawnState = EnemySpawnManager::BossSpawnState::BossSpawned;
    FlatCurves(100, 0, 0, 0);
    // A spawn would be due almost at once, and the 120 frames cover 2 s, so the boss state is what
    // keeps the count at 0.
    director->timeUntilNextEnemy = 0.01f;
    FreeSpawners();
    Frames(120, kDt);
    EXPECT_EQ(Active(), 0);
}

TEST_F(SpawnDirectorTest, ThreeWavesOfIdleZombiesStandBeforeTheHouseAndTheLastStopsTheRig) {
    std::vector<EnemySpawner*> eor;
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* s = scene().CreateGameObject("EOR", director->transform());
        s->transform()->SetLocalPosition({-2.0f + i, 0, 2});
        eor.push_back(s->AddComponent<EnemySpawner>());
        director->eorIdleSpawners.push_back(eor.back());
    }
    // Half of the five spawners is 2.5, and each wave comes out as 2 zombies.
    director->idleDensityEOR = 0.5f;
    // Puts the rig at rigZ, with the player 30 behind it, runs one check and returns how many
    // zombies it added. A wave comes once, so the calls have to go forward along the road.
    auto waveAt = [&](float rigZ) {
        for (EnemySpawner* s : eor) s->currentSpawnCooldown = 0;
        PlayerAt(rigZ - 30);
        director->GetComponent<FollowPlayer>()->SetPosition();
        const int before = Active();
        director->CheckSpawnerPosition();
        return Active() - before;
    };
    // The waves are due 10 before, 5 before and at the end, which is 200. 185 is short of the
    // first limit, and 192 lies between the first two, so it adds nothing.
    EXPECT_EQ(waveAt(185), 0);
    EXPECT_EQ(waveAt(191), 2);   // 10 before the end
    EXPECT_EQ(waveAt(192), 0);
    EXPECT_EQ(waveAt(196), 2);   // 5 before
    EXPECT_EQ(waveAt(201), 2);   // at the end: the rig stops following
    EXPECT_FALSE(director->GetComponent<FollowPlayer>()->enabled());
    EXPECT_EQ(waveAt(205), 0);
    std::set<float> xs;
    for (const auto& z : roster->activeEnemies) {
        EXPECT_EQ(z->type, EnemyType::Idle);
        xs.insert(z->position.x);
    }
    // At least two different places, so the waves do not all stand on one spot.
    EXPECT_GE(xs.size(), 2u);
    // No waves on the first chapter's sixth level.
    roster->ClearAllEnemies();
    chapters->currentChapterIndex = 0;
    chapters->currentSafeHouseIndex = 5;
    // Starts the level again. The waves above are spent, so without a new start a 0 at 191 would
    // prove nothing.
    director->SpawnInitialEnemies();
    EXPECT_EQ(waveAt(191), 0);
}

TEST_F(SpawnDirectorTest, TheTutorialSpawnsFillTheRigUpToTheCap) {
    tuning->maximumOnScreenEnemies = 3;
    director->SpawnAllFtueEnemys();
    EXPECT_EQ(Active(), 3);
    EXPECT_EQ(EnemySpawnManager::FtueEnemies().size(), 3u);
    engine::LogCapture log;
    // There is no spawner with this index: the call logs the fact and adds nobody, as the count of
    // 4 after the next call confirms.
    director->SpawnFtueEnemy(EnemyType::Tank, true, 9, false);
    EXPECT_TRUE(log.Contains("No spawner 9"));
    // A single tutorial spawn is not held to the cap: three are out, the maximum is 3, and this
    // makes the fourth.
    director->SpawnFtueEnemy(EnemyType::Tank, true, 1, false);
    ASSERT_EQ(EnemySpawnManager::FtueEnemies().size(), 4u);
    Enemy* tank = EnemySpawnManager::FtueEnemies().back().get();
    EXPECT_TRUE(tank->Invulnerable());
    EXPECT_TRUE(tank->SlowOnPlayerApproach());
}

}  // namespace
