#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameReset.h"
#include "SavedGame.h"
#include "app/Autoplay.h"
#include "app/Host.h"
#include "engine/PersistentData.h"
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

Session Play(const fs::path& save, const std::string& args) {
    const std::string seed = args.find("--seed ") == std::string::npos ? " --seed 3" : "";
    std::string cmd = std::string(HAVLOK_BIN_DIR) + "/havlok play " + args + seed + " --save " + save.string() +
                      " --data " + HAVLOK_DATA_DIR + " >" +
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
    Session s = Play(save, "--frames 5");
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

// The analytics events a session sent, in order, from analytics.jsonl of its save folder.
std::vector<nlohmann::json> SentEvents(const fs::path& save) {
    std::vector<nlohmann::json> out;
    std::ifstream in(save / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
        if (e.value("name", "") == name) out.push_back(e);
    return out;
}

TEST(PlaySession, TwoLevelsFromAFreshSaveReachTheHavlokAndASecondProcessGoesOn) {
    auto save = SaveDir("twolevels");
    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    options.levels = 2;
    options.seed = 3;
    std::ostringstream seen;
    app::RunSummary summary;
    {
        app::Host host(options, seen);
        ASSERT_TRUE(host.Boot());
        summary = host.Run();
        // The run ends in the house of the second level.
        EXPECT_EQ(game::GameManager::currentGameState, game::GameState::Havlok) << seen.str();
    }
    testing_support::ResetGameStatics();
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();

    ASSERT_EQ(summary.levels.size(), 2u) << seen.str();
    EXPECT_EQ(summary.deaths, 0);
    // The first level's stage places one kit before the house; the second is a whole stage, or two kits
    // in the tutorial's short group.
    engine::PlayerPrefs::Open(save);
    const int group = engine::PlayerPrefs::GetInt("TutorialGroup", 0);
    struct Want {
        int chapter, level, metres;
    };
    const Want want[] = {{1, 1, 60}, {1, 2, group == 1 ? 100 : 140}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(summary.levels[i].chapter, want[i].chapter);
        EXPECT_EQ(summary.levels[i].level, want[i].level);
        EXPECT_EQ(summary.levels[i].distance, want[i].metres);
        // At 6 m/s with the finger held, a level takes its length's running time and a little more.
        EXPECT_GT(summary.levels[i].seconds, want[i].metres / 6.0f - 0.5f);
        EXPECT_LT(summary.levels[i].seconds, want[i].metres / 6.0f + 2.0f);
    }
    // Saved: the third level of the first chapter is next; the highscore counts the levels completed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentChapter", 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NewCurrentSafeHouse_0", -1), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HighScore", -1), 2);
    engine::PlayerPrefs::Close();

    const auto events = SentEvents(save);
    const auto starts = Named(events, "Level_Start");
    ASSERT_EQ(starts.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(starts[i]["params"]["Chapter_Index"], 0);
        EXPECT_EQ(starts[i]["params"]["Level_Index"], i);
    }
    const auto completes = Named(events, "Level_Complete");
    ASSERT_EQ(completes.size(), 2u);
    EXPECT_EQ(completes[1]["params"]["LevelIndex"], 1) << "the level just beaten, not the next one";
    const auto havloks = Named(events, "Havlok_Complete");
    ASSERT_EQ(havloks.size(), 2u);
    EXPECT_EQ(havloks[0]["params"]["Havlok_Index"], 1);
    EXPECT_EQ(havloks[1]["params"]["Havlok_Index"], 2);

    // A second process goes on from the save.
    Session next = Play(save, "--levels 1");
    ASSERT_EQ(next.exitCode, 0) << next.out << next.log;
    EXPECT_NE(next.out.find("main menu: chapter 1, level 3"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("havlok: level 1: chapter 1, level 3, "), std::string::npos) << next.out;
    fs::remove_all(save);
}

// Templates, kits and spawn tuning are read at start-up and kept: once the first level is under way, no frame
// reads a file, and the second level start builds its track from what is cached.
TEST(PlaySession, ALevelStartAfterTheFirstReadsNoFile) {
    auto save = SaveDir("nofile");
    app::HostOptions options;
    options.saveDir = save;
    options.dataDir = HAVLOK_DATA_DIR;
    options.levels = 2;
    options.seed = 1;
    std::ostringstream seen;
    std::vector<int> startFrames;     // where the run went into play
    std::vector<int> readingFrames;   // frames that read a file
    {
        app::Host host(options, seen);
        ASSERT_TRUE(host.Boot());
        bool inGame = false;
        for (int frame = 1; frame <= 20000 && !host.SessionDone(); ++frame) {
            const long before = engine::WholeFileReads();
            if (!host.Step()) break;
            if (engine::WholeFileReads() != before) readingFrames.push_back(frame);
            const bool nowInGame = game::GameManager::IsCurrentGameState(game::GameState::InGame);
            if (nowInGame && !inGame) startFrames.push_back(frame);
            inGame = nowInGame;
        }
        host.Quit();
    }
    testing_support::ResetGameStatics();
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();
    ASSERT_EQ(startFrames.size(), 2u) << seen.str();
    for (int frame : readingFrames) EXPECT_LE(frame, startFrames[0]) << "a file read in frame " << frame;
    fs::remove_all(save);
}

TEST(PlaySession, AScriptTouchesWaitsAndTapsThroughTheHost) {
    auto save = SaveDir("script");
    std::ofstream(save / "session.txt") << R"(# the tutorial's first level starts by itself
until InGame 30
touch 540 600 1.5   # then the finger lifts and time slows down, but the run goes on
until Havlok 120
wait 0.5
tap UI/Canvas/ZoneComplete/Continue
until InGame 5
tap UI/Canvas/Nowhere
)";
    Session s = Play(save, "--script " + (save / "session.txt").string());
    ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
    EXPECT_EQ(s.out.find("gave up waiting"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("script: tap UI/Canvas/ZoneComplete/Continue\n"), std::string::npos) << s.out;
    EXPECT_NE(s.out.find("script: tap UI/Canvas/Nowhere (refused)"), std::string::npos) << s.out;
    const auto starts = Named(SentEvents(save), "Level_Start");
    ASSERT_EQ(starts.size(), 2u) << "tapping on after the first level starts the second at once";
    EXPECT_EQ(starts[1]["params"]["Level_Index"], 1);

    std::ofstream(save / "bad.txt") << "wait 1\njump 3\n";
    Session bad = Play(save, "--script " + (save / "bad.txt").string());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.log.find("bad.txt:2: unknown command 'jump'"), std::string::npos) << bad.log;
    fs::remove_all(save);
}

// The host strikes the player down itself (--die-after) to play the end of a run at a set time. The frames
// allow for the slow motion while the finger is lifted with zombies ahead.
TEST(PlaySession, AFreshGamePlaysALevelDiesAndGoesOnOrBackToTheMenu) {
    auto save = SaveDir("fresh");
    Session s = Play(save, "--frames 1800 --ads fail --die-after 3");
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
    EXPECT_NE(s.out.find("1800 frames"), std::string::npos) << s.out;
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
        {"offline", 1800, "no advertisement is available", false},
        {"never", 5000, "the advertisement did not play to its end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        auto save = SaveDir(std::string("ads-") + c.mode);
        Session s = Play(save, "--frames " + std::to_string(c.frames) + " --die-after 3 --ads " + c.mode);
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
        Session s = Play(save, "--frames 120");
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

// The headless player fights its way through five levels; the same seed plays the same fights.
TEST(PlaySession, FiveLevelsOfFightsPlayTheSameTwiceForTheSameSeed) {
    std::vector<std::string> summaries;
    for (int run = 0; run < 2; ++run) {
        auto save = SaveDir("fights-" + std::to_string(run));
        Session s = Play(save, "--levels 5 --seed 1");
        ASSERT_EQ(s.exitCode, 0) << s.out << s.log;
        EXPECT_NE(s.out.find("5 completed"), std::string::npos) << s.out;
        // The per-level lines and the totals, without the save folder that differs between the runs.
        std::string summary;
        std::istringstream lines(s.out);
        int kills = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("havlok: level ", 0) == 0 && line.find(" kills, ") != std::string::npos) {
                summary += line + "\n";
                std::smatch m;
                if (std::regex_search(line, m, std::regex(R"((\d+) kills, )"))) kills += std::stoi(m[1]);
            }
            if (line.find("levels started") != std::string::npos) summary += line + "\n";
            // The frames and the game time; the worst frame's wall time is the machine's, not the game's.
            if (line.find(" frames, ") != std::string::npos) summary += line.substr(0, line.find(", worst frame")) + "\n";
        }
        EXPECT_GT(kills, 5) << s.out;
        EXPECT_NE(s.out.find(" cash, "), std::string::npos);
        // The totals count the grenades thrown, the barrels blown up and the pickups taken.
        const std::regex totals(R"(levels started.* revives, \d+ grenades, \d+ barrels, \d+ pickups)");
        EXPECT_TRUE(std::regex_search(s.out, totals)) << s.out;
        EXPECT_EQ(s.log.find("[error]"), std::string::npos) << s.log;
        summaries.push_back(summary);
        fs::remove_all(save);
    }
    EXPECT_FALSE(summaries[0].empty());
    EXPECT_EQ(summaries[0], summaries[1]);
}

}  // namespace
