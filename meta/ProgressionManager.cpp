/*
 * Raises one base multiplier to a level number to get prices, XP, enemy health, kill rewards and
 * weapon damage. Init publishes the manager through Inst and the static curves read their settings
 * from there, so without it they log an error and give 0 or change nothing. The Update methods
 * keep their results in shared static values, which hold until the next call. Prices and damage
 * are worked out afresh on each call, and cash drops and weapon damage also weigh the upgrades
 * bought so far.
 */
#include "meta/ProgressionManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/EnemySpawnManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "foundation/OrvUtils.h"
#include "foundation/SavedKeys.h"
#include "meta/InventoryManager.h"
#include "meta/UpgradeManager.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"

namespace game {

HAVLOK_COMPONENT(ProgressionManager)

void ProgressionManager::BloodMoonDifficultyOverride::Describe(engine::Fields<BloodMoonDifficultyOverride>& f) {
    f.Field("levelNumber", &BloodMoonDifficultyOverride::levelNumber);
    f.Field("minEnemyHealthMultiplier", &BloodMoonDifficultyOverride::minEnemyHealthMultiplier);
    f.Field("maxEnemyHealthMultiplier", &BloodMoonDifficultyOverride::maxEnemyHealthMultiplier);
}

// Lists the tunable settings only; the Current values and the blood-moon lookup are worked out at
// run time and are left out.
void ProgressionManager::Describe(engine::Fields<ProgressionManager>& f) {
    f.Field("levelsToGenerate", &ProgressionManager::levelsToGenerate);
    f.Field("baseMultiplier", &ProgressionManager::baseMultiplier);
    f.Field("playerLevelsGivenPerSafehouse", &ProgressionManager::playerLevelsGivenPerSafehouse);
    f.Field("upgradesGivenPerSafehouse", &ProgressionManager::upgradesGivenPerSafehouse);
    f.Field("upgradesNeededPerSafehouse", &ProgressionManager::upgradesNeededPerSafehouse);
    f.Field("pctUpgradeWeighting", &ProgressionManager::pctUpgradeWeighting);
    f.Field("baseEnemyHealth", &ProgressionManager::baseEnemyHealth);
    f.Field("speedZombieMultiplier", &ProgressionManager::speedZombieMultiplier);
    f.Field("tankZombieMultiplier", &ProgressionManager::tankZombieMultiplier);
    f.Field("critterZombieMultiplier", &ProgressionManager::critterZombieMultiplier);
    f.Field("stalkerZombieMultiplier", &ProgressionManager::stalkerZombieMultiplier);
    f.Field("shielderZombieMultiplier", &ProgressionManager::shielderZombieMultiplier);
    f.Field("shielderZombieShieldMultiplier", &ProgressionManager::shielderZombieShieldMultiplier);
    f.Field("bloodMoonDifficultyOverrides", &ProgressionManager::bloodMoonDifficultyOverrides);
    f.Field("baseLevelUpXpCost", &ProgressionManager::baseLevelUpXpCost);
    f.Field("baseUpgradeCashCost", &ProgressionManager::baseUpgradeCashCost);
    f.Field("averageEnemySpawnsPerLevel", &ProgressionManager::averageEnemySpawnsPerLevel);
    f.Field("levelsTilWeaponDeterioratesPerRarity", &ProgressionManager::levelsTilWeaponDeterioratesPerRarity);
    f.Field("weaponDamageDeteriorationPerLevel", &ProgressionManager::weaponDamageDeteriorationPerLevel);
    f.Field("weaponDamageDeteriorationCap", &ProgressionManager::weaponDamageDeteriorationCap);
}

// A missing key reads as 0, and any stored number other than 1 also counts as false.
bool ProgressionManager::IsPreRefactorPlayer() {
    return engine::PlayerPrefs::GetInt(SavedKeys::IsPreRefactorPlayer.key, 0) == 1;
}
void ProgressionManager::IsPreRefactorPlayer(bool value) {
    engine::PlayerPrefs::SetInt(SavedKeys::IsPreRefactorPlayer.key, value ? 1 : 0);
}
bool ProgressionManager::NewProgressionSystemChecked() {
    return engine::PlayerPrefs::GetInt(SavedKeys::NewProgressionSystemChecked2.key, 0) == 1;
}
void ProgressionManager::NewProgressionSystemChecked(bool value) {
    engine::PlayerPrefs::SetInt(SavedKeys::NewProgressionSystemChecked2.key, value ? 1 : 0);
}

// The list counts levels from 1 and the lookup from 0, so an override for level 5 is stored under
// key 4. Entries already in the static map are kept, so DeInit has to run before another manager's
// overrides can take their place.
void ProgressionManager::Init() {
    Inst = this;
    for (const BloodMoonDifficultyOverride& o : bloodMoonDifficultyOverrides)
        BloodMoonOverrideLookup.try_emplace(o.levelNumber - 1, o);  // the first of a level wins
}

// The Current values are not reset here and keep their last numbers.
void ProgressionManager::DeInit() {
    BloodMoonOverrideLookup = {};
    Inst.reset();
}

// The operation name serves only the log text. On nullptr the getters return 0, while the Update
// methods leave early with the previous Current values intact.
const ProgressionManager* ProgressionManager::Settings(const char* operation) {
    if (Inst) return Inst.get();
    engine::Debug::LogError(std::string("[ProgressionManager] ") + operation + ": no progression manager has started");
    return nullptr;
}

// Level 0 is a usable fallback because any multiplier to the power 0 is 1, which leaves the plain
// base price.
int ProgressionManager::GlobalLevelNumber() {
    if (ChapterManager::instance) return ChapterManager::instance->ChapterIndependentSafeHouseIndex();
    engine::Debug::LogWarning("[ProgressionManager] no chapter manager; pricing at level 0");
    return 0;
}

float ProgressionManager::SpawnsPerLevel(const ProgressionManager& settings, GameMode gameMode,
                                         const char* operation) {
    // A negative mode turns into a huge unsigned index, so this one bounds check covers both ends
    // of the array.
    size_t index = static_cast<size_t>(gameMode);
    float spawns = index < settings.averageEnemySpawnsPerLevel.size() ? settings.averageEnemySpawnsPerLevel[index] : 0;
    if (spawns > 0 && std::isfinite(spawns)) return spawns;
    engine::Debug::LogError(std::string("[ProgressionManager] ") + operation + ": no enemy count for game mode " +
                            std::to_string(static_cast<int>(gameMode)) + "; a kill is worth nothing");
    return 0;
}

double ProgressionManager::GetLevelUpXpCost(int level) {
    const ProgressionManager* s = Settings("GetLevelUpXpCost");
    if (!s) return 0;
    // The power is taken in double because it grows quickly with the level. With a multiplier of
    // 1.05 and a base cost of 100, level 0 costs 100 and level 10 about 163.
    return std::pow(static_cast<double>(s->baseMultiplier), level) * s->baseLevelUpXpCost;
}

double ProgressionManager::GetCurrentLevelUpCost() { return GetLevelUpXpCost(XPManager::CurrentPlayerLevel); }

double ProgressionManager::GetUpgradeCashCost(int level) {
    const ProgressionManager* s = Settings("GetUpgradeCashCost");
    if (!s) return 0;
    return std::pow(static_cast<double>(s->baseMultiplier), level) * s->baseUpgradeCashCost;
}

double ProgressionManager::GetUpgradeCashCost() { return GetUpgradeCashCost(XPManager::CurrentPlayerLevel); }

double ProgressionManager::GetCurrentSafeHouseUpgradeCost() { return GetUpgradeCashCost(GlobalLevelNumber()); }

// Takes a snapshot: a later change of the spawn manager's multiplier or of the settings shows only
// after the next call.
void ProgressionManager::UpdateEnemyHealths(int levelIndex) {
    const ProgressionManager* s = Settings("UpdateEnemyHealths");
    if (!s) return;
    // Every fifth level keeps the health of the one before it.
    int exponent = (levelIndex + 1) % 5 == 0 ? levelIndex - 1 : levelIndex;
    // Index 3 uses exponent 3, index 4 uses 3 again, and index 5 uses 5, so the step held back is
    // made up on the following level.
    double x = std::pow(static_cast<double>(s->baseMultiplier), exponent);
    if (ChapterManager::instance && EnemySpawnManager::instance)
        x *= EnemySpawnManager::instance->CurrentEnemyHealthMultiplier();
    // All kinds scale from this one number, so their ratios hold at every level. With x at 1 and a
    // base of 30, a tank multiplier of 2.75 gives 82.5 and a shield multiplier of 5 gives 150.
    double base = x * s->baseEnemyHealth;
    CurrentStandardEnemyHealth = base;
    CurrentIdleEnemyHealth = base;
    CurrentSpeedEnemyHealth = base * s->speedZombieMultiplier;
    CurrentTankEnemyHealth = base * s->tankZombieMultiplier;
    CurrentCritterEnemyHealth = base * s->critterZombieMultiplier;
    CurrentStalkerEnemyHealth = base * s->stalkerZombieMultiplier;
    CurrentShielderEnemyHealth = base * s->shielderZombieMultiplier;
    CurrentShielderEnemyShieldHealth = base * s->shielderZombieShieldMultiplier;
}

void ProgressionManager::UpdateAverageEnemyXpAmount(int level, GameMode gameMode) {
    const ProgressionManager* s = Settings("UpdateAverageEnemyXpAmount");
    if (!s) return;
    // The total is stored before the enemy count is looked up, so a missing count zeroes only the
    // reward per kill. With a level cost of 100, 2 levels given and 50 enemies, the total is 200
    // and each kill pays 4.
    CurrentTotalEnemyXpReward = GetLevelUpXpCost(level) * s->playerLevelsGivenPerSafehouse;
    float spawns = SpawnsPerLevel(*s, gameMode, "UpdateAverageEnemyXpAmount");
    CurrentAverageEnemyXpReward = spawns > 0 ? CurrentTotalEnemyXpReward / spawns : 0;
}

void ProgressionManager::UpdateEnemyCashAmount(int level, GameMode gameMode) {
    const ProgressionManager* s = Settings("UpdateEnemyCashAmount");
    if (!s) return;
    int cashBought = UpgradeManager::CashCounter();
    // The number of cash upgrades a player on pace would own by this level: 6 needed per safehouse
    // at level 4 gives 6 / 3 * 4 = 8.
    float expected = s->upgradesNeededPerSafehouse / 3 * level;
    // Level 0 expects no upgrades, so it takes the full weight instead of dividing by zero. The
    // blend is unclamped, so buying ahead of pace goes on raising the drop.
    double weight = expected <= 0 ? s->pctUpgradeWeighting
                                  : OrvUtils::LerpUnclamped(0, s->pctUpgradeWeighting, cashBought / expected);
    // The price exponent is the expected count cut to a whole number, not the level. With a
    // weighting of 0.5 the last factor is 0.5 with no cash upgrades, 1 on pace and 1.5 at twice
    // the pace.
    CurrentTotalEnemyCashDrop = GetUpgradeCashCost(static_cast<int>(expected)) * s->upgradesGivenPerSafehouse *
                                (weight + 1 - s->pctUpgradeWeighting);
    // Comes before the division below, so the cash per kill is tripled too.
    if (level == 0) CurrentTotalEnemyCashDrop *= 3;
    float spawns = SpawnsPerLevel(*s, gameMode, "UpdateEnemyCashAmount");
    CurrentAverageEnemyCashDrop = spawns > 0 ? CurrentTotalEnemyCashDrop / spawns : 0;
}

double ProgressionManager::GetBulletDamage(int weaponLevel, Rarity weaponRarity, float shotsToKillStandardEnemy,
                                           double& critDamage) {
    int damageBought = UpgradeManager::DamageCounter();
    int critBought = UpgradeManager::CriticalCounter();
    // Without the design tuning no shot is critical: a multiplier of 1 leaves the plain damage.
    float criticalHitMultiplier = 1;
    // Any value above 1 passes the frequency check in the overload below; with a multiplier of 1
    // the formula then gives (2b - b) / 1 = b.
    int criticalHitFrequency = 2;
    if (DesignManager::instance) {
        criticalHitMultiplier = DesignManager::instance->criticalHitMultiplier;
        criticalHitFrequency = DesignManager::instance->criticalHitFrequency;
    } else {
        engine::Debug::LogError("[ProgressionManager] GetBulletDamage: no design tuning; no critical hits");
    }
    return GetBulletDamage(weaponLevel, weaponRarity, GlobalLevelNumber(), shotsToKillStandardEnemy, damageBought,
                           critBought, criticalHitMultiplier, criticalHitFrequency, critDamage);
}

double ProgressionManager::GetBulletDamage(int weaponLevel, Rarity, int safehouseLevel,
                                           float shotsToKillStandardEnemy, int damageUpgradesBought,
                                           int critUpgradesBought, float criticalHitMultiplier,
                                           int criticalHitFrequency, double& critAdditionalDamage) {
    // Set first so that the caller gets a defined value even when the settings are absent.
    critAdditionalDamage = 0;
    const ProgressionManager* s = Settings("GetBulletDamage");
    if (!s) return 0;
    // Written as a negated comparison so that NaN is caught as well as zero and negative numbers.
    if (!(shotsToKillStandardEnemy > 0) || !std::isfinite(shotsToKillStandardEnemy)) {
        engine::Debug::LogError("[ProgressionManager] GetBulletDamage: shots to kill " +
                                std::to_string(shotsToKillStandardEnemy) + " is not positive; using 1");
        shotsToKillStandardEnemy = 1;
    }
    const float B = s->baseMultiplier;
    const float W = s->pctUpgradeWeighting;

    // The mode comes from the chapter's current level, not from the safehouseLevel argument, which
    // matters only inside this branch.
    bool vehicleLevel = ChapterManager::instance &&
                        ChapterManager::CurrentChapter().GetLevelGamemode(
                            ChapterManager::instance->currentSafeHouseIndex) == GameMode::Vehicle;
    if (vehicleLevel) {
        // Weapon level and upgrades play no part here: damage follows the same power curve as
        // enemy health.
        double d = std::pow(static_cast<double>(B), safehouseLevel) * s->baseEnemyHealth / shotsToKillStandardEnemy;
        critAdditionalDamage = d * criticalHitMultiplier - d;
        return d;
    }

    // A level 1 weapon gets exponent 0 and so the base damage; lower levels are treated the same.
    int n = std::max(weaponLevel - 1, 0);
    float expected = s->upgradesNeededPerSafehouse / 3 * n;
    float b = s->baseEnemyHealth / shotsToKillStandardEnemy;
    // The two shares add up to the multiplier minus 1. With 1.05 and a weighting of 0.5 each is
    // 0.025, so growth per level is 1.025 without upgrades, 1.05 on pace and 1.075 at twice the
    // pace.
    float upgradeShare = (B - 1) * W;
    float ownGrowth = (B - 1) * (1 - W);
    const float tiny = std::numeric_limits<float>::denorm_min();

    // With nothing expected the upgrade share is 0, which avoids a division by zero and leaves the
    // weapon's own growth alone.
    double uc = expected > tiny ? OrvUtils::LerpUnclamped(0, upgradeShare, critUpgradesBought / expected) : 0;
    critAdditionalDamage = (criticalHitMultiplier * b - b) * std::pow(uc + ownGrowth + 1, n);

    double ud = expected > tiny ? OrvUtils::LerpUnclamped(0, upgradeShare, damageUpgradesBought / expected) : 0;
    double growth = std::pow(ud + ownGrowth + 1, n);
    if (criticalHitFrequency <= 1) {
        // Every shot would be critical: the normal share is undefined, so give the plain damage.
        engine::Debug::LogError("[ProgressionManager] GetBulletDamage: critical hit frequency " +
                                std::to_string(criticalHitFrequency) + " must be above 1");
        return b * growth;
    }
    double f = criticalHitFrequency;
    // Solves (f - 1) * normal + multiplier * b = f * b, lowering normal shots to make room for one
    // critical in every f. With b 10, multiplier 2 and f 5, it gives (50 - 20) / 4 = 7.5, and 4 *
    // 7.5 + 20 = 50.
    return (f * b - criticalHitMultiplier * b) / (f - 1) * growth;
}

// TODO: InventoryManager::CalculateWeaponRating of a Rare weapon at the level once the inventory exists.
int32_t ProgressionManager::GetWeaponRatingOfHavlok(int level) {
    return InventoryManager::CalculateWeaponRating(InventoryItem(), static_cast<int>(Rarity::Rare), level);
}

// Matches ownGrowth in GetBulletDamage; together with UpgradeMultiplierIncrement it makes up the
// whole multiplier minus 1.
float ProgressionManager::BaseMultiplierIncrement() const { return (baseMultiplier - 1) * (1 - pctUpgradeWeighting); }

float ProgressionManager::UpgradeMultiplierIncrement() const { return (baseMultiplier - 1) * pctUpgradeWeighting; }

}  // namespace game
