#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EliteData.h"
#include "enemies/Element.h"
#include "enemies/EnemyData.h"
#include "enemies/EnemyType.h"
#include "enemies/GeneratedEliteList.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "foundation/Haptics.h"
#include "foundation/TemplatePools.h"
#include "meta/ProgressionManager.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace game {

class Enemy;

// The roster of the normal zombies: the templates of every type and element variant with one pool each,
// handing zombies out to the spawners and taking them back, counting what is on screen, and, once per frame
// while in a run, stepping every active zombie and publishing the frame's facts (the nearest zombie, whether
// the player has passed them all, whether an icy runner slows the player). It also decides how strong the
// zombies are along the stage, which come as element variants, and the saved elite of every elite level.
class EnemyManager final : public engine::Component {
public:
    static constexpr int VariantEffectPoolSize = 3;
    static constexpr int TypeCount = 9;

    // Zombies on screen per type; a type the chapter does not allow counts like any other.
    using TypeCounts = std::array<int, TypeCount>;

    static inline engine::Ref<EnemyManager> instance;
    static inline std::map<EnemyType, std::vector<engine::Template>> enemyPrefabs;
    static inline std::map<EnemyType, std::map<Element, EnemyData::EnemyVariant>> variantLookup;
    static inline std::map<EnemyType, std::vector<EnemyData::VariantProbability>> variantProbabilities;
    // The hazard pools, by effect template.
    static inline TemplatePools variantEffectPools;
    // The shader property of the zone tint on zombies and bodies.
    static const int enemyColourProperty;
    // The active zombie nearest the player this frame, and how far it is (+infinity with none active).
    static inline engine::Ref<Enemy> ClosestEnemyToPlayer;
    static inline float ClosestEnemyToPlayerDistance = 0;
    static inline engine::Ref<Enemy> EarliestShootableZombie;
    // No zombie is ahead of the player until the roster finds one.
    static inline bool PlayerPastAllZombies = true;
    // The player node's world position while the roster steps its zombies, read once for the whole pass;
    // none outside the pass.
    static const engine::Vector3* PlayerNodeDuringStep() { return stepPlayerNode; }
    // The instance while it steps its zombies (so what they read of it costs no handle check); none outside
    // that pass, or while another roster steps.
    static const EnemyManager* InstanceDuringStep() { return stepInstance; }
    static inline bool FrostEffectActive = false;
    // Every live hazard adds its own recycling here; raised at each level start and continue.
    static inline engine::Callback<> ClearVariantEffects;

    // Scene values.
    int standardPoolSize = 10;
    int elitePoolSize = 2;
    bool bossesEnabled = false;
    float enemyFollowStartDist = 5;
    HapticTypes enemyDeathHapticType = HapticTypes::Selection;
    float distanceSpeed = 1;
    float pushBackStrength = 5;
    int numEliteCritters = 1;
    std::vector<EliteData> eliteData;
    std::vector<EnemyData> allEnemyData;
    float maxZoneMultilpier = 2;
    float minZoneMultilpier = 1;
    float bloodMoonStartPercentage = 0.5f;
    float minBloodMoonMultiplier = 1.5f;
    float maxBloodMoonMultiplier = 3.5f;
    engine::Template deathPFX;
    engine::Template deathPFXLod;
    std::shared_ptr<engine::Material> freezeMAT;   // the frozen look of every damageable
    bool debugDontFreezeOnHit = false;             // no hit stun

    // Run state.
    // In the order listed. A zombie torn down takes itself out (ForgetEnemy): its place is left empty, so a walk
    // of the list by index stays in step, and the roster's next pass drops it.
    std::vector<Enemy*> activeEnemies;
    std::vector<engine::Ref<Enemy>> dyingEnemies;
    int CurrentSpecialEnemies = 0;
    TypeCounts CurrentEnemiesOnScreen{};
    TemplatePools enemyRecycleStacks;
    GeneratedEliteList generatedElites;
    bool generatedElitesLoaded = false;
    std::optional<EnemyData::EnemyVariant> newVariantUnlock;
    std::optional<ProgressionManager::BloodMoonDifficultyOverride> bloodMoonOverride;
    bool hasSpawnedEndOfLevelVariant = false;
    float playerPreviousPos = -100;
    double currentHighestHealthValue = 0;

