#include "run/DesignManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "foundation/EnumInfo.h"
#include "foundation/Extensions.h"
#include "run/GameManager.h"
#include "run/GameState.h"
#include "services/RemoteSettingsHandler.h"

namespace game {

HAVLOK_COMPONENT(DesignManager)

namespace {
using Floats = RemoteSettingsHandler::Keys_Floats;
using Ints = RemoteSettingsHandler::Keys_Ints;

// Bounds for remote numbers: a bad push must not stop power-ups or crates, nor make them instant.
constexpr float kMinRemoteSeconds = 1;
constexpr float kMaxRemoteSeconds = 3600;
constexpr int kMaxRateMeLaterCount = 1000;
constexpr int kDefaultCriticalHitFrequency = 10;

float SaneSeconds(float value, float current, std::string_view key) {
    if (!std::isfinite(value)) {
        engine::Debug::LogWarning("[DesignManager] Remote " + std::string(key) + " is not a number; keeping " +
                                  Extensions::InvariantText(current));
        return current;
    }
    float clamped = std::clamp(value, kMinRemoteSeconds, kMaxRemoteSeconds);
    if (clamped != value)
        engine::Debug::LogWarning("[DesignManager] Remote " + std::string(key) + " " + Extensions::InvariantText(value) +
                                  " is out of range; using " + Extensions::InvariantText(clamped));
    return clamped;
}

void OrderBounds(float& low, float& high, std::string_view what) {
    if (low <= high) return;
    engine::Debug::LogWarning("[DesignManager] Remote " + std::string(what) + " minimum " + Extensions::InvariantText(low) +
                              " is above its maximum " + Extensions::InvariantText(high) + "; swapping them");
    std::swap(low, high);
}
}  // namespace

void DesignManager::Init() {
    if (!instance) instance = this;
    if (criticalHitFrequency < 1) {
        engine::Debug::LogError("[DesignManager] criticalHitFrequency " + std::to_string(criticalHitFrequency) +
                                " must be at least 1; using " + std::to_string(kDefaultCriticalHitFrequency));
        criticalHitFrequency = kDefaultCriticalHitFrequency;
    }
    RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken;
    remoteToken = RemoteSettingsHandler::UpdateRemoteVariables += [self = engine::Ref<DesignManager>(this)] {
        if (self) self->UpdateRemoteVariables();
    };
    PopulateSpecialItems();
}

void DesignManager::PopulateSpecialItems() {
    for (const SpecialItem& item : allSpecialItems) {
        if (!specialItemPrefabs.emplace(item.type, item.itemPrefab).second)
            engine::Debug::LogError("[DesignManager] Special item type " + EnumName(item.type) +
                                    " is listed twice; keeping the first");
    }
    allSpecialItems = {};
}

void DesignManager::DeInit() {
    allSpecialItems = {};
    specialItemPrefabs = {};
}

void DesignManager::UpdateRemoteVariables() {
    maxPowerupTime = SaneSeconds(RemoteSettingsHandler::GetFloat(Floats::PowerupMaximumTime, maxPowerupTime),
                                 maxPowerupTime, "PowerupMaximumTime");
    minPowerupTime = SaneSeconds(RemoteSettingsHandler::GetFloat(Floats::PowerupMinimumTime, minPowerupTime),
                                 minPowerupTime, "PowerupMinimumTime");
    minCrateTime = SaneSeconds(RemoteSettingsHandler::GetFloat(Floats::CrateMinimumTime, minCrateTime), minCrateTime,
                               "CrateMinimumTime");
    maxCrateTime = SaneSeconds(RemoteSettingsHandler::GetFloat(Floats::CrateMaximumTime, maxCrateTime), maxCrateTime,
                               "CrateMaximumTime");
    OrderBounds(minPowerupTime, maxPowerupTime, "power-up time");
    OrderBounds(minCrateTime, maxCrateTime, "crate time");

    int count = RemoteSettingsHandler::GetInt(Ints::Timeuntilratemelater, rateMeLaterCount);
    int clamped = std::clamp(count, 0, kMaxRateMeLaterCount);
    if (clamped != count)
        engine::Debug::LogWarning("[DesignManager] Remote Timeuntilratemelater " + std::to_string(count) +
                                  " is out of range; using " + std::to_string(clamped));
    rateMeLaterCount = clamped;
}

void DesignManager::SetPowerupTimer() { powerupTimer = engine::Random::Range(minPowerupTime, maxPowerupTime); }

int DesignManager::SelectPowerupToSpawn() { return engine::Random::Range(1, 3); }

void DesignManager::ResetDesign() {
    powerupTimer = 0;
    miniBossSpawned = false;
}

float DesignManager::CriticalHitChance() const {
    // Below 1 would divide by zero or go negative; such a value makes every hit critical.
    return 1.0f / static_cast<float>(std::max(criticalHitFrequency, 1));
}

float DesignManager::ExplosiveDamageFraction(float distance, float explosionRadius) const {
    float falloff = explosionRadius - criticalExplosiveDistance;
    if (falloff <= 0.0001f) return maxExplosiveDamage;
    return engine::Mathf::Lerp(maxExplosiveDamage, minExplosiveDamage, (distance - criticalExplosiveDistance) / falloff);
}

void DesignManager::Update() {
    if (GameManager::IsCurrentGameState(GameState::InGame)) powerupTimer -= engine::Time::deltaTime;
}

void DesignManager::OnDestroy() { RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken; }

void DesignManager::Describe(engine::Fields<DesignManager>& f) {
    f.Field("xpMultiplier_Sub", &DesignManager::xpMultiplier_Sub);
    f.Field("cashMultiplier_Sub", &DesignManager::cashMultiplier_Sub);
    f.Field("timeForSubCrate", &DesignManager::timeForSubCrate);
    f.Field("baseVehicleHits", &DesignManager::baseVehicleHits);
    f.Field("subVehicleHits", &DesignManager::subVehicleHits);
    f.Field("vehicleDamageMulti", &DesignManager::vehicleDamageMulti);
    f.Field("vehicleDamageMultiEarly", &DesignManager::vehicleDamageMultiEarly);
    f.Field("basePlayerHits", &DesignManager::basePlayerHits);
    f.Field("subPlayerHits", &DesignManager::subPlayerHits);
    f.Field("allGrenadePurchaseData", &DesignManager::allGrenadePurchaseData);
    f.Field("scorePerHavlok", &DesignManager::scorePerHavlok);
    f.Field("criticalHitMultiplier", &DesignManager::criticalHitMultiplier);
    f.Field("criticalHitFrequency", &DesignManager::criticalHitFrequency);
    f.Field("lootBoxHealthMultiplier", &DesignManager::lootBoxHealthMultiplier);
    f.Field("timeForFreeCommonCrate", &DesignManager::timeForFreeCommonCrate);
    f.Field("timeForFreeEpicCrate", &DesignManager::timeForFreeEpicCrate);
    f.Field("rarityTintColours", &DesignManager::rarityTintColours);
    f.Field("chanceOfExplosiveProp", &DesignManager::chanceOfExplosiveProp);
    f.Field("criticalExplosiveDistance", &DesignManager::criticalExplosiveDistance);
    f.Field("maxExplosiveDamage", &DesignManager::maxExplosiveDamage);
    f.Field("minExplosiveDamage", &DesignManager::minExplosiveDamage);
    f.Field("eliteExplosiveDamageMultiplier", &DesignManager::eliteExplosiveDamageMultiplier);
    f.Field("timeToContinue", &DesignManager::timeToContinue);
    f.Field("meteresAheadToClear", &DesignManager::meteresAheadToClear);
    f.Field("lowerGunInactvityTime", &DesignManager::lowerGunInactvityTime);
    f.Field("lowerGunDuration", &DesignManager::lowerGunDuration);
    f.Field("timeUntilJackpot", &DesignManager::timeUntilJackpot);
    f.Field("jackpotData", &DesignManager::jackpotData);
    f.Field("rateMeLaterCount", &DesignManager::rateMeLaterCount);
    f.Field("removeInterstitialsCount", &DesignManager::removeInterstitialsCount);
    f.Field("chanceOfPowerup", &DesignManager::chanceOfPowerup);
    f.Field("powerupActiveTime", &DesignManager::powerupActiveTime);
    f.Field("minPowerupTime", &DesignManager::minPowerupTime);
    f.Field("maxPowerupTime", &DesignManager::maxPowerupTime);
    f.Field("currentScoreMultiplier", &DesignManager::currentScoreMultiplier);
    f.Field("coinFrenzyMultiplier", &DesignManager::coinFrenzyMultiplier);
    f.Field("superChargeDamageMultiplier", &DesignManager::superChargeDamageMultiplier);
    f.Field("allSpecialItems", &DesignManager::allSpecialItems);
    f.Field("powerupTimer", &DesignManager::powerupTimer);
    f.Field("inactiveDelay", &DesignManager::inactiveDelay);
    f.Field("bloodMoonIntervals", &DesignManager::bloodMoonIntervals);
    f.Field("minCrateTime", &DesignManager::minCrateTime);
    f.Field("maxCrateTime", &DesignManager::maxCrateTime);
    f.Field("miniBossSpawned", &DesignManager::miniBossSpawned);
}

}  // namespace game
