#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "meta/CurrencyDivisions.h"
#include "meta/Rarity.h"

namespace game {

// The player's cash: every change is saved at once and announced. Also prices a few things on the cash
// curve (the ad reward, a weapon's sell value, the first-purchase pack) and loads the premium and scrap
// balances, which only the currency bar shows.
class CurrencyManager final : public engine::Component {
public:
    static inline double CurrentStandardCurrency = 0;
    static inline double CurrentPremiumCurrency = 0;
    static inline double CurrentScrapCurrency = 0;
    // true after an addition, false after a removal.
    static inline engine::Callback<bool> currencyChangedCallback;
    static inline engine::Ref<CurrencyManager> instance;

    // Settings (scene values).
    std::vector<float> weaponUpgradeRarityMultipliers;  // indexed by Rarity
    int32_t scrapPerPlayerLevel = 10;
    float pctValueOfUpgradeFromSale = 0.5f;
    float scavengeMultiplier = 25;
    float offlinePerHourMultiplier = 15;
    int32_t scrapFromBox = 0;
    float cashDropMultiplier = 1;
    float scrapDropMultiplier = 1;
    int32_t weaponPowerMultiplier = 2;
    int32_t weaponTotalMulti = 25;
    int32_t scrapPerLevel = 10;
    int32_t scrapPerLevelSell = 10;
    int32_t baseScrapFromZombie = 5;
    std::vector<CurrencyDivisions> currencyDivisions;

    // Sane bounds for the remote drop multipliers.
    static constexpr float MinRemoteDropMultiplier = 0;
    static constexpr float MaxRemoteDropMultiplier = 10;

    void Init();
    void UpdateRemoteSettings();
    static void DeInit();

    static void LoadCurrency();
    static void AddCurrency(double value);
    // No floor at 0: callers test CanAfford first.
    static void RemoveCurrency(double value);
    static bool CanAfford(double value);
    // Saves without announcing the change.
    static void SetCurrency(double amount);
    static void SaveCurrency();
    static std::string FormatCurrencyForUI(double coins);

    static double GetCurrentScavengeReward();
    // overrideLevel <= 0 means the player's level.
    static float GetCurrentLevelUpgradeCost(int overrideLevel);
    static double GetCurrentWeaponSellPrice(int weaponLevel, Rarity rarity);
    static float GetCurrentFPPCurrency();
    double CurrentOfflineCoinsPerMinute() const;

    static void Describe(engine::Fields<CurrencyManager>& f);
    std::string TypeName() const override { return "CurrencyManager"; }

private:
    // The instance whose settings price things; a missing one is logged and gives nullptr.
    static const CurrencyManager* Settings(const char* operation);

    engine::Connection remoteConnection;
};

}  // namespace game
