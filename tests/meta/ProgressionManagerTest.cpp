/*
 * Pins the numbers behind the game's economy: level prices, enemy health, rewards per kill and
 * bullet damage, each against values worked out by hand. Most results are static members of
 * ProgressionManager that an Update call fills and the test then reads, so the inputs (counters,
 * design values, player level) have to be set before that call. Bad or missing inputs must give a
 * logged error and a finite number. The last test loads the economy objects of the real scene data
 * and checks that the values used as divisors or scales are set there.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"

using engine::LogCapture;
using engine::LogLevel;
using game::GameMode;
using game::ProgressionManager;
using game::Rarity;

namespace {

class ProgressionManagerTest : public EconomyTest {};

TEST_F(ProgressionManagerTest, CurvesByLevel) {
    struct Row {
        int level;
        double price;      // XP and cash curves share the base 100 here
        double standard;   // health of a Standard enemy
    };
    // Prices are 100 x 1.05^level. Health is 30 x 1.05^level, except that levels 4, 9 and 14 keep
    // the health of the level before: level 4 has 30 x 1.05^3 = 34.73 rather than 36.47, and level
    // 5 is back on the curve with 38.29.
    const Row rows[] = {
        {0, 100, 30},          {1, 105, 31.5},       {2, 110.25, 33.075},     {3, 115.7625, 34.73},
        {4, 121.550625, 34.73}, {5, 127.628, 38.29},  {9, 155.133, 44.32},     {10, 162.889, 48.87},
        {14, 197.993, 56.57},  {20, 265.330, 79.60}, {100, 13150.13, 3945.04},
    };
    // The base is the float 1.05, a little under 1.05: far levels drift by a few parts in a million.
    auto near = [](double v) { return std::max(0.01, 1e-5 * v); };
    // The tolerance is 0.01 for small values and grows with large ones: at level 100 the price of
    // 13150.13 may be off by about 0.13.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        EXPECT_NEAR(ProgressionManager::GetLevelUpXpCost(r.level), r.price, near(r.price));
        EXPECT_NEAR(ProgressionManager::GetUpgradeCashCost(r.level), r.price, near(r.price));
        // The health values are static and change only with this call, so it has to come before
        // the two checks below.
        ProgressionManager::UpdateEnemyHealths(r.level);
        EXPECT_NEAR(ProgressionManager::CurrentStandardEnemyHealth, r.standard, near(r.standard));
        EXPECT_EQ(ProgressionManager::CurrentIdleEnemyHealth, ProgressionManager::CurrentStandardEnemyHealth);
    }
}

TEST_F(ProgressionManagerTest, EachKindScalesTheStandardHealth) {
    ProgressionManager::UpdateEnemyHealths(5);
    double s = ProgressionManager::CurrentStandardEnemyHealth;
    EXPECT_NEAR(ProgressionManager::CurrentSpeedEnemyHealth, s * 0.5, 1e-9);
    EXPECT_NEAR(ProgressionManager::CurrentTankEnemyHealth, s * 2.75, 1e-9);
    // 0.35 has no exact binary form, unlike 0.5, 2.75 and 5, so this check leaves room for float
    // rounding.
    EXPECT_NEAR(ProgressionManager::CurrentCritterEnemyHealth, s * 0.35, 1e-6);
    EXPECT_NEAR(ProgressionManager::CurrentStalkerEnemyHealth, s, 1e-9);
    EXPECT_NEAR(ProgressionManager::CurrentShielderEnemyHealth, s, 1e-9);
    EXPECT_NEAR(ProgressionManager::CurrentShielderEnemyShieldHealth, s * 5, 1e-9);
}

TEST_F(ProgressionManagerTest, PlayerLevelCurvesFollowThePlayerLevel) {
    // The overloads without a level read this static: 100 x 1.05^3 = 115.7625 for both the XP and
    // the cash price.
    game::XPManager::CurrentPlayerLevel = 3;
    EXPECT_NEAR(ProgressionManager::GetCurrentLevelUpCost(), 115.7625, 1e-4);
    EXPECT_NEAR(ProgressionManager::GetUpgradeCashCost(), 115.7625, 1e-4);
    // The level is static and would otherwise stay at 3 after this test.
    game::XPManager::CurrentPlayerLevel = 1;
}

TEST_F(ProgressionManagerTest, RewardsPerKill) {
    struct Row {
        int level;
        GameMode mode;
        int cashBought;
        double totalXp, averageXp, totalCash, averageCash;
    };
    // Level 10 expects 5 Cash levels: none bought pays half the curve (W = 0.5), 5 the whole, 10 one and a half.
    // Level 0 pays three times.
    const Row rows[] = {
        {0, GameMode::Standard, 0, 50, 1.25, 300, 7.5},
        {1, GameMode::Standard, 0, 52.5, 1.3125, 50, 1.25},
        {10, GameMode::Standard, 0, 81.4447, 2.03612, 63.8141, 1.59535},
        {10, GameMode::Vehicle, 0, 81.4447, 1.35741, 63.8141, 1.06357},
        {10, GameMode::Standard, 5, 81.4447, 2.03612, 127.6282, 3.19070},
        {10, GameMode::Standard, 10, 81.4447, 2.03612, 191.4422, 4.78606},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // Only the cash reward depends on this counter; the XP columns stay the same in all the
        // level 10 rows of one mode.
        game::UpgradeManager::attributes.cashCounter = r.cashBought;
        ProgressionManager::UpdateAverageEnemyXpAmount(r.level, r.mode);
        ProgressionManager::UpdateEnemyCashAmount(r.level, r.mode);
        EXPECT_NEAR(ProgressionManager::CurrentTotalEnemyXpReward, r.totalXp, 1e-3);
        EXPECT_NEAR(ProgressionManager::CurrentAverageEnemyXpReward, r.averageXp, 1e-4);
        EXPECT_NEAR(ProgressionManager::CurrentTotalEnemyCashDrop, r.totalCash, 1e-3);
        EXPECT_NEAR(ProgressionManager::CurrentAverageEnemyCashDrop, r.averageCash, 1e-4);
    }
}

TEST_F(ProgressionManagerTest, AMissingEnemyCountIsLoggedAndPaysNothingRatherThanInfinity) {
    // Index 1 is the Vehicle count, which both averages divide by. The XP and the cash update each
    // log the problem, hence two messages.
    progression->averageEnemySpawnsPerLevel[1] = 0;
    LogCapture log;
    ProgressionManager::UpdateAverageEnemyXpAmount(3, GameMode::Vehicle);
    ProgressionManager::UpdateEnemyCashAmount(3, GameMode::Vehicle);
    EXPECT_EQ(ProgressionManager::CurrentAverageEnemyXpReward, 0);
    EXPECT_EQ(ProgressionManager::CurrentAverageEnemyCashDrop, 0);
    EXPECT_EQ(log.Count("no enemy count for game mode 1"), 2u);
}

TEST_F(ProgressionManagerTest, BloodMoonOverridesAreKeyedFromZeroAndTheFirstOfALevelWins) {
    // The manager started by the fixture is shut down first, so that Inst can be checked to point
    // at the second one.
    ProgressionManager::DeInit();
    auto* p = scene().CreateGameObject("Progression2")->AddComponent<ProgressionManager>();
    // Levels are written from 1 but looked up from 0: level 1 is found at key 0 and level 6 at key
    // 5. The second entry for level 6 is dropped, so the map holds two entries and key 5 keeps the
    // minimum of 3, not 9.
    p->bloodMoonDifficultyOverrides = {{1, 1.2f, 1.4f}, {6, 3, 4}, {6, 9, 9}};
    p->Init();
    EXPECT_EQ(ProgressionManager::Inst.get(), p);
    ASSERT_EQ(ProgressionManager::BloodMoonOverrideLookup.size(), 2u);
    EXPECT_FLOAT_EQ(ProgressionManager::BloodMoonOverrideLookup.at(0).maxEnemyHealthMultiplier, 1.4f);
    EXPECT_FLOAT_EQ(ProgressionManager::BloodMoonOverrideLookup.at(5).minEnemyHealthMultiplier, 3);
    ProgressionManager::DeInit();
    EXPECT_TRUE(ProgressionManager::BloodMoonOverrideLookup.empty());
}

TEST_F(ProgressionManagerTest, BulletDamage) {
    struct Row {
        const char* name;
        float upgradesNeeded;
        int weaponLevel, damageBought, critBought;
        double damage, crit;
    };
    // 3 shots of 30 health: b = 10; one shot in 5 critical at x2, so a normal shot is (5b - 2b) / 4.
    const Row rows[] = {
        {"a level-1 weapon ignores upgrades", 1.5f, 1, 7, 9, 7.5, 10},
        {"level 0 counts as level 1", 1.5f, 0, 0, 0, 7.5, 10},
        {"no expected upgrades: own growth only", 0, 11, 5, 5, 7.5 * 1.2800845, 10 * 1.2800845},
        {"behind on upgrades: own growth only", 1.5f, 11, 0, 0, 7.5 * 1.2800845, 10 * 1.2800845},
        {"keeping up: the full curve", 1.5f, 11, 5, 5, 7.5 * 1.6288946, 10 * 1.6288946},
        {"ahead: past the curve", 1.5f, 11, 10, 0, 7.5 * 2.0610, 10 * 1.2800845},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        progression->upgradesNeededPerSafehouse = r.upgradesNeeded;
        // Starts at an impossible value, so a call that failed to write the output parameter would
        // be caught. The result is b before the critical multiplier: 4 x 7.5 + 2 x 10 = 50, the
        // same as five plain shots of 10.
        double crit = -1;
        double damage = ProgressionManager::GetBulletDamage(r.weaponLevel, Rarity::Rare, 4, 3, r.damageBought,
                                                            r.critBought, 2, 5, crit);
        EXPECT_NEAR(damage, r.damage, 2e-3);
        EXPECT_NEAR(crit, r.crit, 2e-3);
    }
}

TEST_F(ProgressionManagerTest, TheShortFormTakesTheLevelAndTheDesignTuningAndVehiclesIgnoreTheWeapon) {
    design->criticalHitMultiplier = 2;
    design->criticalHitFrequency = 10;
    StandAt(1);
    double crit = 0;
    // (10b - 2b) / 9 with b = 10.
    EXPECT_NEAR(ProgressionManager::GetBulletDamage(1, Rarity::Common, 3, crit), 80.0 / 9, 1e-4);
    EXPECT_NEAR(crit, 10, 1e-4);
    // A level-11 weapon expects 5 of each upgrade: the bought Damage and Crit levels count separately.
    game::UpgradeManager::attributes.damageCounter = 5;
    // Only Damage levels are bought at this point, so the normal shot gets the full curve while
    // the critical one keeps the weapon's own growth.
    EXPECT_NEAR(ProgressionManager::GetBulletDamage(11, Rarity::Common, 3, crit), 80.0 / 9 * 1.6288946, 2e-3);
    EXPECT_NEAR(crit, 10 * 1.2800845, 2e-3);
    game::UpgradeManager::attributes.criticalCounter = 5;
    ProgressionManager::GetBulletDamage(11, Rarity::Common, 3, crit);
    EXPECT_NEAR(crit, 10 * 1.6288946, 2e-3);

    StandAt(2);  // the vehicle level: 1.05^2 x 30 / 3, whatever the weapon level
    for (int weaponLevel : {1, 20}) {
        EXPECT_NEAR(ProgressionManager::GetBulletDamage(weaponLevel, Rarity::Common, 3, crit), 11.025, 1e-4);
        // On the vehicle level the critical value equals the normal one; no share is moved from
        // normal shots to critical ones.
        EXPECT_NEAR(crit, 11.025, 1e-4);
    }
    EXPECT_NEAR(ProgressionManager::GetCurrentSafeHouseUpgradeCost(), 110.25, 1e-4);
}

TEST_F(ProgressionManagerTest, BadDamageInputsAreLoggedAndStayFinite) {
    LogCapture log;
    double crit = 0;
    // Zero shots count as one, so b is the full health of 30 and a normal shot does (5 x 30 - 2 x
    // 30) / 4 = 22.5.
    double damage = ProgressionManager::GetBulletDamage(1, Rarity::Common, 0, 0, 0, 0, 2, 5, crit);
    EXPECT_NEAR(damage, 22.5, 1e-4);  // as one shot to kill
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shots to kill"));
    // A critical hit on every shot leaves no normal shots to spread the rest over: the divisor,
    // frequency minus one, is zero.
    damage = ProgressionManager::GetBulletDamage(1, Rarity::Common, 0, 3, 0, 0, 2, 1, crit);
    EXPECT_TRUE(std::isfinite(damage));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "critical hit frequency 1"));
}

TEST_F(ProgressionManagerTest, WithoutAManagerTheCurvesAreLoggedAndZero) {
    // The curves are static functions that take their base values from the running manager, so
    // with none they log an error and return 0.
    ProgressionManager::DeInit();
    LogCapture log;
    EXPECT_EQ(ProgressionManager::GetUpgradeCashCost(4), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no progression manager has started"));
}

TEST_F(ProgressionManagerTest, IncrementsSplitTheGrowth) {
    // The 0.05 of growth in the base multiplier is halved: one part for the weapon's own level,
    // the other for bought upgrades.
    EXPECT_NEAR(progression->BaseMultiplierIncrement(), 0.025f, 1e-6);
    EXPECT_NEAR(progression->UpgradeMultiplierIncrement(), 0.025f, 1e-6);
}

}  // namespace

namespace {

// The shipped scene's economy objects, loaded on their own.
class ShippedEconomyTest : public EconomyTest {};

TEST_F(ShippedEconomyTest, TheSceneSetsEveryValueTheCurvesDivideByOrScale) {
    std::ifstream in(std::filesystem::path(HAVLOK_DATA_DIR) / "scene" / "main.json");
    nlohmann::json main = nlohmann::json::parse(in);
    nlohmann::json ours = nlohmann::json::array();
    // Only the three economy objects under Managers are taken, so the rest of the scene cannot add
    // load errors or start other systems.
    for (const auto& root : main["objects"]) {
        if (root.value("name", "") != "Managers") continue;
        for (const auto& child : root["children"]) {
            std::string name = child["name"];
            if (name == "ProgressionManager" || name == "CurrencyManager" || name == "XPManager")
                ours.push_back(child);
        }
    }
    // A renamed or moved object stops the test here, before a smaller scene could load without
    // complaint.
    ASSERT_EQ(ours.size(), 3u);
    // The process ID keeps test processes running at the same time from overwriting each other's
    // file.
    auto file = std::filesystem::temp_directory_path() / ("havlok-economy-" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the loader opens it.
    std::ofstream(file) << nlohmann::json{{"objects", ours}}.dump();
    LogCapture log;
    auto report = engine::SceneLoader::Load(scene(), file);
    std::filesystem::remove(file);
    ASSERT_TRUE(report.loaded);
    // On failure the captured log is printed, which tells which field or component the loader
    // rejected.
    EXPECT_EQ(report.errors, 0) << ::testing::PrintToString(log.Messages());

    auto find = [this](const char* name) { return scene().Find(name); };
    ASSERT_TRUE(find("ProgressionManager") && find("CurrencyManager") && find("XPManager"));
    auto* p = find("ProgressionManager")->GetComponent<ProgressionManager>();
    auto* c = find("CurrencyManager")->GetComponent<game::CurrencyManager>();
    ASSERT_TRUE(p && c && find("XPManager")->GetComponent<game::XPManager>());
    EXPECT_GT(p->baseLevelUpXpCost, 0);
    EXPECT_GT(p->baseUpgradeCashCost, 0);
    EXPECT_GT(p->playerLevelsGivenPerSafehouse, 0);
    EXPECT_GT(p->upgradesGivenPerSafehouse, 0);
    // Each count is a divisor for the average rewards, so a zero would make kills in that mode pay
    // nothing.
    for (float spawns : p->averageEnemySpawnsPerLevel) EXPECT_GT(spawns, 0);
    EXPECT_EQ(c->weaponUpgradeRarityMultipliers.size(), 5u);
    EXPECT_FLOAT_EQ(p->baseMultiplier, 1.05f);  // code defaults stay
    EXPECT_EQ(c->scrapPerPlayerLevel, 10);
}

}  // namespace
