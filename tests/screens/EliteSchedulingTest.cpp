/*
 * Steps simulated play time and checks when the tutorial code pauses ordinary spawning, brings in
 * an elite or a newly unlocked variant, and lets spawning resume. The scheduling tests set up the
 * roster and level first, call HandleSpawningEliteEnemy, then let time pass and read the results
 * from the roster and from static flags. The last test spawns zombies directly to follow a forced
 * weapon drop.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyFixture.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class EliteSchedulingTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Each value is twice the seconds of play it lasts. All three delays run from the
        // HandleSpawningEliteEnemy call, not from one another: pause at 2 s, new enemy at 3 s,
        // resume at 5 s.
        ftue->newEnemyStopSpawnDelay = 4;      // 2 s of play
        ftue->newEnemySpawnDelay = 6;          // 3 s (the elite: 5.5 s)
        ftue->newEnemyRestartSpawnDelay = 10;  // 5 s
        PlayerAt(0);
    }
    bool EliteOut() const {
        // Entries can be null, so each is checked before its flag is read.
        for (const auto& z : roster->activeEnemies)
            if (z && z->isElite) return true;
        return false;
    }
};

TEST_F(EliteSchedulingTest, AnEliteLevelPausesSpawningBringsTheEliteAndResumes) {
    roster->bossesEnabled = true;
    chapters->currentSafeHouseIndex = 6;   // the chapter's elite level
    ASSERT_TRUE(roster->IsEliteLevelCurrently());
    ftue->InitLevelFtue(1, 6);
    ftue->HandleSpawningEliteEnemy();
    Seconds(1.9f);
    EXPECT_FALSE(EnemySpawnManager::FtueSpawnDisable());
    Seconds(0.2f);
    EXPECT_TRUE(EnemySpawnManager::FtueSpawnDisable());
    // The timers stand still outside a run.
    GameManager::currentGameState = GameState::Paused;
    // Longer than the whole schedule, so a timer that ran on while paused would bring the elite
    // out here.
    Seconds(10);
    EXPECT_FALSE(EliteOut());
    GameManager::currentGameState = GameState::InGame;
    // Play time is now 1.9 + 0.2 + 3.3 = 5.4 s, just short of the elite's 5.5 s; the next step
    // makes it 5.7 s.
    Seconds(3.3f);
    EXPECT_FALSE(EliteOut());
    Seconds(0.3f);
    EXPECT_TRUE(EliteOut());
    EXPECT_FALSE(EnemySpawnManager::FtueSpawnDisable());
    EXPECT_TRUE(roster->GetElite(chapters->ChapterIndependentSafeHouseIndex()));
}

TEST_F(EliteSchedulingTest, ANewVariantIsBroughtInOnceByTheTutorialsOverride) {
    // Puts every variant out of reach, so that the runner below is the one that unlocks. This must
    // come before PrepareEnemiesForGame.
    for (auto& d : roster->allEnemyData)
        for (auto& v : d.enemyVariants) v.unlockLevelNum = 99;
    auto& runner = roster->allEnemyData[1].enemyVariants[0];   // the icy runner
    runner.unlockChapterNum = 1;
    runner.unlockLevelNum = 4;   // this level
    roster->PrepareEnemiesForGame();
    ASSERT_TRUE(roster->newVariantUnlock);
    // Levels are passed here as an index from 0, so 3 is the level that unlockLevelNum calls 4.
    ftue->InitLevelFtue(1, 3);
    ftue->HandleSpawningEliteEnemy();
    Seconds(2.1f);
    EXPECT_TRUE(EnemySpawnManager::FtueSpawnDisable());
    // Counted while spawning is paused, so the one enemy added by 3.1 s is the variant.
    const size_t before = roster->activeEnemies.size();
    Seconds(1.0f);
    ASSERT_EQ(roster->activeEnemies.size(), before + 1);
    const Enemy* z = roster->activeEnemies.back();
    EXPECT_EQ(z->gameObject()->name, "Zombie_Speed_Icy");
    EXPECT_EQ(z->type, EnemyType::Speed);
    EXPECT_FALSE(FTUEManager::enemySpawnOverride);
    Seconds(2.1f);
    EXPECT_FALSE(EnemySpawnManager::FtueSpawnDisable());
}

TEST_F(EliteSchedulingTest, TheLevelsEndStopsItsPendingSteps) {
    roster->bossesEnabled = true;
    chapters->currentSafeHouseIndex = 6;
    ftue->HandleSpawningEliteEnemy();
    ftue->LevelEnd();
    // Outlasts the last step at 5.5 s, so a step left pending would show.
    Seconds(8);
    EXPECT_FALSE(EnemySpawnManager::FtueSpawnDisable());
    EXPECT_FALSE(EliteOut());
}

TEST_F(EliteSchedulingTest, AForcedDropRidesOnItsNumberedZombieOfTheFirstChapterOnce) {
    FTUEManager::ForcedDrop drop;
    drop.levelNumber = 2;
    // Counts from 1: with spawnCounter at 0, the first spawn is number 1 and the second carries
    // the drop.
    drop.enemySpawnNumber = 2;
    drop.weaponType = Weapon::Model::SMG_MP56;
    drop.weaponRarity = 2;
    ftue->forcedDrops = {drop};
    chapters->currentChapterIndex = 0;
    chapters->highestChapterIndex = 0;
    chapters->currentSafeHouseIndex = 1;
    ftue->InitLevelFtue(0, 1);
    EXPECT_EQ(EnemySpawner::spawnCounter, 0);
    Enemy* first = spawners[0]->SpawnEnemy(EnemyType::Standard, false, false);
    Enemy* second = spawners[1]->SpawnEnemy(EnemyType::Standard, false, false);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(first->ForcedDrop());
    ASSERT_TRUE(second->ForcedDrop());
    EXPECT_EQ(second->ForcedDrop()->forceInventoryItem, "SMG_MP56");
    EXPECT_EQ(second->ForcedDrop()->rarity, Rarity::Rare);
    // The list holds a copy of this drop, so the record of its having dropped is kept outside the
    // single object.
    EXPECT_TRUE(drop.HasDropped());
    // The next start of the level arms it no more.
    ftue->InitLevelFtue(0, 1);
    // Uses up the first place, so the next zombie is again the second after a level start.
    spawners[2]->SpawnEnemy(EnemyType::Standard, false, false);
    Enemy* again = spawners[3]->SpawnEnemy(EnemyType::Standard, false, false);
    EXPECT_FALSE(again->ForcedDrop());
}

}  // namespace
