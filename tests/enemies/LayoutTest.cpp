/*
 * Checks how premade layouts turn into zombies: where a placement lands, which layouts a level may
 * draw, how they alternate with timed spawning, and how a forced set is played through. The
 * layouts are mostly built in memory, and the last test loads shipped ones. The director rides a
 * rig 30 units ahead of the player, and its spawn check depends on the rig's z. Tests therefore
 * move the player, call SetPosition on the rig's FollowPlayer and only then ask for the check, all
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/Okit.h"
#include "enemies/OkitSet.h"
#include "engine/Log.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class LayoutTest : public EnemyTest {
protected:
    // Shared pointers let a test compare candidates by identity: the director's list must hold the
    // very layout that was put in.
    static std::shared_ptr<Okit> Layout(float length, KitDifficulty d, std::vector<ZombiePlacement> enemies,
                                        const char* name = "Okits/Test") {
        auto okit = std::make_shared<Okit>();
        okit->length = length;
        okit->difficulty = d;
        okit->enemies = std::move(enemies);
        okit->name = name;
        return okit;
    }
    static ZombiePlacement P(int index, EnemyType type = EnemyType::Standard, Element e = Element::None, bool fwd = true) {
        // The cast is needed because narrowing an int inside braces does not compile.
        return {static_cast<int16_t>(index), type, e, fwd};
    }
};

TEST_F(LayoutTest, PlacementsSitOnAnElevenColumnGridHalfAUnitApartFacingBack) {
    PlayerAt(0);
    director->SpawnKit(*Layout(30, KitDifficulty::Easy, {P(0), P(10), P(11), P(25, EnemyType::Idle)}), 4, true);
    ASSERT_EQ(roster->activeEnemies.size(), 4u);
    // The second argument of SpawnKit is an offset from the director, so row 0 lies 4 units beyond
    // it.
    const float start = director->transform()->position().z + 4;
    struct Case { float x, z; };
    // The column is index % 11 and the row index / 11, with x = -2.75 + 0.5 * column and z = 0.5 *
    // row. Index 25 is row 2, column 3, which gives x = -1.25 and z = 1.
    const Case want[] = {{-2.75f, 0}, {2.25f, 0}, {-2.75f, 0.5f}, {-1.25f, 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Enemy* z = roster->activeEnemies[i];
        EXPECT_NEAR(z->position.x, want[i].x, 1e-5);
        EXPECT_NEAR(z->position.z, start + want[i].z, 1e-4);
    }
    EXPECT_TRUE(roster->activeEnemies[0]->movesForwards);
    EXPECT_EQ(roster->activeEnemies[3]->currentEnemyState, EnemyState::Idle);
    EXPECT_EQ(roster->activeEnemies[0]->currentEnemyState, EnemyState::Chasing);
    EXPECT_LT((roster->activeEnemies[0]->rotation * engine::Vector3::forward).z, -0.99f);
}

TEST_F(LayoutTest, AZombieMovingForwardsKeepsItsLaneUntilThePlayerIsNear) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {-1.5f, 0, 20}, Element::None, false, true);
    // The cap of 1200 frames makes a zombie that never arrives fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 60 * 20 && z->CurrentDistanceFromPlayer() >= 5; ++i) {
        Frames(1);
        // The distance is read again after the frame, since the very step that brings the zombie
        // within 5 may already turn it out of its lane.
        if (z->CurrentDistanceFromPlayer() >= 5) {
            EXPECT_FLOAT_EQ(z->position.x, -1.5f);
        }
    }
    EXPECT_FALSE(z->movesForwards);
    // Once near the player it has a target of its own across the lane; from -1.5 that may lie to
    // either side.
    EXPECT_GE(z->targetX, -4);
    EXPECT_LE(z->targetX, 0);
    const float x = z->position.x;
    Frames(60);
    // The sideways drift is 0.15 over these 60 frames, or less when the target is nearer: with a
    // target 0.1 away the zombie stops after 0.1.
    EXPECT_NEAR(std::fabs(z->position.x - x), std::min(0.15f, std::fabs(z->targetX - x)), 0.02f);
}

TEST_F(LayoutTest, TheLevelsCandidatesAreThoseOfItsDifficultyWhosePlacementsAreAllowedNow) {
    director->kitsEnabled = true;
    const auto easy = Layout(20, KitDifficulty::Easy, {P(1)}, "Okits/Easy");
    const auto hard = Layout(20, KitDifficulty::Hard, {P(1)}, "Okits/Hard");
    const auto runners = Layout(20, KitDifficulty::Medium, {P(1, EnemyType::Speed)}, "Okits/Runners");
    const auto stalkers = Layout(20, KitDifficulty::Medium, {P(1, EnemyType::Stalker)}, "Okits/Stalkers");
    const auto toxic = Layout(20, KitDifficulty::Medium, {P(1, EnemyType::Standard, Element::Toxic)}, "Okits/Toxic");
    const auto broken = Layout(20, KitDifficulty::Medium, {P(1, EnemyType::Critter, Element::Icy)}, "Okits/Broken");
    // The sorted list the director keeps; Medium is the level's difficulty.
    director->sortedKits = {easy, runners, stalkers, toxic, broken, hard};
    // Index 3 is the level in force until currentSafeHouseIndex is changed below.
    director->kitDifficultiesPerLevel[3] = KitDifficulty::Medium;
    for (auto& d : roster->allEnemyData)
        for (auto& v : d.enemyVariants)
            if (v.element == Element::Toxic) v.unlockLevelNum = 6;   // from level index 5
    // The lookup is rebuilt after the edit, so that it agrees with the new unlock levels.
    roster->PopulateEnemyDictionary();
    engine::LogCapture log;
    director->UpdateCurrentLevelPossibleOkits();
    ASSERT_EQ(director->currentLevelPossibleOkits.size(), 1u);
    // Easy and hard fall out by difficulty, stalkers and toxic are not allowed at this level yet,
    // and broken is refused with the logged message. That leaves the runners.
    EXPECT_EQ(director->currentLevelPossibleOkits[0], runners);
    EXPECT_TRUE(log.Contains("Invalid enemy placement (Critter/Icy) on Okit Okits/Broken! Ignoring Okit until fixed!"));
    // Level index 5 counts as level 6, the unlock level given to the toxic variants. The stalkers
    // stay out, and the survivors keep the order of sortedKits.
    chapters->currentSafeHouseIndex = 5;
    director->kitDifficultiesPerLevel[5] = KitDifficulty::Medium;
    director->UpdateCurrentLevelPossibleOkits();
    ASSERT_EQ(director->currentLevelPossibleOkits.size(), 2u);
    EXPECT_EQ(director->currentLevelPossibleOkits[1], toxic);
}

TEST_F(LayoutTest, RandomLayoutsAlternateWithStretchesOfTimedSpawning) {
    director->kitsEnabled = true;
    director->gapBetweenKits = 3;
    director->lengthOfRandomSpawns = 40;
    const auto layout = Layout(30, KitDifficulty::Easy, {P(5)});
    director->currentLevelPossibleOkits = {layout};
    struct Case { float chance; bool placed; };
    // A chance of 0 never replaces the layout with random spawning, while 1.5 lies above any draw
    // between 0 and 1 and so replaces it every time.
    for (Case c : {Case{0, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.chance);
        roster->ClearAllEnemies();
        director->replaceKitWithRandomChance = c.chance;
        // The next check position and the flag carry over from one spawn check to the next, so
        // both cases start from the same values.
        director->nextCheckForKitSpawnPosition = 0;
        director->currentlyOnPremadeKit = false;
        PlayerAt(10);
        // No frame runs here, so the rig has to be moved explicitly before its z is read.
        director->GetComponent<FollowPlayer>()->SetPosition();
        const float rig = director->transform()->position().z;
        director->CheckIfShouldSpawnKit(true);
        EXPECT_EQ(roster->activeEnemies.size(), c.placed ? 1u : 0u);
        EXPECT_EQ(director->currentlyOnPremadeKit, c.placed);
        // With the player at 10 the rig is at 40. A layout of 30 plus the gap of 3 puts the next
        // check at 73, a random stretch of 40 puts it at 83.
        EXPECT_NEAR(director->nextCheckForKitSpawnPosition, rig + (c.placed ? 30 : 40) + 3, 1e-4);
    }
    // A layout longer than what is left of the stage, or reaching the boss trigger, is not drawn.
    roster->ClearAllEnemies();
    director->replaceKitWithRandomChance = 0;
    director->nextCheckForKitSpawnPosition = 0;
    // The layout needs 30 units and the stage has 20 left, so the only candidate is passed over
    // and nothing is placed.
    PlayerAt(150);   // rig at 180: 20 left
    director->GetComponent<FollowPlayer>()->SetPosition();
    director->CheckIfShouldSpawnKit(true);
    EXPECT_TRUE(roster->activeEnemies.empty());
    EXPECT_FALSE(director->currentlyOnPremadeKit);
}

TEST_F(LayoutTest, AForcedSetPlacesEachEntryOnceByItsDistanceFromTheStagesStart) {
    director->kitsEnabled = true;
    environment->previousHavlokTotal = 400;   // a level that starts at a house
    environment->totalSafeHouseDistance = 200;
    auto set = std::make_shared<OkitSet>();
    set->entries.resize(2);
    set->entries[0].startDistance = 30;
    set->entries[0].okit = Layout(20, KitDifficulty::Easy, {P(5), P(6)});
    set->entries[1].startDistance = 80;
    set->entries[1].okit = Layout(25, KitDifficulty::Easy, {P(5)});
    director->currentForcedOkitSet = set;
    director->okitStartZ = 420;
    // Moves the rig to the given z, runs one check and returns how many zombies are listed so far;
    // the counts below therefore add up.
    auto at = [&](float rigZ) {
        PlayerAt(rigZ - 30);
        director->GetComponent<FollowPlayer>()->SetPosition();
        director->CheckIfShouldSpawnKit(true);
        return roster->activeEnemies.size();
    };
    EXPECT_EQ(at(425), 0u);
    // The rig positions fit a trigger at 400 + startDistance, so 430 and 480, while the zombies
    // stand from 420 + startDistance. The first layout, 20 long, is thus over by 455.
    EXPECT_EQ(at(431), 2u);
    EXPECT_NEAR(roster->activeEnemies[0]->position.z, 420 + 30, 1e-4);
    EXPECT_TRUE(director->currentlyOnPremadeKit);
    EXPECT_EQ(at(440), 2u);
    EXPECT_EQ(at(455), 2u);
    EXPECT_FALSE(director->currentlyOnPremadeKit);   // past the layout's end
    EXPECT_EQ(at(481), 3u);
    EXPECT_EQ(at(600), 3u);
    // The spawned marks live in the set itself, so they stay until they are cleared.
    set->SetNotYetSpawned();
    EXPECT_FALSE(set->entries[0].spawned);
}

TEST_F(LayoutTest, ShippedLayoutsAndSetsLoadAndUseOnlyCellsOfTheirLength) {
    for (const char* path : {"Okits/Street_Pair", "Okits/Street_Wall", "Okits/Street_Stragglers", "Okits/Runners_Flank",
                             "Okits/Tank_Escort", "Okits/Critter_Nest", "Okits/Stalker_Ambush", "Okits/Toxic_Front",
                             "Okits/Horde", "Okits/Shield_Line", "Okits/Prologue_Line", "Okits/Prologue_Heavy",
                             "Okits/Downtown_Runners"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<const Okit> okit = Okit::Load(path);
        // An ASSERT, because the pointer is dereferenced next; a failure ends the whole test, not
        // just this path.
        ASSERT_TRUE(okit);
        EXPECT_FALSE(okit->enemies.empty());
        for (const ZombiePlacement& p : okit->enemies) {
            EXPECT_GE(p.index, 0);
            // The integer division comes first and gives the row: index 25 is row 2, so 1.0 along
            // the layout, which must not exceed its length.
            EXPECT_LE(p.index / 11 * 0.5f, okit->length);
        }
    }
    for (const char* path : {"Okits/Sets/Prologue_Level3", "Okits/Sets/Prologue_Level6", "Okits/Sets/Downtown_Level1"}) {
        SCOPED_TRACE(path);
        std::shared_ptr<OkitSet> set = OkitSet::Load(path);
        ASSERT_TRUE(set);
        for (const auto& e : set->entries) EXPECT_TRUE(e.okit);
    }
    engine::LogCapture log;
    // A path with no layout behind it gives an empty pointer, so callers have to test the result.
    EXPECT_FALSE(Okit::Load("Okits/NoSuchLayout"));
}

}  // namespace
