#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemySpawnScriptable.h"
#include "enemies/EnemyType.h"
#include "enemies/KitDifficulty.h"
#include "enemies/Okit.h"
#include "enemies/OkitSet.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"
#include "foundation/ProbabilitySet.h"

namespace game {

class Enemy;
class EnemySpawner;
class FollowPlayer;

// The spawn director of a run: frame by frame while in a run it decides when a zombie comes, of which type
// and at which spawn point of its rig, which travels ahead of the player. A level's tuning asset gives the
// curves over the stage, the spawn phases and breaks, the caps and cooldowns per type. It also places the
// authored layouts along the stage, the three waves of standing zombies before the house, sets each level's
// spawning up and offers the tutorial's and the elite's scripted spawns.
class EnemySpawnManager final : public engine::Component {
public:
    enum class EORSpawnState : int { Stage1 = 0, Stage2 = 1, Stage3 = 2 };
    enum class BossSpawnState : int { NotBossLevel = 0, BossNotSpawned = 1, BossSpawned = 2 };

    static constexpr float gridSpacing = 0.5f;
    static constexpr int xSpawnPositions = 11;

    static inline engine::Ref<EnemySpawnManager> instance;

    // Scene values: tuning assets and layouts by resource path.
    std::vector<std::string> introKitData;
    std::vector<std::string> enemySpawnDataPerLevel;
    bool kitsEnabled = true;
    std::vector<std::string> kits;
    float replaceKitWithRandomChance = 0.5f;
    float lengthOfRandomSpawns = 40;
    std::vector<KitDifficulty> kitDifficultiesPerLevel;
    std::vector<float> healthMultipliersPerLevel;
    float gapBetweenKits = 3;
    float vehicleModeSpawnMultiplier = 3;
    float idleDensityEOR = 0.5f;
    std::vector<engine::Ref<EnemySpawner>> allSpawners;
    std::vector<engine::Ref<EnemySpawner>> eorIdleSpawners;
    std::vector<engine::Ref<EnemySpawner>> ftueSideSpawners;
    float distanceFromEndToSpawnBoss = 20;
    float playerDistanceFromEndToTriggerBossSpawn = 30;
    float distanceBeforeBossToStopEnemySpawns = 20;
    float stageOneIdleCheck = 10;
    float stageTwoIdleCheck = 5;
    std::string debugOkit;
    // The layouts of `kits`, loaded and sorted by difficulty when the component is created.
    std::vector<std::shared_ptr<const Okit>> sortedKits;

    // Run state.
    EORSpawnState currentEORSpawnState = EORSpawnState::Stage1;
    float timeUntilNextEnemy = 0;
    float currentEnemySpawnFrequency = 0;
    float timeUntilFrequencyChange = 0;
    float currentHavlokProgress = 0;
    engine::Ref<FollowPlayer> followScript;
    std::shared_ptr<const EnemySpawnScriptable> currentEnemySpawnData;
    ProbabilitySet<EnemyType> currentEnemyTypeSet;
    std::array<int, 9> currentEnemyTypeSetIndexLookup{};   // -1: not in the set
    std::array<float, 9> nextEnemySpawnLookup{};            // game clock; -infinity: no entry
    float nextStandardVariantSpawn = 0;
    ProbabilitySet<engine::Ref<EnemySpawner>> currentSpawnerSet;
    std::vector<engine::Ref<EnemySpawner>> currentSelectedSpawners;
    float spawnCooldownTimer = 0;
    float timeUntilSpawnCooldown = 0;
    bool inSpawnCooldown = false;
    bool spawnFtueIdleEnemy = false;
    float nextCheckForKitSpawnPosition = 0;
    bool currentlyOnPremadeKit = false;
    std::vector<std::shared_ptr<const Okit>> currentLevelPossibleOkits;
    std::vector<std::shared_ptr<const Okit>> possibleKitsToSpawn;
    std::shared_ptr<OkitSet> currentForcedOkitSet;
    float okitStartZ = 0;
    BossSpawnState bossSpawnState = BossSpawnState::NotBossLevel;

