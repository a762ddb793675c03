#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "meta/Rarity.h"
#include "run/GameMode.h"

namespace game {

// The game's growth curves, all driven by one base multiplier: XP per player level, cash prices, enemy
// health, XP and cash per kill, and weapon damage with the upgrades bought. Also keeps the per-level
// blood-moon health overrides. The curves are static and read the settings of Inst.
class ProgressionManager final : public engine::Component {
public:
    struct BloodMoonDifficultyOverride {
        int32_t levelNumber = 0;  // 1-based global level number
        float minEnemyHealthMultiplier = 2;
        float maxEnemyHealthMultiplier = 2.5f;

        static void Describe(engine::Fields<BloodMoonDifficultyOverride>& f);
    };

    // Settings (scene values).
    int32_t levelsToGenerate = 500;
    float baseMultiplier = 1.05f;
    float playerLevelsGivenPerSafehouse = 0;
    float upgradesGivenPerSafehouse = 0;
    float upgradesNeededPerSafehouse = 0;
    float pctUpgradeWeighting = 0.5f;
    int32_t baseEnemyHealth = 30;
    float speedZombieMultiplier = 0.5f;
    float tankZombieMultiplier = 2.75f;
    float critterZombieMultiplier = 0.35f;
    float stalkerZombieMultiplier = 1;
    float shielderZombieMultiplier = 1;
    float shielderZombieShieldMultiplier = 5;
    std::vector<BloodMoonDifficultyOverride> bloodMoonDifficultyOverrides;
    int32_t baseLevelUpXpCost = 0;
    int32_t baseUpgradeCashCost = 0;
    std::array<float, 5> averageEnemySpawnsPerLevel{};  // indexed by GameMode
    std::vector<int32_t> levelsTilWeaponDeterioratesPerRarity;
    float weaponDamageDeteriorationPerLevel = 0.1f;
    float weaponDamageDeteriorationCap = 0.5f;

    static inline engine::Ref<ProgressionManager> Inst;

    // Base health of each enemy kind for the current level.
    static inline double CurrentStandardEnemyHealth = 0;
    static inline double CurrentIdleEnemyHealth = 0;
    static inline double CurrentSpeedEnemyHealth = 0;
    static inline double CurrentTankEnemyHealth = 0;
    static inline double CurrentCritterEnemyHealth = 0;
    static inline double CurrentStalkerEnemyHealth = 0;
    static inline double CurrentShielderEnemyHealth = 0;
    static inline double CurrentShielderEnemyShieldHealth = 0;
    // XP and cash of all kills of the level and of one kill.
    static inline double CurrentTotalEnemyXpReward = 0;
    static inline double CurrentAverageEnemyXpReward = 0;
    static inline double CurrentTotalEnemyCashDrop = 0;
    static inline double CurrentAverageEnemyCashDrop = 0;
    // Keyed by the 0-based global level number.
    static inline std::map<int, BloodMoonDifficultyOverride> BloodMoonOverrideLookup;

    // Preference flags kept straight in the engine's preferences.
    static bool IsPreRefactorPlayer();
    static void IsPreRefactorPlayer(bool value);
    static bool NewProgressionSystemChecked();
    static void NewProgressionSystemChecked(bool value);

    void Init();
    static void DeInit();

    static double GetLevelUpXpCost(int level);
    // The XP needed from the player's level to the next.
    static double GetCurrentLevelUpCost();
    static double GetUpgradeCashCost(int level);
    // At the player's level.
    static double GetUpgradeCashCost();
    // At the global level number.
    static double GetCurrentSafeHouseUpgradeCost();

    static void UpdateEnemyHealths(int levelIndex);
    static void UpdateAverageEnemyXpAmount(int level, GameMode gameMode);
    static void UpdateEnemyCashAmount(int level, GameMode gameMode);

    // At the global level number with the upgrades bought and the design's critical-hit tuning.
    static double GetBulletDamage(int weaponLevel, Rarity weaponRarity, float shotsToKillStandardEnemy,
                                  double& critDamage);
    static double GetBulletDamage(int weaponLevel, Rarity weaponRarity, int safehouseLevel,
                                  float shotsToKillStandardEnemy, int damageUpgradesBought, int critUpgradesBought,
                                  float criticalHitMultiplier, int criticalHitFrequency, double& critAdditionalDamage);
    static int32_t GetWeaponRatingOfHavlok(int level);

    float BaseMultiplierIncrement() const;
    float UpgradeMultiplierIncrement() const;

    static void Describe(engine::Fields<ProgressionManager>& f);
    std::string TypeName() const override { return "ProgressionManager"; }

private:
    // The manager whose settings drive the curves; a missing one is logged and gives nullptr.
    static const ProgressionManager* Settings(const char* operation);
    static int GlobalLevelNumber();
    // The expected enemy count of a mode; a missing or non-positive count is logged and gives 0.
    static float SpawnsPerLevel(const ProgressionManager& settings, GameMode gameMode, const char* operation);
};

}  // namespace game
