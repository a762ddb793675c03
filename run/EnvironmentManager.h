#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game {

// The level builder: the stage's length and the player's remaining distance, which the score, the distance
// bar and the highscore read. For now it measures the stage; placing the kits comes with the kits.
class EnvironmentManager final : public engine::Component {
public:
    static inline engine::Ref<EnvironmentManager> instance;
    // The tint of the player and the zombies in the current zone.
    static const engine::Color& CurrentZoneHighlight() { return currentZoneHighlight; }

    engine::Ref<engine::Transform> kitParent;
    int kitsToSpawnAhead = 3;
    float standardKitLength = 40;
    float standardHavlokEntryDistance = 10;
    float havlokStandingOffset = 10;

    static float TotalZoneLengthPreviousZone() { return totalZoneLengthPreviousZone; }
    static void TotalZoneLengthPreviousZone(float value) { totalZoneLengthPreviousZone = value; }

    float totalSafeHouseDistance = 0;
    int currentSafeHouseProgression = 0;
    bool allKitsSpawned = false;
    float previousHavlokTotal = 0;

    bool BloodMoonActive() const { return bloodMoonActive; }
    // Ends the blood moon; immediate skips the fade back.
    void EndBloodMoon(bool immediate);

    void Init();
    static void DeInit();
    void SpawnInitialKits();
    void UnloadObjectPools();
    void SetPreviousHavlokTotal(float _position, bool _havlokReached);
    void OpenHavlokBackGate();
    float PlayerDistanceFromSafeHouse(bool _eor) const;
    static float TotalZoneLength();
    static float TotalPreviousZoneLength();
    void SetLightingValues();

    std::string TypeName() const override { return "EnvironmentManager"; }
    static void Describe(engine::Fields<EnvironmentManager>& f);

private:
    static inline float totalZoneLengthPreviousZone = 0;
    bool bloodMoonActive = false;
    static inline engine::Color currentZoneHighlight{1, 1, 1, 1};
};

}  // namespace game
