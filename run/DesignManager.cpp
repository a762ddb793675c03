/*
 * Keeps the run's tunable numbers usable: it checks what the scene and the remote settings supply,
 * counts the power-up timer down, and turns raw numbers into a critical chance and a blast's
 * damage share. Init subscribes to remote updates and moves the special items into a static map
 * shared by all instances. Each later update passes through the range and pair checks before it
 * reaches a field. ResetDesign clears the state of one run and leaves the tuning as it is.
 */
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
// One hour, the upper limit for both ends of the power-up and crate times.
constexpr float kMaxRemoteSeconds = 3600;
constexpr int kMaxRateMeLaterCount = 1000;
constexpr int kDefaultCriticalHitFrequency = 10;

// A pair of bounds is read as a pair: when both came from the service crossed, they are swapped; when only one
// came and it crosses the other, it is refused. Either way the stored pair is the same after every update, so
// repeated updates never drift.
void ReadBounds(float& low, float& high, Floats lowKey, Floats highKey, std::string_view what) {
    // Both ends are read into locals, so a refused pair leaves neither field half changed.
    float l = RemoteSettingsHandler::GetFloatInRange(lowKey, low, kMinRemoteSeconds, kMaxRemoteSeconds, "DesignManager");
    float h = RemoteSettingsHandler::GetFloatInRange(highKey, high, kMinRemoteSeconds, kMaxRemoteSeconds, "DesignManager");
    // With 15 and 25 stored, a remote minimum of 30 alone crosses 25 and is refused, leaving 15
    // and 25. Remote values of 30 and 20 together are stored as 20 and 30, and reading them again
    // gives the same result.
    if (l > h) {
        const bool bothRemote = RemoteSettingsHandler::HasFloat(lowKey) && RemoteSettingsHandler::HasFloat(highKey);
        engine::Debug::LogWarning("[DesignManager] Remote " + std::string(what) + " minimum " +
                                  Extensions::InvariantText(l) + " is above its maximum " + Extensions::InvariantText(h) +
                                  (bothRemote ? "; swapping them" : "; keeping the current pair"));
        if (!bothRemote) return;
        std::swap(l, h);
    }
    low = l;
    high = h;
}
}  // namespace

// Makes no call to UpdateRemoteVariables itself; that runs from the subscription made here.
void DesignManager::Init() {
    // The first instance to get here keeps the place; a later one does not replace it while it is
    // set.
    if (!instance) instance = this;
    if (criticalHitFrequency < 1) {
        engine::Debug::LogError("[DesignManager] criticalHitFrequency " + std::to_string(criticalHitFrequency) +
                                " must be at least 1; using " + std::to_string(kDefaultCriticalHitFrequency));
        criticalHitFrequency = kDefaultCriticalHitFrequency;
    }
    // The callback holds a Ref and tests it, so an update raised after this component has gone
    // does nothing instead of using a dangling pointer.
    remoteConnection = RemoteSettingsHandler::UpdateRemoteVariables.Add([self = engine::Ref<DesignManager>(this)] {
        if (self) self->UpdateRemoteVariables();
    });
    PopulateSpecialItems();
}

// Fills the static map from the scene's list. The map outlives any one component, so DeInit
// empties it; otherwise a later Init listing the same types would report each as a duplicate.
void DesignManager::PopulateSpecialItems() {
    for (const SpecialItem& item : allSpecialItems) {
        if (!specialItemPrefabs.emplace(item.type, item.itemPrefab).second)
            engine::Debug::LogError("[DesignManager] Special item type " + EnumName(item.type) +
                                    " is listed twice; keeping the first");
    }
    // Emptied once moved, so a second call finds nothing to add and reports no duplicates.
    allSpecialItems = {};
}

void DesignManager::DeInit() {
    allSpecialItems = {};
    specialItemPrefabs = {};
}

// Changes the bounds only. A power-up timer already running keeps the value it drew, and new
// bounds count from the next SetPowerupTimer.
void DesignManager::UpdateRemoteVariables() {
    ReadBounds(minPowerupTime, maxPowerupTime, Floats::PowerupMinimumTime, Floats::PowerupMaximumTime, "power-up time");
    ReadBounds(minCrateTime, maxCrateTime, Floats::CrateMinimumTime, Floats::CrateMaximumTime, "crate time");
    // Zero is allowed here, unlike the times above, which start at one second.
    rateMeLaterCount = RemoteSettingsHandler::GetIntInRange(Ints::Timeuntilratemelater, rateMeLaterCount, 0,
                                                            kMaxRateMeLaterCount, "DesignManager");
}

// Draws from the current bounds, 15 to 25 seconds by default; Update then counts the result down.
void DesignManager::SetPowerupTimer() { powerupTimer = engine::Random::Range(minPowerupTime, maxPowerupTime); }

// The whole-number Range leaves out its upper end, so this gives 1 or 2.
int DesignManager::SelectPowerupToSpawn() { return engine::Random::Range(1, 3); }

// The timer is left at zero, not drawn afresh; SetPowerupTimer does that. Bounds taken from the
// remote settings survive the reset.
void DesignManager::ResetDesign() {
    powerupTimer = 0;
    miniBossSpawned = false;
}

// The frequency means one hit in that many: 10 gives 0.1 and 4 gives 0.25. The floor is needed
// although Init corrects the field, because the field is public and can change afterwards.
float DesignManager::CriticalHitChance() const {
    // Below 1 would divide by zero or go negative; such a value makes every hit critical.
    return 1.0f / static_cast<float>(std::max(criticalHitFrequency, 1));
}

// With the default numbers and a radius of 5.5, the falloff zone is 4 wide. A target at 3.5 is
// halfway through it and takes 0.7 of its starting health. Closer than 1.5 the fraction turns
// negative, so the full share there rests on Lerp limiting it to between 0 and 1.
float DesignManager::ExplosiveDamageFraction(float distance, float explosionRadius) const {
    float falloff = explosionRadius - criticalExplosiveDistance;
    // A radius no larger than the critical distance leaves no falloff zone: the whole blast does
    // full damage, and the division below never sees zero or a negative width.
    if (falloff <= 0.0001f) return maxExplosiveDamage;
    return engine::Mathf::Lerp(maxExplosiveDamage, minExplosiveDamage, (distance - criticalExplosiveDistance) / falloff);
}

// Time spent outside the InGame state does not count. The timer runs on below zero, since nothing
// here stops or restarts it, so a test for expiry has to be "zero or less", not "equal to zero".
void DesignManager::Update() {
    if (GameManager::IsCurrentGameState(GameState::InGame)) powerupTimer -= engine::Time::deltaTime;
}

// The quoted names are the keys of the saved data, so renaming a member must leave its string
// alone, odd spellings included. The static members are not listed and cannot be set this way.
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
    // Must be filled before Init, which empties this list into the map.
    f.Field("allSpecialItems", &DesignManager::allSpecialItems);
    // Run state, listed beside the tuning numbers, so a scene can give it a starting value;
    // ResetDesign sets it back to zero.
    f.Field("powerupTimer", &DesignManager::powerupTimer);
    f.Field("inactiveDelay", &DesignManager::inactiveDelay);
    f.Field("bloodMoonIntervals", &DesignManager::bloodMoonIntervals);
    f.Field("minCrateTime", &DesignManager::minCrateTime);
    f.Field("maxCrateTime", &DesignManager::maxCrateTime);
    f.Field("miniBossSpawned", &DesignManager::miniBossSpawned);
}

}  // namespace game
