#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameReset.h"
#include "SavedGame.h"
#include "app/Host.h"
#include "engine/PlayerPrefs.h"
#include "engine/RemoteSettingsStandIn.h"
#include "engine/Scene.h"
#include "run/GameManager.h"

namespace fs = std::filesystem;

namespace {

struct Session {
    int exitCode = -1;
    std::string out;   // what the player sees
    std::string log;   // the engine's log
};

fs::path SaveDir(const std::string& tag) {
    auto d = fs::temp_directory_path() / ("havlok-play-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Session Play(const fs::path& save, int frames, const std::string& extra = "") {
    std::string cmd = std::string(HAVLOK_BIN_DIR) + "/havlok play --frames " + std::to_string(frames) +
                      " --seed 3 --save " + save.string() + " --data " + HAVLOK_DATA_DIR + " " + extra + " >" +
                      (save / "out.txt").string() + " 2>" + (save / "log.txt").string();
    int rc = std::system(cmd.c_str());
    Session s;
    if (WIFEXITED(rc)) s.exitCode = WEXITSTATUS(rc);
    s.out = ReadAll(save / "out.txt");
    s.log = ReadAll(save / "log.txt");
    return s;
}

// Where each text first appears; npos when it does not.
std::vector<size_t> Positions(const std::string& text, const std::vector<std::string>& parts) {
    std::vector<size_t> at;
    for (const auto& p : parts) at.push_back(text.find(p));
    return at;
}

TEST(PlaySession, StartUpLogsItsThirtyStepsInTheFixedOrder) {
    auto save = SaveDir("startup");
    Session s = Play(save, 5);
    ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
    const std::vector<std::string> steps = {
        "remoteSettingsHandler.Init", "notifManager.Init", "chapterManager.Init", "uaManager.Init",
        "dataManager.Init", "cameraRig.Init", "progressionManager.Init", "checkpointManager.Init",
        "currencyManager.Init", "designManager.Init", "gameManager.Init", "ftueManager.Init",
        "inventoryManager.Init", "upgradeManager.Init", "lootManager.Init", "xpManager.Init", "pfxManager.Init",
        "popupTextManager.Init", "player.Init", "enemyManager.Init", "adManager.Init", "envManager.Init",
        "costumeManager.Init", "ui_characterBG.Init", "uiManager.Init", "substanceManager.Init",
        "iapManager.Init", "vault.Init", "remoteSettingsHandler.RecheckRemoteVars", "SaveData.HandleOldSaves"};
    std::vector<std::string> lines;
    for (const auto& st : steps) lines.push_back("] " + st + "\n");
    auto at = Positions(s.log, lines);
    for (size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << steps[i] << " is not logged:\n" << s.log;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << steps[i] << " is out of order";
        }
    }
    // Every manager is set and no step fails.
    std::istringstream logLines(s.log);
    for (std::string line; std::getline(logLines, line);)
        EXPECT_EQ(line.find("[ManagerMaster]"), std::string::npos) << line;
    fs::remove_all(save);
}

TEST(PlaySession, AFreshGamePlaysALevelDiesAndGoesOnOrBackToTheMenu) {
    auto save = SaveDir("fresh");
    Session s = Play(save, 900, "--ads fail");
    ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
    // The tutorial's first level starts straight from the loading screen.
    auto at = Positions(s.out, {"level started: chapter 1, level 1", "died on chapter 1, level 1",
                                "end of round", "pressed on from the end-of-round card", "back to the main menu"});
    for (size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << i << ":\n" << s.out;
    }
    EXPECT_LT(at[0], at[1]);
    EXPECT_LT(at[1], at[2]);
    EXPECT_LT(at[2], at[3]);
    EXPECT_LT(at[3], at[4]);
    EXPECT_NE(s.out.find("deaths"), std::string::npos) << s.out;   // the summary stays
    EXPECT_NE(s.out.find("900 frames"), std::string::npos) << s.out;
    fs::remove_all(save);
}

TEST(PlaySession, ThePlayerRevivesOnceARunWhenAnAdvertisementPlaysToItsEnd) {
    struct Case {
        const char* mode;
        int frames;
        const char* seen;   // what the player sees of the advertisement
        bool revives;
    };
    const Case cases[] = {
        {"always", 720, "revived by the advertisement on chapter 1, level 1", true},
        {"fail", 600, "the advertisement did not play to its end", false},
        {"offline", 900, "no advertisement is available", false},
        {"never", 4500, "the advertisement did not play to its end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto save = SaveDir(std::string("ads-") + c.mode);
        Session s = Play(save, c.frames, std::string("--ads ") + c.mode);
        ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
        auto at = Positions(s.out, {"died on", "watches an advertisement to continue", c.seen, "end of round"});
        for (size_t i = 0; i < at.size(); ++i) {
            ASSERT_NE(at[i], std::string::npos) << i << ":\n" << s.out;
            if (i > 0) {
                EXPECT_LT(at[i - 1], at[i]) << s.out;
            }
        }
        if (c.revives) {
            // The second death of the run is declined.
            EXPECT_NE(s.out.find("the continue offer is declined"), std::string::npos) << s.out;
            EXPECT_NE(s.out.find("1 revives"), std::string::npos) << s.out;
        } else {
            EXPECT_NE(s.out.find(" 0 revives"), std::string::npos) << s.out;
        }
        EXPECT_EQ(s.log.find("[error] [AdManager]"), std::string::npos) << s.log;
        fs::remove_all(save);
    }
}

TEST(PlaySession, ARestartResumesTheSavedChapterAndLevel) {
    auto save = SaveDir("resume");
    ASSERT_TRUE(WriteSaveAt(save, 1, 2));

    for (int run = 0; run < 2; ++run) {
        Session s = Play(save, 120);
        ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
        EXPECT_NE(s.out.find("main menu: chapter 2, level 3"), std::string::npos) << "run " << run << ":\n" << s.out;
        EXPECT_NE(s.out.find("level started: chapter 2, level 3"), std::string::npos) << "run " << run << ":\n"
                                                                                       << s.out;
    }
    fs::remove_all(save);
}

TEST(PlaySession, TheHostFiresTheRemoteUpdateOnceStartUpIsDone) {
    auto save = SaveDir("remote");
    std::ofstream(save / engine::RemoteSettingsStandIn::FileName) << R"({"InterstitialCooldown": 45})";
    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    std::ostringstream seen;
    {
        app::Host host(options, seen);
        ASSERT_TRUE(host.Boot());
        ASSERT_NE(host.RemoteSettings(), nullptr);
        EXPECT_EQ(host.RemoteSettings()->updatesFired, 1);
        ASSERT_TRUE(game::GameManager::instance);
        EXPECT_EQ(game::GameManager::instance->adCooldown, 45);
    }
    testing_support::ResetGameStatics();   // the next test of this process starts from nothing
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();
    fs::remove_all(save);
}

}  // namespace
