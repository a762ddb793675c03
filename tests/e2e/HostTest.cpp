/*
 * Runs the built program as a separate process and checks what can be seen from outside: its exit
 * status, its printed text and the files in its save folder. Most tests go through a shell command
 * with the output sent to a file; the interrupt test forks instead, and the last one calls the
 * option parser directly. The statuses expected are 0 for a session that ended cleanly, 1 for one
 * that could not start and 2 for refused options.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/Host.h"
#include "engine/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

// The process id keeps test processes running at the same time apart, and a leftover folder of the
// same name is emptied first. A tag used twice in one process would therefore wipe the first
// folder.
fs::path TempDir(const std::string& tag) {
    auto d = fs::temp_directory_path() / ("havlok-e2e-" + tag + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::string Havlok() { return std::string(HAVLOK_BIN_DIR) + "/havlok"; }

TEST(Host, PlaysTheRequestedFramesAndSavesThePreferences) {
    auto save = TempDir("play");
    std::string cmd = Havlok() + " play --frames 600 --seed 1 --save " + save.string() + " --data " +
                      HAVLOK_DATA_DIR + " >" + (save / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not an exit code; WEXITSTATUS means something only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 0);
    EXPECT_TRUE(fs::exists(save / "prefs.json"));
    std::ifstream out(save / "out.txt");
    std::string text((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(text.find("600 frames"), std::string::npos) << text;
    fs::remove_all(save);
}

TEST(Host, WrongOptionsAreRefused) {
    // In turn: a value that is not a number, a missing value, an unknown command, an unknown
    // option, a count below one, and a script option without its file.
    for (const char* args : {"play --frames ten", "play --seed", "dance", "play --bogus 1", "play --levels 0",
                             "play --script"}) {
        std::string cmd = Havlok() + " " + args + " >/dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 2) << args;
    }
}

TEST(Host, ASceneThatDoesNotLoadEndsTheProgramWithAFailure) {
    auto dir = TempDir("badscene");
    // 1e400 is well-formed JSON but too large for a double; the second text is cut off and the
    // third leaves an empty file.
    for (const char* text : {"{\"objects\": 1e400}", "{\"objects\": [", ""}) {
        SCOPED_TRACE(text);
        fs::create_directories(dir / "data" / "scene");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the program starts. Each round overwrites the previous scene.
        std::ofstream(dir / "data" / "scene" / "main.json") << text;
        std::string cmd = Havlok() + " play --frames 10 --save " + (dir / "save").string() + " --data " +
                          (dir / "data").string() + " >" + (dir / "out.txt").string() + " 2>&1";
        int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 1);
        std::ifstream out(dir / "out.txt");
        std::string printed((std::istreambuf_iterator<char>(out)), {});
        EXPECT_NE(printed.find("could not be loaded; not playing"), std::string::npos) << printed;
        EXPECT_EQ(printed.find("frames"), std::string::npos) << "no game ran: " << printed;
    }
    fs::remove_all(dir);
}

TEST(Host, ASecondSessionOnTheSameSaveFolderIsRefused) {
    auto save = TempDir("locked");
    ASSERT_TRUE(engine::PlayerPrefs::Open(save));   // this process plays the first session
    std::string cmd = Havlok() + " play --frames 10 --save " + save.string() + " --data " + HAVLOK_DATA_DIR + " >" +
                      (save / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    // Closed only after the second session has ended, since the folder has to be in use for its
    // whole life, and before the assertions, so that a failing one can't leave it open for later
    // tests.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    std::ifstream out(save / "out.txt");
    std::string printed((std::istreambuf_iterator<char>(out)), {});
    EXPECT_NE(printed.find("is in use by another session"), std::string::npos) << printed;
    EXPECT_FALSE(fs::exists(save / "prefs.json")) << "the refused session saved nothing";
    fs::remove_all(save);
}

TEST(Host, AnInterruptQuitsCleanlyAndSaves) {
    auto save = TempDir("sigint");
    // Forking gives the pid of the game itself, with no shell in between, so the signal and the
    // wait status are both the game's own.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        // The frame count is far too large to be reached, so the session ends by the interrupt.
        execl(Havlok().c_str(), "havlok", "play", "--frames", "100000000", "--save", save.c_str(), "--data",
              HAVLOK_DATA_DIR, static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the forked copy from running on through the
        // test program, and 127 then fails the status check below.
        _exit(127);
    }
    // Interrupt only once the game has booted far enough to write to its save folder: on a loaded machine an
    // interrupt sent at a fixed time could land before the program has even reached its handler.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // If the file never appears, the wait ends after 60 seconds and the interrupt is sent anyway,
    // so the child is still waited for.
    while (!fs::exists(save / "analytics.jsonl") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));   // into the session's frames
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    // A process killed by SIGINT's default action would not count as exited, so this shows that
    // the game handled the signal and returned by itself.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(save / "prefs.json"));
    fs::remove_all(save);
}

TEST(Host, ParsesOptions) {
    auto o = app::ParseArgs({"havlok", "play", "--frames", "12", "--seed", "7", "--save", "/tmp/x", "--levels", "5",
                             "--script", "s.txt"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->frames, 12);
    EXPECT_EQ(o->levels, 5);
    EXPECT_EQ(o->script, fs::path("s.txt"));
    // Without --levels a session plays 3 levels.
    EXPECT_EQ(app::ParseArgs({"havlok", "play"})->levels, 3);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->saveDir, fs::path("/tmp/x"));
    // No --ads was given above, so this is the default mode.
    EXPECT_EQ(o->ads, app::AdsMode::Always);
    for (auto [text, mode] : {std::pair{"always", app::AdsMode::Always}, std::pair{"never", app::AdsMode::Never},
                              std::pair{"fail", app::AdsMode::Fail}, std::pair{"offline", app::AdsMode::Offline}}) {
        SCOPED_TRACE(text);
        auto withAds = app::ParseArgs({"havlok", "play", "--ads", text});
        ASSERT_TRUE(withAds);
        EXPECT_EQ(withAds->ads, mode);
    }
    // An unknown mode and a missing one both give an empty result rather than falling back to the
    // default.
    EXPECT_FALSE(app::ParseArgs({"havlok", "play", "--ads", "sometimes"}));
    EXPECT_FALSE(app::ParseArgs({"havlok", "play", "--ads"}));
}

}  // namespace
