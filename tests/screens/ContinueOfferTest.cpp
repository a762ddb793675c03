/*
 * Boots the whole game on a throw-away save and plays through the offer that opens when the player
 * dies in a run: its countdown, the decline, the rewarded advertisement and the lack of a network,
 * as well as pausing and leaving the run. Tests press buttons by scene path, run frames and read
 * the game's static state. A death puts the game state at Continue; from there it either returns
 * to InGame or passes on to GameOver, which may happen just once. Because so much state is static,
 * a shutdown resets it before another boot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GameReset.h"
#include "SavedGame.h"
#include "app/Host.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "engine/AdMediationSdkStandIn.h"
#include "engine/AnalyticsSdkStandIn.h"
#include "engine/Application.h"
#include "engine/AudioCues.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "foundation/SaveData.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "run/CustomControls.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "screens/UI_Continue.h"
#include "services/AdManager.h"
#include "services/UAManager.h"
#include "ui/LocIDs.h"
#include "ui/PanelManager.h"
#include "ui/UILocLabelText.h"

namespace fs = std::filesystem;
using namespace game;

namespace {

// Buttons are pressed by their path in the scene, so renaming or moving one of these objects means
// a change here.
constexpr const char* kWatch = "UI/Canvas/Continue/Watch";
constexpr const char* kDecline = "UI/Canvas/Continue/NoThanks";
constexpr const char* kPopupConfirm = "UI/PopupsCanvas/Popups/Default/Confirm";
constexpr const char* kPause = "UI/Canvas/Distance/Pause";
constexpr const char* kResume = "UI/Canvas/Pause/Resume";
constexpr const char* kMenu = "UI/Canvas/Pause/Menu";

// An event sent to the analytics service: its parameters as "name=value", or nullopt when none was sent.
std::optional<std::vector<std::string>> SentEvent(const std::string& name) {
    auto* sdk = dynamic_cast<engine::AnalyticsSdkStandIn*>(&engine::AnalyticsSdk::Service());
    if (!sdk) return std::nullopt;
    for (const auto& e : sdk->events) {
        if (e.name != name) continue;
        std::vector<std::string> params;
        for (const auto& [key, value] : e.parameters) {
            const auto* text = std::get_if<std::string>(&value);
            params.push_back(key + "=" + (text ? *text : "?"));
        }
        return params;
    }
    return std::nullopt;
}

// The whole game, booted by the host from the shipped data on a save past the tutorial, in a run.
class ContinueOfferTest : public ::testing::Test {
protected:
    fs::path save;
    // Declared before the host, which is handed this stream, so that the host is destroyed first.
    std::ostringstream out;
    std::unique_ptr<app::Host> host;
    int gameOvers = 0;

    void SetUp() override { Boot(); }
    void TearDown() override { Shutdown(); }

    void Boot() {
        // Boot also runs in the middle of a test, so the count is zeroed here and not left to a
        // fresh fixture.
        gameOvers = 0;
        // The process id keeps test processes that run side by side out of each other's save.
        save = fs::temp_directory_path() / ("havlok-continue-" + std::to_string(::getpid()));
        fs::remove_all(save);
        fs::create_directories(save);
        ASSERT_TRUE(WriteSaveAt(save, 1, 2));

        app::HostOptions options;
        options.saveDir = save;
        options.dataDir = HAVLOK_DATA_DIR;
        host = std::make_unique<app::Host>(options, out);
        ASSERT_TRUE(host->Boot());
        // The main menu, and the consent answer, come within a second.
        Frames(60);
        ASSERT_TRUE(PanelManager::Instance->IsScreenEnabled(PanelID::MainMenu));
        ASSERT_TRUE(host->AdMediation()->started);
        GameManager::GameOverEvent += [this] { ++gameOvers; };
        GameManager::instance->StartGame();
        ASSERT_TRUE(GameManager::IsCurrentGameState(GameState::InGame));
        // The offer on its own: no zombie of the level comes to strike the player again.
        EnemySpawnManager::instance->SetEnabled(false);
        EnemyManager::instance->ClearAllEnemies();
        Frames(30);
        ASSERT_TRUE(UAManager::Initialised);
    }
    // The order matters: the host quits and goes before the statics and the scene are reset, and
    // the folder is removed after PlayerPrefs is closed. Reachability and time scale are static
    // and changed by tests, so they are put back for the next boot.
    void Shutdown() {
        host->Quit();
        host.reset();
        AdManager::ResetShowState();
        testing_support::ResetGameStatics();
        engine::Scene::ResetCurrent();
        engine::PlayerPrefs::Close();
        engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        engine::Time::timeScale = 1;
        fs::remove_all(save);
    }

    void Frames(int n) {
        // The frame length does not depend on the time scale, so at time scale 0 the game's clock
        // stands still while waits in real time go on.
        for (int i = 0; i < n; ++i) engine::Scene::Current().RunFrame(1.0f / 60);
    }
    // The added half rounds to the nearest frame, since a float product can fall just short of a
    // whole number: 0.9 s gives 54 frames, 1.1 s gives 66.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    UI_Continue& Offer() { return *UI_Continue::instance; }
    Player& ThePlayer() { return *Player::instance; }
    bool Shown(PanelID id) { return PanelManager::Instance->IsScreenEnabled(id); }
    const std::string& CountText() { return Offer().countdownText->text; }

    // A hit of the last pip: the offer opens.
    void Die() {
        // The pips are emptied by hand because Die is called directly, without a hit that would
        // take the last one.
        ThePlayer().currentHealthPips = 0;
        ThePlayer().Die(nullptr);
        ASSERT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));
        ASSERT_TRUE(Shown(PanelID::Continue));
        Frames(20);   // the panel has come in; a finger can reach its buttons
    }
    // A zombie `ahead` metres in front of the player's node.
    Enemy* ZombieAhead(float ahead) {
        // The zombie does not come from the spawner, which Boot switched off, so it is entered in
        // activeEnemies by hand. A negative distance puts it behind the player.
        engine::GameObject* go = engine::Scene::Current().CreateGameObject("Zombie");
        go->transform()->SetPosition(ThePlayer().GetNodePositon() + engine::Vector3(0, 0, ahead));
        auto* enemy = go->AddComponent<Enemy>();
        enemy->position = go->transform()->position();
        EnemyManager::instance->activeEnemies.push_back(enemy);
        return enemy;
    }
    void ExpectGaveUpOnce() {
        // Waits out the second between the decision and the end of the round. Where the round has
        // already ended, the same wait shows that no second game over follows. A death count of 1
        // relies on the fresh save of each boot.
        Seconds(1.1f);
        EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::GameOver));
        EXPECT_EQ(gameOvers, 1);
        EXPECT_EQ(SaveData::GetTotalDeathCount(), 1);
        EXPECT_FALSE(Shown(PanelID::Continue));
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
    void ExpectSoundBack() {
        // The volume need not be back at once; it gets half a second.
        Seconds(0.5f);
        EXPECT_EQ(engine::AudioCues::GetGlobalVolume(), 1);
    }
};

TEST_F(ContinueOfferTest, TheCountdownShowsThreeTwoOneZeroThenGivesUpOnce) {
    LootManager::instance->currentLootCollection.push_back(LootItem(Rarity::Rare, LootType::Weapon, ""));
    // The Die helper is not used, since its 20 frames would pass unrecorded. The list starts with
    // the text at time zero and grows when the text changes, so 240 frames come down to four
    // entries.
    ThePlayer().currentHealthPips = 0;
    ThePlayer().Die(nullptr);
    std::vector<std::string> shown{CountText()};
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        if (CountText() != shown.back()) shown.push_back(CountText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(LootManager::instance->lostLootCollection.size(), 1u) << "the run's loot is lost";
    EXPECT_TRUE(LootManager::instance->currentLootCollection.empty());
    EXPECT_LT(Offer().timer, 0);
    ExpectGaveUpOnce();
    Seconds(3);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(ContinueOfferTest, ADeclineLosesTheLootAndEndsTheRoundOneSecondLater) {
    LootManager::instance->currentLootCollection.push_back(LootItem(Rarity::Epic, LootType::Weapon, ""));
    InventoryManager::TrialWeapon = InventoryItem();
    Die();
    ASSERT_TRUE(engine::UI::Press(kDecline));
    EXPECT_EQ(LootManager::instance->lostLootCollection.size(), 1u);
    EXPECT_FALSE(InventoryManager::TrialWeapon.has_value());
    // The checks at 0.9 s and 1.1 s enclose the one-second wait from both sides.
    Seconds(0.9f);
    EXPECT_FALSE(GameManager::IsCurrentGameState(GameState::GameOver)) << "the round ends one second after";
    Seconds(0.2f);
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::GameOver));
    EXPECT_TRUE(Shown(PanelID::EOR));
    ExpectGaveUpOnce();
}

TEST_F(ContinueOfferTest, AWatchedAdvertisementRevivesThePlayerAndClearsTheZombiesNearby) {
    // The clearing reaches 10 metres ahead with the limit included: 10 goes, 10.5 stays. The
    // zombies at the player and 5 metres behind go as well.
    const std::vector<float> offsets{-5, 0, 10, 10.5f, 30};
    std::vector<Enemy*> zombies;
    for (float z : offsets) zombies.push_back(ZombieAhead(z));
    engine::AudioCues::SetGlobalVolume(1);
    Die();
    const float timerAtPress = Offer().timer;
    ASSERT_TRUE(engine::UI::Press(kWatch));
    EXPECT_TRUE(Offer().inAd);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(CustomControls::instance->isLeftSafeHouse);

    Seconds(1);   // the advertisement plays; the countdown stays where it was
    EXPECT_FLOAT_EQ(Offer().timer, timerAtPress);
    EXPECT_EQ(engine::AudioCues::GetGlobalVolume(), 0);
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));

    // The time scale is 0 while the advertisement runs, so the last 0.2 s has to be counted in
    // real time or the revive would not come.
    Seconds(1.5f);   // rewarded, closed, and 0.2 s of real time later the revive
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::InGame));
    EXPECT_FALSE(Shown(PanelID::Continue));
    EXPECT_EQ(ThePlayer().currentHealthPips, ThePlayer().maxHealthPips);
    EXPECT_GT(ThePlayer().maxHealthPips, 0);
    for (size_t i = 0; i < offsets.size(); ++i) {
        SCOPED_TRACE(offsets[i]);
        const bool cleared = offsets[i] <= 10;
        EXPECT_EQ(zombies[i]->currentEnemyState == EnemyState::Dying, cleared);
        EXPECT_EQ(zombies[i]->gameObject()->activeSelf(), !cleared);
    }
    EXPECT_EQ(SentEvent("Ad_Complete"), (std::vector<std::string>{"Type=Continue"}));
    EXPECT_EQ(Offer().timer, -1);
    EXPECT_FALSE(Offer().inAd);
    EXPECT_EQ(engine::Time::timeScale, 1);
    ExpectSoundBack();

    // This is longer than a whole countdown, so a restarted one would have ended the round by now.
    Seconds(5);   // the hidden offer's countdown does not restart
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::InGame));
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(SaveData::GetTotalDeathCount(), 0);
}

TEST_F(ContinueOfferTest, AnAdvertisementThatDoesNotEndInARewardConfirmsTheDeath) {
    struct Case {
        const char* name;
        engine::AdShowScript script;
        float seconds;   // until the death is confirmed
    };
    const std::vector<Case> cases = {
        {"closed without reward", engine::AdShowScript::ClosedEarly(), 1},
        {"fails to show", engine::AdShowScript::FailsToShow(), 0.2f},
        {"no answer", engine::AdShowScript::Silent(), 61},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has booted for the first case. The others need a new run, since a confirmed death
        // ends the round and is counted in the save. Comparing addresses works because c refers to
        // the element inside cases.
        if (&c != &cases.front()) {
            Shutdown();
            Boot();
        }
        host->AdMediation()->nextRewardedShows = {c.script};
        Die();
        ASSERT_TRUE(engine::UI::Press(kWatch));
        Frames(1);
        EXPECT_EQ(engine::Time::timeScale, 0);
        EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Continue));
        // With no answer at all, the offer has to stop waiting by itself within 61 s. The time
        // scale is 0 meanwhile, so that wait cannot run on scaled time.
        Seconds(c.seconds);
        EXPECT_FALSE(Offer().inAd);
        ExpectGaveUpOnce();
        ExpectSoundBack();
        EXPECT_EQ(SentEvent("Ad_Complete"), std::nullopt);
    }
}

TEST_F(ContinueOfferTest, WithoutANetworkThePopupWaitsAtTimeScaleZeroAndNoActionRuns) {
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    Die();
    ASSERT_TRUE(engine::UI::Press(kWatch));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(Offer().inAd) << "cleared, so the countdown goes on once time runs again";
    Frames(30);
    EXPECT_TRUE(Shown(PanelID::Popups));
    auto* message = engine::Scene::Current().FindByPath("UI/PopupsCanvas/Popups/Default/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<UILocLabelText>()->csvLineNo, static_cast<int>(LocIDs::AdNotAvailable));
    // Longer than the countdown, which is held here by the time scale alone, as inAd is already
    // false.
    Seconds(5);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Continue)) << "neither action ran";
    EXPECT_EQ(host->AdMediation()->rewardedShows, 0);
    EXPECT_EQ(engine::AudioCues::GetGlobalVolume(), 1) << "nothing was silenced";

    ASSERT_TRUE(engine::UI::Press(kPopupConfirm));
    EXPECT_EQ(engine::Time::timeScale, 1);
    // Die has already used 20 frames, a third of a second, of the countdown, so this is enough for
    // the rest.
    Seconds(3.5f);   // the countdown runs out
    ExpectGaveUpOnce();
}

TEST_F(ContinueOfferTest, PausingFreezesTheRunAndResumingReturnsToIt) {
    ASSERT_TRUE(engine::UI::Press(kPause));
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Paused));
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(engine::AudioCues::IsPaused());
    EXPECT_FALSE(CustomControls::instance->isLeftSafeHouse);
    // Frames still run with the clock stopped, which gives the pause panel time to come in before
    // its button is pressed.
    Frames(30);
    ASSERT_TRUE(engine::UI::Press(kResume));
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::InGame));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_FALSE(engine::AudioCues::IsPaused());
    EXPECT_TRUE(CustomControls::instance->isLeftSafeHouse);
    Frames(30);
    EXPECT_FALSE(Shown(PanelID::Pause));
}

TEST_F(ContinueOfferTest, AbandoningTheRunDropsItsLootAndAsksForAnInterstitial) {
    LootManager::instance->currentLootCollection.push_back(LootItem(Rarity::Rare, LootType::Weapon, ""));
    // Both lists hold an item to set this apart from a decline, which moves the run's loot to the
    // lost list. Here both must end up empty.
    LootManager::instance->lostLootCollection.push_back(LootItem(Rarity::Common, LootType::Coins, ""));
    InventoryManager::TrialWeapon = InventoryItem();
    ASSERT_TRUE(engine::UI::Press(kPause));
    Frames(30);
    engine::LogCapture log;
    ASSERT_TRUE(engine::UI::Press(kMenu));
    EXPECT_TRUE(GameManager::IsCurrentGameState(GameState::Menu));
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(ThePlayer().godMode);
    EXPECT_TRUE(LootManager::instance->currentLootCollection.empty());
    EXPECT_TRUE(LootManager::instance->lostLootCollection.empty()) << "nothing is lost to the lost-loot list";
    EXPECT_FALSE(InventoryManager::TrialWeapon.has_value());
    EXPECT_FALSE(engine::AudioCues::IsPaused());
    EXPECT_EQ(engine::AudioCues::GetCategoryVolume("JQ_Music_Game"), 0);
    EXPECT_TRUE(log.Contains("[GameManager] Can't show interstitial")) << "the interstitial gate was asked";
    Frames(30);
    EXPECT_TRUE(Shown(PanelID::MainMenu));
    EXPECT_FALSE(Shown(PanelID::Pause));
    EXPECT_FALSE(Shown(PanelID::HUD));
    // Leaving through the pause menu does not count as a game over, so the event must not have
    // fired.
    EXPECT_EQ(gameOvers, 0);
}

}  // namespace
