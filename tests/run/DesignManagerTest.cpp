#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RunSceneData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "run/DesignManager.h"
#include "run/GameManager.h"
#include "services/RemoteSettingsHandler.h"

using engine::LogCapture;
using engine::LogLevel;
using game::DesignManager;
using game::RemoteSettingsHandler;
using game::SpecialItem;
using game::SpecialType;

namespace {

class DesignManagerTest : public EngineTest {
protected:
    // Tests that loop over cases install a new one per case, so a value set for one case is absent
    // in the next.
    std::shared_ptr<engine::RemoteSettingsStandIn> remote;

    void SetUp() override {
        EngineTest::SetUp();
        Clean();
        remote = engine::RemoteSettingsStandIn::Install();
    }
    void TearDown() override {
        Clean();
        EngineTest::TearDown();
    }
    // Runs before and after a test, and again inside loops over cases. The manager is shut down
    // through its instance pointer before that pointer is reset; the pointer is empty when no
    // manager was made, hence the check. The roots are reset too, because a test may have pointed
    // them at real data.
    void Clean() {
        RemoteSettingsHandler::DeInit();
        RemoteSettingsHandler::floatRemoteData.clear();
        RemoteSettingsHandler::intRemoteData.clear();
        if (DesignManager::instance) DesignManager::instance->DeInit();
        DesignManager::instance.reset();
        DesignManager::specialItemPrefabs.clear();
        engine::Resources::SetRoot({});
        engine::Templates::SetRoot({});
    }
    // Leaves Init to the caller, so a test can first set fields the way a scene would.
    DesignManager* Make() { return scene().CreateGameObject("Design")->AddComponent<DesignManager>(); }
    // The start-up order: remote settings, the tuning's Init, then the second read of the settings.
    DesignManager* StartUp() {
        scene().CreateGameObject("Remote")->AddComponent<RemoteSettingsHandler>()->Init();
        DesignManager* d = Make();
        d->Init();
        RemoteSettingsHandler::RecheckRemoteVars();
        return d;
    }
};

// Both pairs are in order and within the accepted ranges, so the numbers must arrive unchanged,
// neither clamped nor swapped.
TEST_F(DesignManagerTest, RemoteValuesReplaceTheFiveTunedFields) {
    remote->SetFloat("PowerupMinimumTime", 8);
    remote->SetFloat("PowerupMaximumTime", 12);
    remote->SetFloat("CrateMinimumTime", 30);
    remote->SetFloat("CrateMaximumTime", 45);
    remote->SetInt("Timeuntilratemelater", 4);
    DesignManager* d = StartUp();
    EXPECT_FLOAT_EQ(d->minPowerupTime, 8);
    EXPECT_FLOAT_EQ(d->maxPowerupTime, 12);
    EXPECT_FLOAT_EQ(d->minCrateTime, 30);
    EXPECT_FLOAT_EQ(d->maxCrateTime, 45);
    EXPECT_EQ(d->rateMeLaterCount, 4);
}

// The crate times and the count are set by hand before Init; the power-up times are left alone, so
// 15 and 25 are the fields' own defaults.
TEST_F(DesignManagerTest, MissingRemoteKeysKeepTheFieldValues) {
    DesignManager* d = Make();
    d->minCrateTime = 15;
    d->maxCrateTime = 25;
    d->rateMeLaterCount = 7;   // as a scene would set it
    scene().CreateGameObject("Remote")->AddComponent<RemoteSettingsHandler>()->Init();
    d->Init();
    RemoteSettingsHandler::RecheckRemoteVars();
    EXPECT_FLOAT_EQ(d->minCrateTime, 15);
    EXPECT_FLOAT_EQ(d->maxCrateTime, 25);
    EXPECT_FLOAT_EQ(d->minPowerupTime, 15);
    EXPECT_FLOAT_EQ(d->maxPowerupTime, 25);
    EXPECT_EQ(d->rateMeLaterCount, 7);
}

TEST_F(DesignManagerTest, RemoteNumbersAreKeptInSaneRanges) {
    struct Case {
        const char* what;
        float powerupMin, powerupMax;
        int rateMe;
        float wantMin, wantMax;
        int wantRateMe;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Times are held to 1 to 3600 and the count to 0 to 1000: 1e9 becomes 3600, while -4 and 0
    // both become 1. Not-a-number cannot be clamped, so the minimum keeps its default 15 beside
    // the remote 20. A reversed 40 and 10 is swapped to 10 and 40.
    for (Case c : std::vector<Case>{{"huge", 2, 1e9f, 99999, 2, 3600, 1000},
                                    {"negative", -4, 0, -3, 1, 1, 0},
                                    {"not a number", nan, 20, 5, 15, 20, 5},
                                    {"reversed", 40, 10, 5, 10, 40, 5}}) {
        SCOPED_TRACE(c.what);
        // Objects of earlier cases stay in the scene, so the static instance and the cached remote
        // values are dropped here to give this case a fresh start-up.
        Clean();
        remote = engine::RemoteSettingsStandIn::Install();
        remote->SetFloat("PowerupMinimumTime", c.powerupMin);
        remote->SetFloat("PowerupMaximumTime", c.powerupMax);
        remote->SetInt("Timeuntilratemelater", c.rateMe);
        // Has to exist before StartUp, since the warning is logged while the values are being
        // applied.
        LogCapture log;
        DesignManager* d = StartUp();
        EXPECT_FLOAT_EQ(d->minPowerupTime, c.wantMin);
        EXPECT_FLOAT_EQ(d->maxPowerupTime, c.wantMax);
        EXPECT_EQ(d->rateMeLaterCount, c.wantRateMe);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[DesignManager] Remote"));
    }
}

// Two crossed remote values are swapped, but a single remote value that crosses the scene's other
// bound is ignored. Swapping there would drift: a remote minimum of 100 against 25 would give 25
// to 100, and the next update would set the minimum to 100 again, leaving 100 to 100.
TEST_F(DesignManagerTest, RepeatedUpdatesOfCrossedBoundsDoNotDrift) {
    struct Case {
        const char* what;
        std::optional<float> remoteMin, remoteMax;
        float wantMin, wantMax;
    };
    // The scene's pair is 15 to 25.
    const Case cases[] = {
        {"both crossed", 40, 10, 10, 40},
        {"only the minimum, above the maximum", 100, std::nullopt, 15, 25},
        {"only the maximum, below the minimum", std::nullopt, 2, 15, 25},
        {"only the minimum, inside", 20, std::nullopt, 20, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clean();
        remote = engine::RemoteSettingsStandIn::Install();
        // An unset optional leaves the key missing, which is a different case from sending 0.
        if (c.remoteMin) remote->SetFloat("PowerupMinimumTime", *c.remoteMin);
        if (c.remoteMax) remote->SetFloat("PowerupMaximumTime", *c.remoteMax);
        DesignManager* d = StartUp();
        // StartUp has already applied the values, so these are further updates on top of an
        // earlier result.
        for (int update = 0; update < 3; ++update) {
            SCOPED_TRACE(update);
            RemoteSettingsHandler::RecheckRemoteVars();
            EXPECT_FLOAT_EQ(d->minPowerupTime, c.wantMin);
            EXPECT_FLOAT_EQ(d->maxPowerupTime, c.wantMax);
        }
    }
}

TEST_F(DesignManagerTest, ADestroyedManagerLeavesTheRemoteCallback) {
    scene().CreateGameObject("Remote")->AddComponent<RemoteSettingsHandler>()->Init();
    // Counted after the handler's Init and before the manager's, so the difference is the
    // manager's own subscription.
    size_t before = RemoteSettingsHandler::UpdateRemoteVariables.Count();
    DesignManager* d = Make();
    d->Init();
    d->Init();   // a second Init does not subscribe twice
    EXPECT_EQ(RemoteSettingsHandler::UpdateRemoteVariables.Count(), before + 1);
    scene().Destroy(d->gameObject());
    Frames(1);
    EXPECT_EQ(RemoteSettingsHandler::UpdateRemoteVariables.Count(), before);
    // Raises the callback once more with the manager gone; a subscription left behind would call
    // into a destroyed object.
    RemoteSettingsHandler::RecheckRemoteVars();
}

TEST_F(DesignManagerTest, CriticalChanceFollowsTheFrequency) {
    DesignManager* d = Make();
    struct Case {
        int frequency;
        float chance;
    };
    // The chance is 1 / frequency, so 4 gives 0.25. Frequencies below 1 count as 1, which avoids a
    // division by zero and a negative chance. They are set without Init here, so its fallback to
    // the default plays no part.
    for (Case c : std::vector<Case>{{10, 0.1f}, {4, 0.25f}, {1, 1.0f}, {0, 1.0f}, {-3, 1.0f}}) {
        d->criticalHitFrequency = c.frequency;
        EXPECT_FLOAT_EQ(d->CriticalHitChance(), c.chance) << c.frequency;
    }

    // About one roll in ten at the default, every roll at 1.
    engine::Random::InitState(12345);
    d->criticalHitFrequency = 10;
    int critical = 0;
    // Compared with <= so that a roll of exactly 1 still counts at a chance of 1. Of 10000 rolls
    // at 0.1 about 1000 pass, with a standard deviation of 30, so the margin of 150 is wide.
    for (int i = 0; i < 10000; ++i) critical += engine::Random::value() <= d->CriticalHitChance();
    EXPECT_NEAR(critical, 1000, 150);
    d->criticalHitFrequency = 1;
    for (int i = 0; i < 1000; ++i) ASSERT_LE(engine::Random::value(), d->CriticalHitChance());
}

TEST_F(DesignManagerTest, AFrequencyBelowOneFromTheSceneFallsBackToTheDefault) {
    DesignManager* d = Make();
    d->criticalHitFrequency = 0;
    LogCapture log;
    d->Init();
    EXPECT_EQ(d->criticalHitFrequency, 10);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "criticalHitFrequency 0 must be at least 1"));
}

TEST_F(DesignManagerTest, BlastDamageFallsOffFromTheCriticalDistance) {
    DesignManager* d = Make();   // 1.5 units of full damage, 0.4 at the edge
    struct Case {
        float distance, radius, fraction;
    };
    // Between 1.5 and the radius the fraction falls linearly from 1 to 0.4: at 3.25 of 5 the way
    // is (3.25 - 1.5) / (5 - 1.5) = 0.5, giving 1 - 0.5 * 0.6 = 0.7. Past the radius it stays at
    // 0.4. With a radius of 1.5 or less that divisor would be zero or negative, and the result is
    // full damage.
    for (Case c : std::vector<Case>{{0, 5, 1},
                                    {1.5f, 5, 1},
                                    {3.25f, 5, 0.7f},
                                    {5, 5, 0.4f},
                                    {9, 5, 0.4f},
                                    {1, 1.5f, 1},    // no fall-off band at all
                                    {3, 1.2f, 1}}) {  // a radius inside the critical distance
        EXPECT_NEAR(d->ExplosiveDamageFraction(c.distance, c.radius), c.fraction, 1e-5f)
            << c.distance << " of " << c.radius;
    }
}

TEST_F(DesignManagerTest, PowerupDrawsStayInTheirBounds) {
    DesignManager* d = Make();
    d->minPowerupTime = 4;
    d->maxPowerupTime = 6;
    engine::Random::InitState(7);
    std::set<int> kinds;
    for (int i = 0; i < 500; ++i) {
        d->SetPowerupTimer();
        ASSERT_GE(d->powerupTimer, 4);
        ASSERT_LE(d->powerupTimer, 6);
        kinds.insert(d->SelectPowerupToSpawn());
    }
    // Equality with the whole set shows both that no other kind is drawn and that neither of the
    // two is left out.
    EXPECT_EQ(kinds, (std::set<int>{1, 2}));

    // The timer still holds the last draw, at least 4, so the reset has something to clear in both
    // fields.
    d->miniBossSpawned = true;
    d->ResetDesign();
    EXPECT_EQ(d->powerupTimer, 0);
    EXPECT_FALSE(d->miniBossSpawned);
}

TEST_F(DesignManagerTest, ThePowerupTimerRunsOnlyInPlay) {
    DesignManager* d = Make();
    d->powerupTimer = 10;
    struct Case {
        game::GameState state;
        bool runs;
    };
    for (Case c : std::vector<Case>{{game::GameState::Menu, false},
                                    {game::GameState::InGame, true},
                                    {game::GameState::Paused, false},
                                    {game::GameState::Havlok, false}}) {
        game::GameManager::currentGameState = c.state;
        // The timer carries over from case to case, so each is measured from its own start. Thirty
        // frames of 0.1 s take 3 off in play; in the other states the value must stay exactly
        // equal.
        float before = d->powerupTimer;
        Frames(30, 0.1f);
        if (c.runs)
            EXPECT_NEAR(d->powerupTimer, before - 3, 1e-3f) << static_cast<int>(c.state);
        else
            EXPECT_EQ(d->powerupTimer, before) << static_cast<int>(c.state);
    }
    // The state is static and Clean does not restore it, so it is put back for the tests that
    // follow.
    game::GameManager::currentGameState = game::GameState::Menu;
}

TEST_F(DesignManagerTest, ADuplicateSpecialItemTypeKeepsTheFirst) {
    // Two real templates are needed to tell which Chest entry was kept; two empty ones could not
    // be told apart.
    engine::Templates::SetRoot(HAVLOK_DATA_DIR);
    engine::Template first = engine::Template::Load("UI/Panel");
    engine::Template second = engine::Template::Load("UI/PopupContainer");
    ASSERT_TRUE(first && second);
    DesignManager* d = Make();
    d->allSpecialItems = {SpecialItem{SpecialType::Chest, first},
                          SpecialItem{SpecialType::Powerup_CoinFrenzy, second},
                          SpecialItem{SpecialType::Chest, second}};
    LogCapture log;
    d->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Special item type Chest is listed twice; keeping the first"));
    EXPECT_EQ(DesignManager::specialItemPrefabs.size(), 2u);
    EXPECT_TRUE(DesignManager::specialItemPrefabs[SpecialType::Chest] == first);
    // Init empties the scene's list once the table is built from it.
    EXPECT_TRUE(d->allSpecialItems.empty());
}

// The table is static, so entries left by the first manager would make the second one's Chest look
// like a duplicate. Empty templates are enough, as the types alone decide that.
TEST_F(DesignManagerTest, ARestartBuildsTheSpecialItemsAgainWithoutErrors) {
    auto startScene = [this] {
        DesignManager* d = Make();
        d->allSpecialItems = {SpecialItem{SpecialType::Chest, {}}, SpecialItem{SpecialType::Powerup_SuperScore, {}}};
        d->Init();
        return d;
    };
    DesignManager* old = startScene();
    old->DeInit();
    scene().Destroy(old->gameObject());
    Frames(1);
    LogCapture log;
    startScene();
    EXPECT_FALSE(log.Contains(LogLevel::Error, "listed twice"));
    EXPECT_EQ(DesignManager::specialItemPrefabs.size(), 2u);
}

// Guards the data rather than the logic: a frequency of 1 would make the divisor named below zero,
// and bounds in the wrong order would break the timer draws.
TEST_F(DesignManagerTest, TheShippedTuningLoadsAndHasATintPerRarity) {
    LogCapture log;
    ASSERT_EQ(LoadManagerFromShippedScene(scene(), "DesignManager"), 0);
    auto* d = scene().FindObjectOfType<DesignManager>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rarityTintColours.size(), 5u);
    EXPECT_GE(d->criticalHitFrequency, 2) << "the damage curves divide by frequency - 1";
    EXPECT_LE(d->minPowerupTime, d->maxPowerupTime);
    EXPECT_LE(d->minCrateTime, d->maxCrateTime);
    EXPECT_LT(d->criticalExplosiveDistance, 5.0f);
}

}  // namespace
