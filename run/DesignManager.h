#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "run/GrenadePurchaseData.h"
#include "run/JackpotData.h"
#include "run/SpecialItem.h"
#include "run/SpecialType.h"

namespace game {

// The game-design numbers; the run's systems read them straight from the fields. The scene may set any of
// them, and the power-up, crate and rate-me numbers follow the remote settings.
class DesignManager final : public engine::Component {
public:
    static inline engine::Ref<DesignManager> instance;
    static inline std::map<SpecialType, engine::Template> specialItemPrefabs;
    static inline float remoteSensitivityMultiplierIos = 0.8f;
    static inline float remoteSensitivityMultiplierAndroid = 0.7f;

    float xpMultiplier_Sub = 1.25f;
    float cashMultiplier_Sub = 2;
    float timeForSubCrate = 86400;
    int baseVehicleHits = 5;
    int subVehicleHits = 10;
    float vehicleDamageMulti = 1.5f;
    float vehicleDamageMultiEarly = 2;
    int basePlayerHits = 2;
    int subPlayerHits = 3;
    std::vector<GrenadePurchaseData> allGrenadePurchaseData;
    float scorePerHavlok = 150;
    float criticalHitMultiplier = 2;
    int criticalHitFrequency = 10;
    float lootBoxHealthMultiplier = 1.5f;
    float timeForFreeCommonCrate = 21600;
    float timeForFreeEpicCrate = 86400;
    std::vector<engine::Color> rarityTintColours;   // by Rarity
    float chanceOfExplosiveProp = 20;                // percent
    float criticalExplosiveDistance = 1.5f;
    float maxExplosiveDamage = 1;
    float minExplosiveDamage = 0.4f;
    float eliteExplosiveDamageMultiplier = 0.3f;
    float timeToContinue = 3;
    int meteresAheadToClear = 10;
    float lowerGunInactvityTime = 1;
    float lowerGunDuration = 0.2f;
    float timeUntilJackpot = 5;
    std::vector<JackpotData> jackpotData;
    int rateMeLaterCount = 10;
    int removeInterstitialsCount = 5;
    float chanceOfPowerup = 20;                      // percent
    float powerupActiveTime = 5;
    float minPowerupTime = 15;
    float maxPowerupTime = 25;
    int currentScoreMultiplier = 1;
    float coinFrenzyMultiplier = 2;
    float superChargeDamageMultiplier = 2;
    std::vector<SpecialItem> allSpecialItems;
    float powerupTimer = 0;
    float inactiveDelay = 0;
    int bloodMoonIntervals = 15;
    float minCrateTime = 15;
    float maxCrateTime = 25;
    bool miniBossSpawned = false;

    void Init();
    void PopulateSpecialItems();
    void DeInit();
    void UpdateRemoteVariables();
    void SetPowerupTimer();
    int SelectPowerupToSpawn();
    void ResetDesign();

    // Chance in [0, 1] that a hit is critical.
    float CriticalHitChance() const;
    // Share of the starting health that a blast takes at `distance` from its centre: full up to
    // criticalExplosiveDistance, then falling linearly to minExplosiveDamage at explosionRadius.
    float ExplosiveDamageFraction(float distance, float explosionRadius) const;

    std::string TypeName() const override { return "DesignManager"; }
    static void Describe(engine::Fields<DesignManager>& f);

protected:
    void Update() override;

private:
    engine::Connection remoteConnection;
};

}  // namespace game
