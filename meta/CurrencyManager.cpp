/*
 * Keeps the player's cash, loads and saves it as text, and works out prices and rewards. Init
 * loads the balances and then subscribes to remote settings, which can change the drop
 * multipliers. Adding or removing cash changes the balance, saves it and then tells the listeners,
 * in that order. The static price methods read their tuning from the started manager through
 * Settings and give 0 when there is none.
 */
#include "meta/CurrencyManager.h"

#include <cmath>
#include <optional>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/Extensions.h"
#include "foundation/OrvUtils.h"
#include "foundation/SaveData.h"
#include "meta/ProgressionManager.h"
#include "meta/XPManager.h"
#include "services/RemoteSettingsHandler.h"

namespace game {

HAVLOK_COMPONENT(CurrencyManager)

namespace {
// A saved balance that only the currency bar shows: anything unreadable shows as 0.
double LoadDisplayBalance(const std::string& text, const char* key) {
    std::optional<double> value = Extensions::TryParseDouble(text);
    // A number can still parse as infinite or NaN, hence the second test. Negative values pass
    // here, unlike for cash.
    if (value && std::isfinite(*value)) return *value;
    engine::Debug::LogError(std::string("[CurrencyManager] saved ") + key + " '" + text +
                            "' is not a number; showing 0");
    // Only the shown value becomes 0; the saved text is left as it was.
    return 0;
}

float RemoteMultiplier(RemoteSettingsHandler::Keys_Floats key, float current) {
    return RemoteSettingsHandler::GetFloatInRange(key, current, CurrencyManager::MinRemoteDropMultiplier,
                                                  CurrencyManager::MaxRemoteDropMultiplier, "CurrencyManager");
}
}  // namespace

void CurrencyManager::Describe(engine::Fields<CurrencyManager>& f) {
    f.Field("weaponUpgradeRarityMultipliers", &CurrencyManager::weaponUpgradeRarityMultipliers);
    f.Field("scrapPerPlayerLevel", &CurrencyManager::scrapPerPlayerLevel);
    f.Field("pctValueOfUpgradeFromSale", &CurrencyManager::pctValueOfUpgradeFromSale);
    f.Field("scavengeMultiplier", &CurrencyManager::scavengeMultiplier);
    f.Field("offlinePerHourMultiplier", &CurrencyManager::offlinePerHourMultiplier);
    f.Field("scrapFromBox", &CurrencyManager::scrapFromBox);
    f.Field("cashDropMultiplier", &CurrencyManager::cashDropMultiplier);
    f.Field("scrapDropMultiplier", &CurrencyManager::scrapDropMultiplier);
    f.Field("weaponPowerMultiplier", &CurrencyManager::weaponPowerMultiplier);
    f.Field("weaponTotalMulti", &CurrencyManager::weaponTotalMulti);
    f.Field("scrapPerLevel", &CurrencyManager::scrapPerLevel);
    f.Field("scrapPerLevelSell", &CurrencyManager::scrapPerLevelSell);
    f.Field("baseScrapFromZombie", &CurrencyManager::baseScrapFromZombie);
    f.Field("currencyDivisions", &CurrencyManager::currencyDivisions);
}

void CurrencyManager::Init() {
    // The first manager to start stays the instance; a later one still loads the balances and
    // listens for remote settings.
    if (!instance) instance = this;
    LoadCurrency();
    // The callback holds a Ref instead of a bare this, so an update arriving after the manager is
    // gone does nothing.
    engine::Ref<CurrencyManager> self(this);
    remoteConnection = RemoteSettingsHandler::UpdateRemoteVariables.Add([self] {
        if (self) self->UpdateRemoteSettings();
    });
}

void CurrencyManager::DeInit() {
    currencyChangedCallback.Clear();
    instance.reset();
}

void CurrencyManager::LoadCurrency() {
    std::string coins = SaveData::GetCurrency();
    std::optional<double> value = Extensions::TryParseDouble(coins);
    // The test for a value comes first, as an empty optional must not be read. NaN fails the
    // comparison with 0, and infinity fails isfinite.
    if (value && *value >= 0 && std::isfinite(*value)) {
        CurrentStandardCurrency = *value;
    } else {
        engine::Debug::LogError("[CurrencyManager] saved cash '" + coins +
                                (value ? "' is negative or not finite" : "' is not a number") +
                                "; starting from three times the current level's price");
        CurrentStandardCurrency = value.value_or(-1);
        // SetCurrency also saves, so the unreadable text is replaced: at a level price of 200 the
        // player restarts with 600.
        SetCurrency(3 * ProgressionManager::GetCurrentSafeHouseUpgradeCost());
    }

    CurrentPremiumCurrency = LoadDisplayBalance(SaveData::GetPremiumCurrency(), "premium balance");
    CurrentScrapCurrency = LoadDisplayBalance(SaveData::GetScrapCurrency(), "scrap balance");
}

void CurrencyManager::UpdateRemoteSettings() {
    // The present value goes in and the result overwrites it, so a second update starts from the
    // first one's result, not from the scene's value.
    cashDropMultiplier = RemoteMultiplier(RemoteSettingsHandler::Keys_Floats::CashDropMultiplier, cashDropMultiplier);
    scrapDropMultiplier = RemoteMultiplier(RemoteSettingsHandler::Keys_Floats::ScrapDropMultiplier, scrapDropMultiplier);
}

void CurrencyManager::AddCurrency(double value) {
    CurrentStandardCurrency += value;
    SaveCurrency();
    // Called after the save, so a listener sees the new balance both in memory and in the save;
    // true means a gain, false a loss.
    currencyChangedCallback.Invoke(true);
}

// Does not compare value with the balance, so callers ask CanAfford first. A negative balance
// saved here would be rejected by the next LoadCurrency.
void CurrencyManager::RemoveCurrency(double value) {
    CurrentStandardCurrency -= value;
    SaveCurrency();
    currencyChangedCallback.Invoke(false);
}

// Having exactly the price is enough.
bool CurrencyManager::CanAfford(double value) { return value <= CurrentStandardCurrency; }

// Saves the balance but does not invoke currencyChangedCallback, so a display that relies on it
// isn't told.
void CurrencyManager::SetCurrency(double amount) {
    CurrentStandardCurrency = amount;
    SaveCurrency();
}

// LoadCurrency reads this text back with TryParseDouble, so the two formats have to agree.
void CurrencyManager::SaveCurrency() { SaveData::SaveCurrency(Extensions::InvariantText(CurrentStandardCurrency)); }

std::string CurrencyManager::FormatCurrencyForUI(double coins) { return OrvUtils::Abbreviate(coins); }

// The one place that checks for a started manager; operation only names the caller in the log.
// Callers must test for null.
const CurrencyManager* CurrencyManager::Settings(const char* operation) {
    if (instance) return instance.get();
    engine::Debug::LogError(std::string("[CurrencyManager] ") + operation + ": no currency manager has started");
    return nullptr;
}

double CurrencyManager::GetCurrentScavengeReward() {
    const CurrencyManager* settings = Settings("GetCurrentScavengeReward");
    if (!settings) return 0;
    return ProgressionManager::GetCurrentSafeHouseUpgradeCost() * settings->scavengeMultiplier;
}

float CurrencyManager::GetCurrentLevelUpgradeCost(int overrideLevel) {
    const CurrencyManager* settings = Settings("GetCurrentLevelUpgradeCost");
    if (!settings) return 0;
    // Zero or a negative override means the player's present level, so neither can be priced as a
    // level of its own.
    int level = overrideLevel <= 0 ? XPManager::CurrentPlayerLevel : overrideLevel;
    return static_cast<float>(level * settings->scrapPerPlayerLevel);
}

double CurrencyManager::GetCurrentWeaponSellPrice(int weaponLevel, Rarity rarity) {
    const CurrencyManager* settings = Settings("GetCurrentWeaponSellPrice");
    if (!settings) return 0;
    // A negative rarity turns into a huge index here, so it too fails the size test and takes the
    // multiplier 1.
    size_t index = static_cast<size_t>(rarity);
    float rarityMultiplier = 1;
    if (index < settings->weaponUpgradeRarityMultipliers.size()) {
        rarityMultiplier = settings->weaponUpgradeRarityMultipliers[index];
    } else {
        engine::Debug::LogError("[CurrencyManager] no weapon sell multiplier for rarity " +
                                std::to_string(static_cast<int>(rarity)) + "; using 1");
    }
    // The price follows the upgrade cost one level below the weapon's: a level 5 weapon sells for
    // a share of the cost at level 4, scaled by rarity.
    return ProgressionManager::GetUpgradeCashCost(weaponLevel - 1) * settings->pctValueOfUpgradeFromSale *
           rarityMultiplier;
}

float CurrencyManager::GetCurrentFPPCurrency() {
    int playerLevel = XPManager::CurrentPlayerLevel;
    float total = 0;
    // Sums the costs of seven levels starting with the present one: at level 10 that is 10 to 16,
    // or 91 times scrapPerPlayerLevel.
    for (int i = 0; i < 7; ++i) total += GetCurrentLevelUpgradeCost(playerLevel + i);
    return total;
}

double CurrencyManager::CurrentOfflineCoinsPerMinute() const {
    // The multiplier gives an hourly amount, hence the 60: a level price of 6000 and a multiplier
    // of 0.5 give 3000 an hour, 50 a minute.
    return ProgressionManager::GetCurrentSafeHouseUpgradeCost() * offlinePerHourMultiplier / 60;
}

}  // namespace game