    double CurrentStandardEnemyHealth = 0;
    double CurrentIdleEnemyHealth = 0;
    double CurrentSpeedEnemyHealth = 0;
    double CurrentTankEnemyHealth = 0;
    double CurrentCritterEnemyHealth = 0;
    double CurrentStalkerEnemyHealth = 0;
    double CurrentShielderEnemyHealth = 0;
    double CurrentShielderEnemyShieldHealth = 0;

    int CurrentElitesOnScreen() const { return currentElitesOnScreen; }
    void CurrentElitesOnScreen(int value) { currentElitesOnScreen = value; }
    int OnScreen(EnemyType type) const;
    const engine::Template& DeathPFX() const;

    // Start-up and the settings restart.
    void Init();
    static void DeInit();
    void PopulateEnemyDictionary();
    void PlayInitialPFX();

    // Spawning and recycling.
    engine::GameObject* SpawnEnemy(EnemyType type, std::optional<Element> element, engine::Transform* parent,
                                   bool isElite, bool isEndOfLevel);
    void RecycleEnemy(Enemy* zombie);
    engine::GameObject* SpawnElementEffectInstance(const engine::Template& effect, const engine::Vector3& position);
    void KillEnemy(Enemy* zombie, int index);
    // Empties the places of a zombie torn down (the instance's list is the one the zombies are listed in).
    void ForgetEnemy(const Enemy* zombie);
    void ClearAllEnemies();
    void RemoveAllEnemies();

    // Strength and variants of the level.
    void CalculateCurrentEnemyHealth();
    void AssignCurrentEnemyHealth(int index = 0);
    double GetCurrentEnemyHealth(EnemyType type) const;
    void PrepareEnemiesForGame();
    void AssignVariantProbabilities();
    std::optional<EnemyData::EnemyVariant> CheckVariantUnlock(int chapterIndex, int levelIndex) const;
    void UpdateEnemyColours(int count);

    // Elites.
    bool IsEliteLevel(int level) const;
    bool IsEliteLevelCurrently() const;
    // Null when the level has none (yet).
    const GeneratedElite* GetElite(int level) const;
    void GenerateElite(int level);
    void SaveGeneratedElites();
    void LoadGeneratedElites();
    int GetEliteIndex(int level) const;
    int GetEliteLevelIndex(int eliteIndex) const;

    void UpdateRemoteVariables();

    // What a zombie template's description says of its Enemy component, following the templates it is built
    // on: its type (none when it sets none) and a hazard template it names.
    static std::optional<EnemyType> TypeOfTemplate(const engine::Template& prefab);
    static engine::Template EffectTemplateOf(const engine::Template& prefab, const char* field);
    int CalculateMinigameEnemyDifficulty(float) const { return 0; }

    std::string TypeName() const override { return "EnemyManager"; }
    static void Describe(engine::Fields<EnemyManager>& f);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateEnemies();
    void CleanDyingList();
    // The scale of every type's health at the player's place in the stage.
    void ApplyHealthScale(double scale);
    // The template a spawn of the type takes, after the variant roll.
    engine::Template ChooseTemplate(EnemyType type, std::optional<Element> element, bool isElite, bool isEndOfLevel);
    // A new elite at that index, replacing or appending it.
    void GenerateEliteAt(int eliteIndex);
    void Count(EnemyType type, bool isElite, int delta);

    static inline const engine::Vector3* stepPlayerNode = nullptr;
    static inline const EnemyManager* stepInstance = nullptr;
    int currentElitesOnScreen = 0;
    unsigned long long remoteToken = 0;
};

}  // namespace game
