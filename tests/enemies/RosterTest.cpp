/*
 * Checks the roster's bookkeeping: the lists of active and dying zombies, the counts by type, the
 * pools, the facts gathered in a frame, and the health given to new zombies. RemoveEnemy sends a
 * zombie back to its pool, and the roster's next pass tidies the lists. Since objects are reused,
 * many checks make sure nothing from one life reaches the next. Several values are static, such as
 * Boss::instance and the closest zombie, so they do not belong to a single roster.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "EnemyFixture.h"
#include "enemies/Boss.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "run/Kit.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

// One frame of 1/60 second. The zombies here walk one unit a second, so kDt is also the distance
// they cover in a frame.
constexpr float kDt = 1.0f / 60;

class RosterTest : public EnemyTest {};

// Gives Boss the few overrides it needs to be added as a component. Its state, 0, differs from its
// death state, 4, so it counts as alive.
class StandInBoss : public Boss {
public:
    double MaxHealth() const override { return 600; }
    int CurrentState() const override { return 0; }
    int DeathState() const override { return 4; }
    bool IsDead() const override { return false; }
};

TEST_F(RosterTest, AZombieDyingInItsOwnStepLeavesTheListAndTheOneSlidingIntoItsPlaceIsSteppedOnce) {
    PlayerAt(0);
    std::vector<Enemy*> zombies;
    for (int i = 0; i < 5; ++i) zombies.push_back(Spawn(EnemyType::Standard, {0, 0, 40.0f + 5 * i}));
    // The first dies of its burn inside its own step; the third was removed before the frame.
    zombies[0]->isBurning = true;
    zombies[0]->burnTimer = 100;
    // So little health is left that the burn's first damage kills, in the middle of the roster's
    // pass over the list.
    zombies[0]->health = 0.0001;
    zombies[2]->RemoveEnemy(false, false);

    std::vector<float> before;
    for (Enemy* z : zombies) before.push_back(z->position.z);
    Frames(1, kDt);

    ASSERT_EQ(roster->activeEnemies.size(), 3u);
    // With the first and third gone, the survivors keep their order: old places 1, 3 and 4 become
    // 0, 1 and 2.
    for (int i : {1, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(roster->activeEnemies[static_cast<size_t>(i == 1 ? 0 : i - 2)], zombies[static_cast<size_t>(i)]);
        // One frame's walk exactly. A zombie skipped when the list closed up would have moved 0,
        // and one stepped twice 2 * kDt.
        EXPECT_NEAR(before[static_cast<size_t>(i)] - zombies[static_cast<size_t>(i)]->position.z, kDt, 1e-4);
    }
    EXPECT_FALSE(zombies[0]->gameObject()->activeSelf());
    EXPECT_FALSE(zombies[2]->gameObject()->activeSelf());
    // Both are back in their pool, so neither stays listed as dying.
    EXPECT_TRUE(roster->dyingEnemies.empty());
    // The count by type drops together with the list, for the one that burned as well as the one
    // removed by hand.
    EXPECT_EQ(roster->OnScreen(EnemyType::Standard), 3);
}

TEST_F(RosterTest, AZombieTornDownLeavesAnEmptyPlaceThatTheNextPassDrops) {
    PlayerAt(0);
    std::vector<Enemy*> zombies;
    for (int i = 0; i < 4; ++i) zombies.push_back(Spawn(EnemyType::Standard, {0, 0, 40.0f + 5 * i}));
    std::vector<float> before;
    for (Enemy* z : zombies) before.push_back(z->position.z);
    engine::DestroyImmediate(zombies[1]->gameObject());
    // A walk of the list by index stays in step: the place is there, empty.
    ASSERT_EQ(roster->activeEnemies.size(), 4u);
    // The place is emptied rather than erased, so code walking the list must be ready for a null
    // entry until the next pass.
    EXPECT_EQ(roster->activeEnemies[1], nullptr);
    EXPECT_EQ(roster->activeEnemies[2], zombies[2]);
    Frames(2, kDt);   // the torn-down object is freed at the first frame's end
    ASSERT_EQ(roster->activeEnemies.size(), 3u);
    // The pointer at 1 refers to an object that is freed by now, so it is left out and not read
    // again.
    for (int i : {0, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(roster->activeEnemies[static_cast<size_t>(i == 0 ? 0 : i - 1)], zombies[static_cast<size_t>(i)]);
        // Two frames give two steps of movement, which shows that the empty place cost its
        // neighbours neither a step nor gave them an extra one.
        EXPECT_NEAR(before[static_cast<size_t>(i)] - zombies[static_cast<size_t>(i)]->position.z, 2 * kDt, 1e-4);
    }
}

TEST_F(RosterTest, ARecycledZombieComesBackInALaterLifeWithoutBeingListedAsDying) {
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
    z->RemoveEnemy(false, false);
    Frames(1, kDt);
    EXPECT_TRUE(roster->activeEnemies.empty());
    // The pool of two gives the oldest first; spawn until this object comes back.
    Enemy* again = nullptr;
    // The loop stops as soon as the object is handed out again; the limit of 3 keeps a pool that
    // never returns it from looping forever.
    for (int i = 0; i < 3 && again != z; ++i) again = Spawn(EnemyType::Standard, {0, 0, 50});
    ASSERT_EQ(again, z);
    Frames(1, kDt);
    // The entry from the earlier life has to be gone, or a living zombie would be treated as a
    // dying one.
    EXPECT_TRUE(roster->dyingEnemies.empty());
    roster->ClearAllEnemies();
    EXPECT_TRUE(roster->activeEnemies.empty());
    EXPECT_EQ(roster->OnScreen(EnemyType::Standard), 0);
}

TEST_F(RosterTest, TheFramesFactsComeFromOnePassAndKeepTheLastClosestZombieWhenNoneIsLeft) {
    PlayerAt(10);
    Enemy* far = Spawn(EnemyType::Standard, {0, 0, 50});
    Enemy* near = Spawn(EnemyType::Standard, {0, 0, 20});
    Frames(1, kDt);
    EXPECT_EQ(EnemyManager::ClosestEnemyToPlayer.get(), near);
    // The gap is 20 - 10, less the one step the zombie has taken, so the distance is measured
    // after the zombies have moved.
    EXPECT_NEAR(EnemyManager::ClosestEnemyToPlayerDistance, 10 - kDt, 1e-3);
    EXPECT_FALSE(EnemyManager::PlayerPastAllZombies);

    far->RemoveEnemy(false, false);
    near->RemoveEnemy(false, false);
    Frames(1, kDt);
    // With nobody left the distance is infinite while the pointer keeps the last zombie, now back
    // in its pool. A reader has to go by the distance, not by the pointer being set.
    EXPECT_TRUE(std::isinf(EnemyManager::ClosestEnemyToPlayerDistance));
    EXPECT_TRUE(EnemyManager::PlayerPastAllZombies);
    EXPECT_EQ(EnemyManager::ClosestEnemyToPlayer.get(), near);

    // Nothing is stepped outside a run.
    Enemy* waiting = Spawn(EnemyType::Standard, {0, 0, 30});
    // The zombie was spawned while the run was still on, so its standing still for 3 frames is due
    // to the game state alone.
    GameManager::currentGameState = GameState::Continue;
    Frames(3, kDt);
    EXPECT_FLOAT_EQ(waiting->position.z, 30);
}

TEST_F(RosterTest, AZombieWalksAtTheInstancesSpeedWhicheverRosterStepsIt) {
    PlayerAt(0);
    Enemy* ours = Spawn(EnemyType::Standard, {0, 0, 40});
    Enemy* theirs = Spawn(EnemyType::Standard, {1, 0, 40});
    // Takes the second zombie, the last one listed, off the first roster, so the other roster
    // alone steps it and it does not walk twice.
    roster->activeEnemies.pop_back();
    auto* other = Add<EnemyManager>("OtherRoster");   // never the instance
    ASSERT_EQ(EnemyManager::instance.get(), roster);
    other->activeEnemies.push_back(theirs);
    roster->distanceSpeed = 0.5f;
    // The speeds differ on purpose: if the stepping roster's own value were used, the second
    // zombie would walk at 3 and not at 0.5.
    other->distanceSpeed = 3;
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(ours->currentSpeed, 0.5f);
    EXPECT_FLOAT_EQ(theirs->currentSpeed, 0.5f);
}

TEST_F(RosterTest, AnIcyRunnerNearThePlayerSetsTheFrostFlagUntilItFallsOutOfReach) {
    PlayerAt(0);
    Enemy* runner = Spawn(EnemyType::Speed, {0, 0, 4.5f}, Element::Icy);
    ASSERT_EQ(runner->element, Element::Icy);
    Frames(1, kDt);
    EXPECT_TRUE(EnemyManager::FrostEffectActive);
    runner->RemoveEnemy(false, false);
    Frames(1, kDt);
    // The flag is worked out anew in each pass, so it falls without anyone clearing it when the
    // runner leaves.
    EXPECT_FALSE(EnemyManager::FrostEffectActive);
    // An icy Standard zombie as close does not slow the player.
    Spawn(EnemyType::Standard, {0, 0, 3}, Element::Icy);
    Frames(1, kDt);
    EXPECT_FALSE(EnemyManager::FrostEffectActive);
}

TEST_F(RosterTest, HealthScalesAlongTheStageFromTheBaseAtTheStartToTwiceItAtTheHouse) {
    roster->PrepareEnemiesForGame();
    const double base = ProgressionManager::CurrentStandardEnemyHealth;
    ASSERT_GT(base, 0);
    // Before the first frame that moves the player, the zombies get the unscaled base.
    EXPECT_DOUBLE_EQ(roster->CurrentStandardEnemyHealth, base);
    struct Case { float z; double scale; };
    // The scale is 1 + (200 - remaining) / 200. At 87.5 the remaining 112.5 becomes 112, giving 1
    // + 88 / 200 = 1.44. At 86.5 it is 113.5, which becomes 114 and gives 1.43. Rounding halves up
    // would turn the first into 113 and 1.435, which this tolerance would catch.
    for (Case c : {Case{0, 1}, Case{100, 1.5}, Case{200, 2}, Case{87.5f, 1.44}, Case{86.5f, 1.43}}) {
        SCOPED_TRACE(c.z);
        PlayerAt(c.z);
        roster->CalculateCurrentEnemyHealth();
        // The remaining distance is rounded half to even: 112.5 -> 112, 113.5 -> 114.
        EXPECT_NEAR(roster->CurrentStandardEnemyHealth / base, c.scale, 1e-6);
        EXPECT_NEAR(roster->CurrentTankEnemyHealth / ProgressionManager::CurrentTankEnemyHealth, c.scale, 1e-6);
        // Idle zombies have no base of their own here; they follow the Standard one.
        EXPECT_NEAR(roster->CurrentIdleEnemyHealth / base, c.scale, 1e-6);
    }
    PlayerAt(100);
    roster->CalculateCurrentEnemyHealth();
    // The player's place sets the scale, not the zombie's: with the player at 100 it is 1.5,
    // though 150 would mean 1.75.
    Enemy* tank = Spawn(EnemyType::Tank, {0, 0, 150});
    EXPECT_NEAR(tank->startingHealth, ProgressionManager::CurrentTankEnemyHealth * 1.5, 1e-6);
    // The highest health so far is recorded on spawning; the tank's is the one kept here.
    EXPECT_NEAR(roster->currentHighestHealthValue, ProgressionManager::CurrentTankEnemyHealth * 1.5, 1e-6);
}

TEST_F(RosterTest, TheLevelsHealthMultiplierOfTheSpawnDirectorScalesTheBase) {
    roster->PrepareEnemiesForGame();
    const double plain = ProgressionManager::CurrentStandardEnemyHealth;
    director->healthMultipliersPerLevel[3] = 1.5f;
    // The multiplier is taken in when the level is prepared, so the change has no effect on the
    // base until this second call.
    roster->PrepareEnemiesForGame();
    EXPECT_NEAR(ProgressionManager::CurrentStandardEnemyHealth, plain * 1.5, 1e-6);
    // A level past the list keeps the base and says why.
    engine::LogCapture log;
    chapters->currentSafeHouseIndex = 12;
    // An index past the end of the list falls back to 1 instead of reading beyond it.
    EXPECT_FLOAT_EQ(director->CurrentEnemyHealthMultiplier(), 1);
    EXPECT_TRUE(log.Contains("No health multiplier for level 12"));
}

TEST_F(RosterTest, ANewLifeTakesTheHealthOfItsNewTypeAndStartsUnstunnedAtItsRealDistance) {
    roster->PrepareEnemiesForGame();
    PlayerAt(0);
    // A Standard template asked for as a Shielder starts with the Shielder's health.
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 40});
    // Leaves the marks of a stun on the old life: a running timer and a halted animator. Both have
    // to be undone by the next Init.
    z->freezeTimer = 0.3f;
    if (z->animator) z->animator->speed = 0;
    z->RemoveEnemy(false, false);
    Frames(1, kDt);
    engine::GameObject* go = nullptr;
    // SpawnEnemy is called directly because it hands out the object and leaves Init to the caller,
    // and this test needs to choose the type that Init receives.
    for (int i = 0; i < 3 && go != z->gameObject(); ++i)
        go = roster->SpawnEnemy(EnemyType::Standard, Element::None, roster->transform(), false, false);
    ASSERT_EQ(go, z->gameObject());
    // Moved before Init and checked without running a frame, so the distance of 1.5 has to be
    // right from the start and not left over from the last life.
    z->transform()->SetPosition({0, 0, 1.5f});
    z->Init(EnemyType::Shielder, false, false);
    EXPECT_EQ(z->type, EnemyType::Shielder);
    EXPECT_DOUBLE_EQ(z->startingHealth, roster->CurrentShielderEnemyHealth);
    EXPECT_FLOAT_EQ(z->freezeTimer, 0);
    EXPECT_FLOAT_EQ(z->CurrentDistanceFromPlayer(), 1.5f);
    if (z->animator) {
        EXPECT_FLOAT_EQ(z->animator->speed, 1);
    }
}

TEST_F(RosterTest, EveryHazardOfAVariantTemplateGetsOnePoolAndAHazardIsNeverQueuedTwice) {
    const int slot = EnemyManager::variantEffectPools.FindByName("Hazard_Toxic");
    ASSERT_GE(slot, 0);
    EXPECT_EQ(EnemyManager::variantEffectPools.At(slot)->stack.PoolSize, EnemyManager::VariantEffectPoolSize);
    const engine::Template toxic = engine::Template::Load("Hazards/Hazard_Toxic");
    engine::GameObject* a = roster->SpawnElementEffectInstance(toxic, {1, 0, 5});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 0, 5));
    // Recycled by its own end and again by the level start's clearing: queued once.
    auto& pool = EnemyManager::variantEffectPools.At(slot)->stack;
    pool.Recycle(a);
    pool.Recycle(a);
    // A second entry for the same hazard would make this one more than the pool's size, and two
    // later spawns would then share one object.
    EXPECT_EQ(pool.NumAvailable(), EnemyManager::VariantEffectPoolSize);
    // The set keeps distinct pointers, so drawing the full pool must fill it to the pool's size;
    // the unchanged PoolSize shows that nothing was added to meet the demand.
    std::set<engine::GameObject*> handed;
    for (int i = 0; i < EnemyManager::VariantEffectPoolSize; ++i) handed.insert(roster->SpawnElementEffectInstance(toxic, {}));
    EXPECT_EQ(handed.size(), static_cast<size_t>(EnemyManager::VariantEffectPoolSize));
    EXPECT_EQ(pool.PoolSize, EnemyManager::VariantEffectPoolSize);

    engine::LogCapture log;
    // A zombie template is no hazard of any variant, so it has no pool, and the call gives null
    // and a log entry.
    EXPECT_EQ(roster->SpawnElementEffectInstance(engine::Template::Load("Enemies/Zombie_Standard"), {}), nullptr);
    EXPECT_TRUE(log.Contains("has no pool"));
}

TEST_F(RosterTest, ClearingGivesNoDeathEffectAndRemovingAllGivesOneButNeitherPays) {
    PlayerAt(0);
    // There may be no GameManager in this scene; the check further down is then skipped as well.
    const double cash = GameManager::instance ? GameManager::instance->CashEarnedThisRound() : 0;
    Enemy* a = Spawn(EnemyType::Standard, {0, 0, 30});
    Enemy* b = Spawn(EnemyType::Speed, {0, 0, 35});
    roster->RemoveAllEnemies();
    EXPECT_EQ(a->currentEnemyState, EnemyState::Dying);
    EXPECT_EQ(b->currentEnemyState, EnemyState::Dying);
    EXPECT_FALSE(b->gameObject()->activeSelf());   // a runner removed this way goes back without its blast
    EXPECT_TRUE(loot->currentLootCollection.empty());
    if (GameManager::instance) {
        EXPECT_EQ(GameManager::instance->CashEarnedThisRound(), cash);
    }
    // Clearing, on the way back to the menu, also takes the level's boss away.
    engine::GameObject* bossObject = scene().CreateGameObject("Boss");
    // The instance is set by hand because clearing finds the boss through it.
    Boss::instance = bossObject->AddComponent<StandInBoss>();
    roster->ClearAllEnemies();
    EXPECT_TRUE(roster->activeEnemies.empty());
    EXPECT_TRUE(roster->dyingEnemies.empty());
    EXPECT_EQ(roster->CurrentSpecialEnemies, 0);
    // Destruction is only requested at this point, so the object can still be read.
    EXPECT_TRUE(bossObject->IsDestroyRequested());
    // Static, so it must not go on pointing at this scene's object after the test.
    Boss::instance = nullptr;
}

TEST_F(RosterTest, TheEliteSpawnAlwaysWearsTheFirstElitesFirstTemplateAndTheTutorialsOverrideIsUsedOnce) {
    Enemy* elite = Spawn(EnemyType::Standard, {0, 0, 30}, std::nullopt, true);
    ASSERT_NE(elite, nullptr);
    // A Standard zombie was asked for, but the elite flag decides the template.
    EXPECT_EQ(elite->gameObject()->name, "Elite_Brute");
    EXPECT_EQ(roster->CurrentElitesOnScreen(), 1);
    FTUEManager::enemySpawnOverride = T("Zombie_Speed_Icy");
    // The override wins over the requested type and is emptied by this one spawn, so the next call
    // gets a Standard zombie again.
    EXPECT_EQ(Spawn(EnemyType::Standard, {0, 0, 32}, std::nullopt)->gameObject()->name, "Zombie_Speed_Icy");
    EXPECT_FALSE(FTUEManager::enemySpawnOverride);
    EXPECT_EQ(Spawn(EnemyType::Standard, {0, 0, 34}, Element::None)->gameObject()->name, "Zombie_Standard");
    elite->RemoveEnemy(false, false);
    // The count falls inside RemoveEnemy, before any frame has run.
    EXPECT_EQ(roster->CurrentElitesOnScreen(), 0);
}

TEST_F(RosterTest, RecyclingTheLastTutorialZombieResumesTimedSpawningAndClearsItsFlags) {
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 30});
    // FtueEnemies hands out the list itself by reference, so the zombie can be registered here the
    // way a tutorial would.
    EnemySpawnManager::FtueEnemies().push_back(z);
    EnemySpawnManager::FtueSpawnDisable(true);
    z->SlowOnPlayerApproach(true);
    z->LevelUpPlayerOnDeath(true);
    z->ForcedDrop(LootItem(Rarity::Epic, LootType::Weapon, ""));
    player->startingSpeed = 6;
    // A current speed below the starting one stands for the slowdown near a tutorial zombie;
    // recycling has to bring back the 6.
    player->currentPlayerSpeed = 1;
    z->RemoveEnemy(false, false);
    // Everything from here on is checked without a frame, so the clean-up belongs to the removal
    // itself. The object returns to the pool, and a flag left on it would pass to whichever zombie
    // it becomes next.
    EXPECT_FALSE(EnemySpawnManager::FtueSpawnDisable());
    EXPECT_TRUE(EnemySpawnManager::FtueEnemies().empty());
    EXPECT_FALSE(z->SlowOnPlayerApproach());
    EXPECT_FALSE(z->LevelUpPlayerOnDeath());
    EXPECT_FALSE(z->ForcedDrop());
    EXPECT_FLOAT_EQ(player->currentPlayerSpeed, 6);
}

}  // namespace
