/*
 * Boots the real game through app::Host twice in one process, once on an empty save folder and
 * once on a save written beforehand, and checks where start-up ends. An engine::LogCapture opened
 * before the boot gathers the log, frames are then stepped until gameplay or the main menu is
 * reached, and the singletons, panels and saved values are compared with the case's row. Because
 * the game keeps its state in statics, the closing steps of one pass have to clear them before the
 * next pass can boot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameReset.h"
#include "SavedGame.h"
#include "app/Host.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"
#include "screens/UI_Continue.h"
#include "screens/UI_Currency.h"
#include "screens/UI_Distance.h"
#include "screens/UI_EOR.h"
#include "screens/UI_FPP.h"
#include "screens/UI_HUD.h"
#include "screens/UI_MainMenu.h"
#include "screens/UI_Store.h"
#include "ui/PanelManager.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// The tag separates the cases and the process id separates test runs going on side by side: tag
// "later" in process 4711 gives havlok-screens-later-4711. Process ids are reused, so whatever a
// former run left under the same name is deleted before the folder is made.
fs::path SaveDir(const std::string& tag) {
    auto d = fs::temp_directory_path() / ("havlok-screens-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Every error logged while the game boots and plays its first frames.
std::vector<std::string> Errors(const engine::LogCapture& log) {
    std::vector<std::string> errors;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
    return errors;
}

// Puts one message on each line for the failure text; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace

TEST(ScreenStartup, EveryScreenStartsAndTheFirstScreenIsReachedThroughProceedToGame) {
    using game::PanelID;
    struct Case {
        const char* name;
        int chapter;   // -1: a fresh save
        int level;
        bool tutorialLevel;   // the tutorial's first level starts by itself; otherwise the main menu shows
    };
    const Case cases[] = {
        {"fresh", -1, 0, true},
        {"later", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = SaveDir(c.name);
        // With chapter -1 nothing is written, so the folder stays empty and the game has to take
        // its path for a new player.
        if (c.chapter >= 0) {
            ASSERT_TRUE(WriteSaveAt(save, c.chapter, c.level));
        }

        // The capture has to exist before Boot, or errors logged while the managers and screens
        // start would be missed by the check further down.
        engine::LogCapture log;
        std::ostringstream out;
        app::HostOptions options;
        options.saveDir = save;
        options.dataDir = HAVLOK_DATA_DIR;
        app::Host host(options, out);
        ASSERT_TRUE(host.Boot());

        // Start-up ran every screen's Init (or registration) from the interface root's references.
        const game::UIManager* ui = game::UIManager::instance.get();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(game::PanelManager::Instance.get(), nullptr);
        // The test for a set instance comes first because two null pointers would compare equal,
        // and a screen missing on both sides would then pass.
        EXPECT_TRUE(game::UI_FPP::instance && game::UI_FPP::instance.get() == ui->ui_FPP.get());
        EXPECT_TRUE(game::UI_MainMenu::instance && game::UI_MainMenu::instance.get() == ui->ui_MainMenu.get());
        EXPECT_TRUE(game::UI_EOR::instance && game::UI_EOR::instance.get() == ui->ui_EOR.get());
        EXPECT_TRUE(game::UI_HUD::instance && game::UI_HUD::instance.get() == ui->ui_HUD.get());
        EXPECT_TRUE(game::UI_Currency::instance && game::UI_Currency::instance.get() == ui->ui_Currency.get());
        EXPECT_TRUE(game::UI_Store::instance && game::UI_Store::instance.get() == ui->ui_Store.get());
        EXPECT_TRUE(game::UI_Distance::instance && game::UI_Distance::instance.get() == ui->ui_Distance.get());
        EXPECT_TRUE(game::UI_Continue::instance && game::UI_Continue::instance.get() == ui->ui_Continue.get());
        EXPECT_FALSE(game::UI_EOR::instance->currentChapterTitleText.get() == nullptr);
        EXPECT_FALSE(game::UI_Currency::instance->standardCurrencyText.get() == nullptr);
        EXPECT_FALSE(game::UI_Distance::instance->currentScoreSlider.get() == nullptr);

        // The loading screen leads on through ProceedToGame within a few frames.
        auto reached = [&] {
            // The panel manager is looked up afresh on each call and may be null, which counts as
            // not there yet. Gameplay ends the wait for the tutorial case, the main menu for the
            // other.
            const game::PanelManager* panels = game::PanelManager::Instance.get();
            return game::GameManager::IsCurrentGameState(game::GameState::InGame) ||
                   (panels && panels->IsScreenEnabled(PanelID::MainMenu));
        };
        // At most 60 steps of 1/60 s, so one second of game time. Running out of steps is no
        // failure here; the state and panel checks below report it.
        for (int i = 0; i < 60 && !reached(); ++i) engine::Scene::Current().RunFrame(1.0f / 60.0f);
        engine::Scene::Current().RunFrame(1.0f / 60.0f);

        const game::PanelManager* panels = game::PanelManager::Instance.get();
        ASSERT_NE(panels, nullptr);
        // The default of 0 makes a key that was never written fail the comparison as well.
        EXPECT_EQ(game::SaveData::GetInt(game::SavedKeys::FirstInteraction.key, 0), 1) << "ProceedToGame did not run";
        EXPECT_FALSE(panels->IsScreenEnabled(PanelID::Splash));
        ASSERT_NE(game::ChapterManager::instance.get(), nullptr);
        // The fresh row's -1 only means that no save is written; the game itself starts at chapter
        // index 0, so -1 is turned into 0 for the comparison.
        EXPECT_EQ(game::ChapterManager::instance->currentChapterIndex, c.chapter < 0 ? 0 : c.chapter);
        EXPECT_EQ(game::ChapterManager::instance->currentSafeHouseIndex, c.level);
        if (c.tutorialLevel) {
            EXPECT_TRUE(game::GameManager::IsCurrentGameState(game::GameState::InGame));
            EXPECT_TRUE(panels->IsScreenEnabled(PanelID::HUD));
        } else {
            EXPECT_TRUE(game::GameManager::IsCurrentGameState(game::GameState::Menu));
            EXPECT_TRUE(panels->IsScreenEnabled(PanelID::MainMenu));
            EXPECT_FALSE(panels->IsScreenEnabled(PanelID::HUD));
        }
        const auto errors = Errors(log);
        EXPECT_TRUE(errors.empty()) << Joined(errors);

        // Buying no-ads hides the store's offer at once.
        const engine::GameObject* noAds = game::UI_Store::instance->noAdsContainer.get();
        ASSERT_NE(noAds, nullptr);
        EXPECT_TRUE(noAds->activeSelf());
        game::SaveData::SetNoAds();
        EXPECT_FALSE(noAds->activeSelf());

        // The host quits while the scene and the statics still exist; only then are they reset.
        // The preferences are closed before the folder that was given as the save location is
        // deleted.
        host.Quit();
        testing_support::ResetGameStatics();
        engine::Scene::ResetCurrent();
        engine::PlayerPrefs::Close();
        fs::remove_all(save);
    }
}
