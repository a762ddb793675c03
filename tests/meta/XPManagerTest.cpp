/*
 * Follows player XP from loading through collecting to saving. AddXP scales the amount by the
 * design and remote multipliers, grants at most one level per call and keeps the surplus. A
 * level-up saves the level and XP, queues an analytics event and calls the listeners; smaller
 * gains stay in memory until the application pauses. Level, XP and callbacks are static, so tests
 * that start over call DeInit and clear the stored preferences first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::UAManager;
using game::XPManager;

namespace {

class XPManagerTest : public EconomyTest {
protected:
    std::vector<int> levelUps;
    int xpUpdates = 0;

    // The callbacks are static and these lambdas hold the fixture's this pointer, so they must be
    // dropped before the fixture is destroyed. DeInit does that.
    void Listen() {
        XPManager::levelUpCallback += [this](int level) { levelUps.push_back(level); };
        XPManager::xpUpdatedCallback += [this] { ++xpUpdates; };
    }
    // Every level asks 100 XP, and XP counts as it comes.
    XPManager* StartFlat() {
        progression->baseMultiplier = 1;
        design->xpMultiplier_Sub = 1;
        return StartXP();
    }
    // The default text tells a key that was never written from one saved as "0".
    static std::string SavedXP() { return PlayerPrefs::GetString("Player_XP", "<absent>"); }
};

TEST_F(XPManagerTest, AFreshInstallStartsAtLevelOneWithNothingCollected) {
    StartXP();
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 1);
    EXPECT_EQ(XPManager::CurrentPlayerXP, 0);
    EXPECT_NEAR(XPManager::CurrentRequiredXP(), 105, 1e-4);
    EXPECT_EQ(SavedXP(), "<absent>");
}

TEST_F(XPManagerTest, DamagedSavedXPStartsTheLevelFromZeroAndIsSavedBack) {
    struct Row {
        std::string saved;
        bool error;
    };
    // The first three parse as numbers but are no valid XP, so they are reset without an error.
    // Only text that is not a number logs one. The level of 3 survives either way.
    const Row rows[] = {{"-1", false}, {"NaN", false}, {"Infinity", false}, {"much", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved);
        XPManager::DeInit();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("Player_Level", 3);
        PlayerPrefs::SetString("Player_XP", r.saved);
        LogCapture log;
        StartXP();
        EXPECT_EQ(XPManager::CurrentPlayerLevel, 3);
        EXPECT_EQ(XPManager::CurrentPlayerXP, 0);
        EXPECT_EQ(SavedXP(), "0");
        EXPECT_EQ(PlayerPrefs::GetInt("Player_Level", 0), 3);
        EXPECT_EQ(log.Contains(LogLevel::Error, "saved XP"), r.error);
    }
}

TEST_F(XPManagerTest, ALevelUpKeepsTheSurplusAndSavesEverything) {
    StartFlat();
    XPManager::SetPlayerLevelAndXp(1, 90);
    Listen();
    // 90 + 250 = 340, less the 100 for the level, leaves 240.
    XPManager::AddXP(250);  // one level only, though 240 would cover the next one too
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 2);
    EXPECT_DOUBLE_EQ(XPManager::CurrentPlayerXP, 240);
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Level", 0), 2);
    EXPECT_EQ(SavedXP(), "240");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPendingUpgrade", 0), 1);
    EXPECT_EQ(levelUps, std::vector<int>{2});
    EXPECT_EQ(xpUpdates, 1);
    ASSERT_EQ(UAManager::queuedEvents.size(), 1u);
    const auto& event = UAManager::queuedEvents.front();
    EXPECT_EQ(event.name, "af_level");
    ASSERT_FALSE(event.paramNames.empty());
    EXPECT_EQ(event.paramNames[0], "af_level_achieved");
    EXPECT_EQ(std::get<std::string>(event.params[0]), "2");

    // 240 - 100 = 140 at level 3, then 140 + 10 - 100 = 50 at level 4.
    XPManager::AddXP(0);  // the carried surplus pays the next level at the next call
    XPManager::AddXP(10);
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 4);
    EXPECT_DOUBLE_EQ(XPManager::CurrentPlayerXP, 50);
    EXPECT_EQ(levelUps, (std::vector<int>{2, 3, 4}));

    XPManager::AddXP(20);  // short of a level: kept in memory only
    EXPECT_DOUBLE_EQ(XPManager::CurrentPlayerXP, 70);
    EXPECT_EQ(SavedXP(), "50");
    // Every AddXP since Listen counts, with or without a level-up: 250, 0, 10 and 20.
    EXPECT_EQ(xpUpdates, 4);
}

TEST_F(XPManagerTest, PausingSavesTheXPCollectedSinceTheLastLevelUp) {
    StartFlat();
    XPManager::AddXP(42.5);
    EXPECT_EQ(SavedXP(), "<absent>");
    // False means the application resumes, which saves nothing.
    scene().SendApplicationPause(false);
    EXPECT_EQ(SavedXP(), "<absent>");
    scene().SendApplicationPause(true);
    EXPECT_EQ(SavedXP(), "42.5");

    // A manager that never loaded the XP must not write it.
    XPManager::DeInit();
    // This manager is added without Init. Its XP of 0 is not what the player collected, and saving
    // it would wipe the stored 42.5.
    scene().CreateGameObject("LateXP")->AddComponent<XPManager>();
    XPManager::CurrentPlayerXP = 0;
    scene().SendApplicationPause(true);
    EXPECT_EQ(SavedXP(), "42.5");
}

TEST_F(XPManagerTest, ForcedLevelUpPassesThroughTheMultipliers) {
    struct Row {
        float remote;
        double xpBefore;
        int levelAfter;
        double xpAfter;
    };
    // A requirement of 100 and the design factor 1.25.
    const Row rows[] = {{1, 60, 2, 10}, {0.5f, 0, 1, 62.5}, {1, 0, 2, 25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.remote);
        XPManager::DeInit();
        PlayerPrefs::DeleteAll();
        progression->baseMultiplier = 1;
        remote->SetFloat("XPGainMultiplier", r.remote);
        StartXP();
        // Delivers the remote value to the manager that has just started; it has to happen before
        // the forced level-up.
        game::RemoteSettingsHandler::HandleRemoteUpdate();
        XPManager::SetPlayerLevelAndXp(1, r.xpBefore);
        XPManager::ForceLevelUp();
        EXPECT_EQ(XPManager::CurrentPlayerLevel, r.levelAfter);
        EXPECT_NEAR(XPManager::CurrentPlayerXP, r.xpAfter, 1e-9);
        // The flag is set even in the second row, where the factors kept the player at level 1.
        EXPECT_EQ(PlayerPrefs::GetInt("FirstLevelUpGiven", 0), 1);
    }
}

TEST_F(XPManagerTest, TheRemoteMultiplierIsClampedAndFallsBackToOne) {
    auto* xp = StartXP();
    struct Row {
        float remote;
        float expected;
        bool warned;
    };
    // Finite values are held between 0 and 10. Infinity becomes 1 rather than 10, so it is treated
    // as unusable, like NaN, and not as a large number.
    const Row rows[] = {{0.5f, 0.5f, false}, {-2, 0, true}, {50, 10, true},
                        {std::numeric_limits<float>::quiet_NaN(), 1, true},
                        {std::numeric_limits<float>::infinity(), 1, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.remote);
        remote->SetFloat("XPGainMultiplier", r.remote);
        LogCapture log;
        game::RemoteSettingsHandler::HandleRemoteUpdate();
        EXPECT_EQ(xp->remoteMultiplier, r.expected);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "[XPManager] Remote XPGainMultiplier"), r.warned);
    }
    remote->SetFloat("XPGainMultiplier", -2);
    game::RemoteSettingsHandler::HandleRemoteUpdate();
    // The factor is clamped to 0 here, so even 1000 XP adds nothing.
    XPManager::AddXP(1000);  // a negative multiplier would have taken XP away
    EXPECT_EQ(XPManager::CurrentPlayerXP, 0);
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 1);

    remote->SetFloat("XPGainMultiplier", 0.5f);
    game::RemoteSettingsHandler::HandleRemoteUpdate();
    remote->Clear();
    game::RemoteSettingsHandler::HandleRemoteUpdate();
    EXPECT_EQ(xp->remoteMultiplier, 1);  // the literal default, not the last value
}

TEST_F(XPManagerTest, NonFiniteXPIsRefused) {
    StartFlat();
    XPManager::AddXP(30);
    LogCapture log;
    // Once added, infinity or NaN would stay in the total through every later sum, so both are
    // turned away before the XP changes.
    XPManager::AddXP(std::numeric_limits<double>::infinity());
    XPManager::AddXP(std::nan(""));
    EXPECT_DOUBLE_EQ(XPManager::CurrentPlayerXP, 30);
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 1);
    EXPECT_EQ(log.Count("is not a number of XP"), 2u);
}

TEST_F(XPManagerTest, DeInitDropsTheListeners) {
    StartFlat();
    Listen();
    XPManager::DeInit();
    // Levelling still works on the static state after DeInit: 150 covers the 100 for level 2, yet
    // neither listener hears of it.
    XPManager::AddXP(150);
    EXPECT_EQ(XPManager::CurrentPlayerLevel, 2);
    EXPECT_TRUE(levelUps.empty());
    EXPECT_EQ(xpUpdates, 0);
}

}  // namespace
