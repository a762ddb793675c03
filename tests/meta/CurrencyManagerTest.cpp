/*
 * Checks how the currency balances load, change, save and announce themselves, and how prices and
 * drop multipliers follow from level, rarity and remote settings. Balances are static and saved as
 * text, so a test stores the text first and then calls StartCurrency, whose Init reads it. Tests
 * that load again call DeInit before that, which also drops the listeners. The expected prices
 * rest on the base cost of 100 set by the shared fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "foundation/Extensions.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::CurrencyManager;
using game::Rarity;

namespace {

class CurrencyManagerTest : public EconomyTest {
protected:
    std::vector<bool> changes;
    // The callback list is static and this listener holds the fixture's pointer; the DeInit in the
    // base fixture's TearDown removes it before the fixture is gone.
    void Listen() {
        CurrencyManager::currencyChangedCallback += [this](bool isAdding) { changes.push_back(isAdding); };
    }
    // The marker tells a key that was never written from a saved balance of 0.
    static std::string SavedCoins() { return PlayerPrefs::GetString("Coins", "<absent>"); }
};

TEST_F(CurrencyManagerTest, LoadingTheSavedBalance) {
    struct Row {
        std::optional<std::string> saved;
        double balance;
        std::string savedAfter;
        bool error;
    };
    // A damaged balance becomes three times the price at the current level (100 here) and is saved.
    const Row rows[] = {
        {std::nullopt, 0, "<absent>", false},
        {"0", 0, "0", false},
        {"1234.5", 1234.5, "1234.5", false},
        {"1E+21", 1e21, "1E+21", false},
        {"-5", 300, "300", true},
        {"NaN", 300, "300", true},
        {"Infinity", 300, "300", true},
        {"-Infinity", 300, "300", true},
        {"lots", 300, "300", true},
        {"1e400", 300, "300", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved.value_or("absent"));
        // The previous row's manager and saved text must both go before the next text is stored.
        // The log capture opens ahead of StartCurrency because the error is logged while the
        // balance loads.
        CurrencyManager::DeInit();
        PlayerPrefs::DeleteAll();
        if (r.saved) PlayerPrefs::SetString("Coins", *r.saved);
        LogCapture log;
        StartCurrency();
        EXPECT_EQ(CurrencyManager::CurrentStandardCurrency, r.balance);
        EXPECT_EQ(SavedCoins(), r.savedAfter);
        EXPECT_EQ(log.Contains(LogLevel::Error, "[CurrencyManager] saved cash"), r.error);
    }
}

TEST_F(CurrencyManagerTest, ADamagedBalanceIsPricedAtTheGlobalLevel) {
    // Index 2 is the third level. Its price is 110.25, which is 100 x 1.05 x 1.05, so the damaged
    // balance becomes 330.75 instead of the 300 seen without a chapter.
    StandAt(2);
    PlayerPrefs::SetString("Coins", "-5");
    StartCurrency();
    EXPECT_NEAR(CurrencyManager::CurrentStandardCurrency, 3 * 110.25, 1e-3);
    EXPECT_EQ(game::Extensions::TryParseDouble(SavedCoins()), CurrencyManager::CurrentStandardCurrency);
}

TEST_F(CurrencyManagerTest, AddAndRemoveSaveAtOnceAndAnnounceTheDirection) {
    StartCurrency();
    Listen();
    CurrencyManager::AddCurrency(50.5);
    EXPECT_EQ(SavedCoins(), "50.5");
    CurrencyManager::RemoveCurrency(100);
    EXPECT_EQ(CurrencyManager::CurrentStandardCurrency, -49.5);  // no floor
    EXPECT_EQ(SavedCoins(), "-49.5");
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // A balance equal to the price is enough, below zero as well: -49.5 covers -49.5 but not 1.
    EXPECT_FALSE(CurrencyManager::CanAfford(1));
    EXPECT_TRUE(CurrencyManager::CanAfford(-49.5));

    CurrencyManager::SetCurrency(10);
    EXPECT_EQ(SavedCoins(), "10");
    EXPECT_EQ(changes.size(), 2u);  // setting is silent
    EXPECT_TRUE(CurrencyManager::CanAfford(10));
    EXPECT_FALSE(CurrencyManager::CanAfford(10.01));
}

TEST_F(CurrencyManagerTest, TheSavedTextReadsBackToTheSameBalance) {
    StartCurrency();
    // In doubles three additions of 0.1 give 0.30000000000000004. A text of 15 digits would
    // shorten that to 0.3, so this sum shows whether saving keeps the whole value.
    for (int i = 0; i < 3; ++i) CurrencyManager::AddCurrency(0.1);
    double balance = CurrencyManager::CurrentStandardCurrency;
    EXPECT_EQ(game::Extensions::TryParseDouble(SavedCoins()), balance);
    CurrencyManager::DeInit();
    // Zeroed by hand, so the balance can only come back from the saved text.
    CurrencyManager::CurrentStandardCurrency = 0;
    StartCurrency();
    EXPECT_EQ(CurrencyManager::CurrentStandardCurrency, balance);
}

TEST_F(CurrencyManagerTest, DeInitDropsTheListeners) {
    StartCurrency();
    Listen();
    CurrencyManager::DeInit();
    // Without listeners the balance still changes and is saved; only the announcement is gone.
    CurrencyManager::AddCurrency(5);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(SavedCoins(), "5");
}

TEST_F(CurrencyManagerTest, DisplayBalancesLoadAndABadOneShowsZero) {
    PlayerPrefs::SetString("Premium_Currency", "12");
    PlayerPrefs::SetString("Scrap_Currency", "x");
    LogCapture log;
    StartCurrency();
    EXPECT_EQ(CurrencyManager::CurrentPremiumCurrency, 12);
    EXPECT_EQ(CurrencyManager::CurrentScrapCurrency, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scrap balance 'x'"));
    EXPECT_EQ(PlayerPrefs::GetString("Scrap_Currency", ""), "x");  // left as it was
}

TEST_F(CurrencyManagerTest, Prices) {
    StartCurrency();
    game::XPManager::CurrentPlayerLevel = 4;
    // A level of zero or less stands for the player's own: 0 and -3 both give the cost at level 4,
    // which is 40, while 7 is taken as it is.
    EXPECT_EQ(CurrencyManager::GetCurrentLevelUpgradeCost(0), 40);
    EXPECT_EQ(CurrencyManager::GetCurrentLevelUpgradeCost(-3), 40);
    EXPECT_EQ(CurrencyManager::GetCurrentLevelUpgradeCost(7), 70);
    // 70 for each player level on top of 210: 490 at level 4 and 280 at level 1.
    EXPECT_EQ(CurrencyManager::GetCurrentFPPCurrency(), 70 * 4 + 210);
    game::XPManager::CurrentPlayerLevel = 1;
    EXPECT_EQ(CurrencyManager::GetCurrentFPPCurrency(), 280);

    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrentWeaponSellPrice(1, Rarity::Common), 50);
    // Half the price at that level times the rarity's multiplier: 110.25 x 0.5 x 4 = 220.5 for
    // Epic at level 3.
    EXPECT_NEAR(CurrencyManager::GetCurrentWeaponSellPrice(3, Rarity::Epic), 110.25 * 0.5 * 4, 1e-4);
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrentScavengeReward(), 2500);
    EXPECT_EQ(CurrencyManager::FormatCurrencyForUI(2200), "2.20K");
}

TEST_F(CurrencyManagerTest, AMissingRarityMultiplierIsLoggedAndCountsAsOne) {
    auto* c = StartCurrency();
    // The list now covers rarities 0 and 1 only. Legendary is number 4 and has no entry, so the
    // price stays at 100 x 0.5 x 1 = 50.
    c->weaponUpgradeRarityMultipliers = {1, 1.5f};
    LogCapture log;
    EXPECT_DOUBLE_EQ(CurrencyManager::GetCurrentWeaponSellPrice(1, Rarity::Legendary), 50);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no weapon sell multiplier for rarity 4"));
}

TEST_F(CurrencyManagerTest, RemoteDropMultipliersAreClampedAndAMissingKeyKeepsTheValue) {
    auto* c = StartCurrency();
    struct Row {
        float remote;
        float expected;
        bool warned;
    };
    // The bounds 0 and 10 belong to the range: exactly 0 passes in silence, while -3 is raised to
    // 0 and 1000 is cut to 10, both with a warning.
    const Row rows[] = {{2.5f, 2.5f, false}, {-3, 0, true}, {1000, 10, true}, {0, 0, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.remote);
        remote->SetFloat("CashDropMultiplier", r.remote);
        remote->SetFloat("ScrapDropMultiplier", r.remote);
        LogCapture log;
        game::RemoteSettingsHandler::HandleRemoteUpdate();
        EXPECT_EQ(c->cashDropMultiplier, r.expected);
        EXPECT_EQ(c->scrapDropMultiplier, r.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "out of range"), r.warned);
    }
    remote->SetFloat("CashDropMultiplier", 1.5f);
    game::RemoteSettingsHandler::HandleRemoteUpdate();
    // With the service emptied the update finds no key, so the 1.5 set by the update before has to
    // stay.
    remote->Clear();
    game::RemoteSettingsHandler::HandleRemoteUpdate();
    EXPECT_EQ(c->cashDropMultiplier, 1.5f);
}

}  // namespace