    static bool FtueSpawnDisable() { return ftueSpawnDisable; }
    static void FtueSpawnDisable(bool value) { ftueSpawnDisable = value; }
    static std::vector<engine::Ref<Enemy>>& FtueEnemies() { return ftueEnemies; }

    // Timed spawning.
    void EnemiesPerSecondTimers();
    void UpdateTimers();
    void AdjustCurrentZombieFrequency();
    void UpdateSpawnTimers();
    void UpdateCurrentChunkData();
    void CalculateCurrentHavlokProgress();
    void SetCurrentAvailableSpawners(bool endOfStage);
    // Into the reused list `out`: the listed spawners that answer available, in order.
    void GetAvailableSpawners(bool endOfStage, std::vector<engine::Ref<EnemySpawner>>& out);
    void SetCurrentEnemyWeightings();
    void SetEnemyWeighting(EnemyType type);
    int GetMaxOnScreen(EnemyType type) const;
    float GetCooldownTime(EnemyType type) const;
    bool IsCooldownOver(EnemyType type) const;
    void SetNextSpawnTime(EnemyType type);
    bool SpecialEnemiesMaxed() const;
    void SpawnEnemy();
    bool RollForStandardVariant();
    void SpawnBoss();
    float CurrentEnemyHealthMultiplier() const;

    // The level set-up, the layouts and the waves.
    void SpawnInitialEnemies();
    void CheckIfShouldSpawnKit(bool addPositionOffset);
    void SpawnKit(const Okit& okit, float zOffset, bool addPositionOffset);
    void ClearKitFlag() { currentlyOnPremadeKit = false; }
    void UpdateCurrentLevelPossibleOkits();
    void CheckSpawnerPosition();
    void SpawnHavlokChunk();

    // Scripted spawns.
    void SpawnFtueEnemy(EnemyType type, bool invulnerable, int spawnerIndex, bool isElite);
    void SpawnAllFtueEnemys();
    void SpawnNewEnemyVariant(bool isSpeed);
    void SpawnElite();

    std::string TypeName() const override { return "EnemySpawnManager"; }
    static void Describe(engine::Fields<EnemySpawnManager>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    static inline bool ftueSpawnDisable = false;
    static inline std::vector<engine::Ref<Enemy>> ftueEnemies;

    float RigZ() const;
    bool FollowEnabled() const;
    // The draw of a type; none when no type has weight (nothing spawns then).
    std::optional<EnemyType> DrawType() const;
    // A spawner drawn from the current set; none when the set is empty.
    EnemySpawner* DrawSpawner() const;
    void SpawnAt(EnemySpawner* spawner, EnemyType type);
    void ResetTypeSet();

    std::shared_ptr<const Okit> loadedDebugOkit;
    std::vector<engine::Ref<EnemySpawner>> availableScratch;
};

}  // namespace game

template <>
struct game::EnumInfo<game::EnemySpawnManager::BossSpawnState> {
    using S = game::EnemySpawnManager::BossSpawnState;
    static constexpr std::string_view fullName = "EnemySpawnManager+BossSpawnState";
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"NotBossLevel", S::NotBossLevel},
        {"BossNotSpawned", S::BossNotSpawned},
        {"BossSpawned", S::BossSpawned},
    }};
};

template <>
struct game::EnumInfo<game::EnemySpawnManager::EORSpawnState> {
    using S = game::EnemySpawnManager::EORSpawnState;
    static constexpr std::string_view fullName = "EnemySpawnManager+EORSpawnState";
    static constexpr std::array<EnumEntry<S>, 3> entries{{
        {"Stage1", S::Stage1},
        {"Stage2", S::Stage2},
        {"Stage3", S::Stage3},
    }};
};
