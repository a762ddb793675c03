#include "run/EnvironmentManager.h"

#include <algorithm>

#include "engine/AudioCues.h"
#include "engine/ComponentRegistry.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "foundation/UlmUtils.h"
#include "run/Player.h"

namespace game {

HAVLOK_COMPONENT(EnvironmentManager)

void EnvironmentManager::Describe(engine::Fields<EnvironmentManager>& f) {
    f.Field("kitParent", &EnvironmentManager::kitParent);
    f.Field("kitsToSpawnAhead", &EnvironmentManager::kitsToSpawnAhead);
    f.Field("standardKitLength", &EnvironmentManager::standardKitLength);
    f.Field("standardHavlokEntryDistance", &EnvironmentManager::standardHavlokEntryDistance);
    f.Field("havlokStandingOffset", &EnvironmentManager::havlokStandingOffset);
}

void EnvironmentManager::Init() {
    if (!instance) instance = this;
    currentSafeHouseProgression = 0;
    SetLightingValues();
}

void EnvironmentManager::DeInit() {}

void EnvironmentManager::SpawnInitialKits() {
    // The stage length of the level being started is the one a death measures against.
    totalZoneLengthPreviousZone = totalSafeHouseDistance;
    currentSafeHouseProgression = 0;
    allKitsSpawned = false;
    OpenHavlokBackGate();
    SetLightingValues();
}

void EnvironmentManager::UnloadObjectPools() {
    UlmUtils::ClearMemory();
    OrvUtils::CollectGarbage();
}

void EnvironmentManager::SetPreviousHavlokTotal(float _position, bool _havlokReached) {
    if (_havlokReached) {
        const std::string_view key = SavedKeys::TotalHavlokDistance.key;
        SaveData::SetFloat(key, SaveData::GetFloat(key, 0) + (_position - previousHavlokTotal));
    }
    previousHavlokTotal = _position;
}

// The house kits come with the kits; until then there is no gate to open.
void EnvironmentManager::OpenHavlokBackGate() {}

float EnvironmentManager::PlayerDistanceFromSafeHouse(bool _eor) const {
    const float length = _eor ? totalZoneLengthPreviousZone : totalSafeHouseDistance;
    const float z = Player::instance ? Player::instance->GetNodePositon().z : 0.0f;
    return std::max(0.0f, length - (z - previousHavlokTotal));
}

float EnvironmentManager::TotalZoneLength() { return instance ? instance->totalSafeHouseDistance : 0.0f; }

float EnvironmentManager::TotalPreviousZoneLength() { return instance ? instance->previousHavlokTotal : 0.0f; }

// The stage lighting comes with the stage records.
void EnvironmentManager::SetLightingValues() {}

// The camera's effects and the mixer's snapshot follow with the lighting.
void EnvironmentManager::EndBloodMoon(bool immediate) {
    if (!bloodMoonActive) return;
    bloodMoonActive = false;
    engine::AudioCues::StopSound("BloodMoon_Lp");
}

}  // namespace game
