#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "foundation/ProbabilitySet.h"
#include "run/EnvironmentColourData.h"
#include "run/EnvironmentKitData.h"
#include "run/ProgressionChunk.h"
#include "run/ProgressionChunkType.h"
#include "run/ProgressionTypes.h"

namespace engine {
class AudioMixerSnapshot;
class Light;
class Transform;
}  // namespace engine

namespace game {

class Kit;

// The level builder: each level is a stage of environment kits placed end to end along +z, from the house
// where the last level ended to the next house. It places the first kits at a level start, one ahead and
// one removed behind as the player runs, notices the arrival at the house, and measures the stage's length
// and the player's remaining distance. It also owns the stage lighting, fog and weather, the menu lighting,
// the (switched-off) blood moon and the special props on the kits.
class EnvironmentManager final : public engine::Component {
public:
    using ChunkRef = std::shared_ptr<const ProgressionChunk>;

    static inline engine::Ref<EnvironmentManager> instance;

    bool isLightingTest = false;
    std::vector<engine::Template> explosivePrefabs;
    std::vector<engine::Template> powerupPrefabs;
    engine::Template cashPickupPrefab;
    engine::Ref<engine::Transform> lightRotationOffset;
    EnvironmentColourData mainMenuLightingData;
    float distanceToLerp = 50;
    engine::Color defaultAmbientColour{0.2f, 0.2f, 0.2f, 1};

    static bool ShouldChangeHiglight() { return shouldChangeHiglight; }
    static const engine::Color& CurrentZoneHighlight() { return currentZoneHighlight; }
    // The blood moon's grading writes the tint too.
    static void CurrentZoneHighlight(const engine::Color& value) { currentZoneHighlight = value; }
    static const engine::Color& previousZoneHighlight() { return previousHighlight; }

    EnvironmentColourData currentColourData;
    EnvironmentColourData nextColourData;
    bool BloodMoonActive() const { return bloodMoonActive; }
    float BloodMoonLength() const { return bloodMoonLength; }
    bool bloodMoonThisZone = false;
    engine::Ref<engine::AudioMixerSnapshot> snapshotNormal;
    engine::Ref<engine::AudioMixerSnapshot> snapshotBloodMoon;

    engine::Ref<engine::Transform> kitParent;
    int kitsToSpawnAhead = 3;
    float standardKitLength = 40;
    float standardHavlokEntryDistance = 10;
    float havlokStandingOffset = 10;
    std::vector<EnvironmentKitData> allEnvironmentKitData;
    std::vector<ProgressionChunk> allProgressionChunks;

    static inline std::map<ProgressionTypes, EnvironmentKitData> environmentKitData;
    static inline std::map<ProgressionChunkType, ChunkRef> progressionChunkData;

    static float TotalZoneLengthPreviousZone() { return totalZoneLengthPreviousZone; }
    // Oldest first: the kit behind the player, the one it is in and those ahead.
    static std::vector<engine::Ref<Kit>>& CurrentActiveKits() { return currentActiveKits; }
    // The stage being built: the next level's once the rollover has come.
    static const ProgressionChunk* CurrentProgressionData() { return currentProgressionData.get(); }

    float totalSafeHouseDistance = 0;
    int currentSafeHouseProgression = 0;
    bool allKitsSpawned = false;
    engine::Ref<Kit> currentKit;
    engine::Ref<Kit> currentHavlokKit;
    ProbabilitySet<engine::Template> currentKitProbability;
    float previousHavlokTotal = 0;
    std::map<ProgressionTypes, std::vector<engine::Template>> currentKitPool;

    // Start-up and the settings restart.
    void Init();
    static void DeInit();

    // The track.
    void SpawnInitialKits();
    void UnloadObjectPools();
    void SetPreviousHavlokTotal(float _position, bool _havlokReached);
    void OpenHavlokBackGate();
    float PlayerDistanceFromSafeHouse(bool _eor) const;
    static float TotalZoneLength();
    static float TotalPreviousZoneLength();
    Kit* SpawnKit(const engine::Template& _kitToSpawn, bool _firstKit);
    engine::Template GetKitToSpawn(ProgressionTypes _type);
    void LoadChunkKits(const std::vector<ProgressionTypes>& environments, ProgressionTypes prevSafehouse);
    void LoadChunkKit(ProgressionTypes pt);
    void PopKit(int _index);
    void RemoveExistingKits();
    void HavlokReached();
    void SetTotalDistance(const ProgressionChunk& _currentData);
    void PopulateEnvironmentKitData();
    void PopulateProgressionChunkData();

    // Special props.
    bool TrySpawnExplosive(Kit* _kit);
    bool TrySpawnPowerup(Kit* _kit);

    // Lighting, fog and weather.
    void SetLightingValues();
    void LerpLighting();
    void SetCurrentAndNextColourData();
    void CheckForPFX();
    void SetMainMenuLighting();
    void CheckForBloodMoonActivation();
    void EndBloodMoon(bool _immediate);
    void CheckForBloodMoonThisZone() { bloodMoonThisZone = false; }

    // The stage record of a global level number (chapters as the chapter model maps them); none when the
    // level's stage has no record.
    static ChunkRef StageOfGlobalLevel(int level);
    // The stage record of the current chapter and level.
    static ChunkRef StageOfCurrentLevel();

    std::string TypeName() const override { return "EnvironmentManager"; }
    static void Describe(engine::Fields<EnvironmentManager>& f);

protected:
    void Update() override;

private:
    static inline float totalZoneLengthPreviousZone = 0;
    static inline std::vector<engine::Ref<Kit>> currentActiveKits;
    static inline ChunkRef currentProgressionData;
    static inline bool shouldChangeHiglight = false;
    static inline engine::Color currentZoneHighlight{1, 1, 1, 1};
    static inline engine::Color previousHighlight{1, 1, 1, 1};

    void UpdateProgression();
    void UpdateHighlightFlag();
    // The tables' faults, logged once at start-up.
    void CheckTables() const;
    // Where the stage's placing starts in its list; never below 0.
    int StartIndex(int stageLength) const;
    // The sun light, found once through the player.
    engine::Light* Sun() const;
    void ApplyLighting(const EnvironmentColourData& d);

    bool bloodMoonActive = false;
    float bloodMoonLength = 0;
};

}  // namespace game
