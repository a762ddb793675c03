/*
 * Exercises the PlayerPrefs key-value store and the PersistentData file helpers against real
 * folders on disk, from round trips and damaged files to killed writers and paths that climb out
 * of the root. Both classes are static, so their state is shared by the whole process and each
 * fixture resets it around every test. For PlayerPrefs the data goes from memory, through Save,
 * into a numbered file beside prefs.json, and a later Sync, background round or Open renames that
 * file into place. A test that reads prefs.json directly therefore has to call Sync, wait for the
 * background syncer or close and open the store first. Tests that fork wait for the background
 * syncer to go idle beforehand, and their child processes report through exit codes or a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/DiskSyncer.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;
using engine::LogCapture;
using engine::LogLevel;
using engine::PersistentData;
using engine::PlayerPrefs;

namespace {

// Reads the bytes unchanged, NULs and line ends included. A file that cannot be opened gives an
// empty string, so a missing file and an empty one look alike here.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes in place, with none of the store's own side file and rename, so tests can plant any
// content they like. The parent folder must exist already. The stream is flushed and closed on
// return, so the next read sees all the bytes.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lists one level, dot files included, so stray temporary files show up. Directory order is
// unspecified, hence the sort. It goes by bytes, which puts "prefs.json" ahead of
// "prefs.json.corrupt-...", an order that several tests index by. Throws if the folder does not
// exist.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Looks only at what this capture has recorded so far, so the capture must be created before the
// calls it is to judge.
bool HasErrorOrWarning(const LogCapture& log) {
    for (const auto& e : log.Entries())
        if (e.level != LogLevel::Info) return true;
    return false;
}

// Gives each test a folder of its own and a closed store. SetUp does not open the store, so a test
// can plant files in the folder before Open reads them.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        DeviceClock::Reset();
        folder = TempFolder("prefs");
    }
    void TearDown() override {
        PlayerPrefs::Close();
        DeviceClock::Reset();
        // With an error_code a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // Stands in for a restart of the game: Close drops what is in memory, unsaved changes
    // included, so whatever the getters return afterwards was read from disk.
    void Reopen() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
    }
    fs::path PrefsFile() const { return folder / PlayerPrefs::FileName; }
    fs::path folder;
};

// Comparing floats with == would miss two things the store must keep: -0.0f equals 0.0f although
// their bits differ, and a NaN never equals itself even when every bit matches.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Identifies the file behind a name. A store that was renamed into place has another inode than
// the one it replaced, even if the content is the same.
ino_t ReadInode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

}  // namespace

TEST_F(PrefsTest, AllKindsRoundTripExactly) {
    const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already rounded to
    // 16777216 and that value has to come back. The NaNs given by their bits must return with
    // every bit intact, not merely as some NaN.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       0.3f,
                                       123456.789f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::lowest(),
                                       16777217.0f,
                                       INFINITY,
                                       -INFINITY,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::bit_cast<float>(0xFFC00001u),  // negative NaN with a payload
                                       std::bit_cast<float>(0x7F800001u)};
    // The explicit length of 10 covers "nul", the NUL and "inside" (3 + 1 + 6). Without it the
    // string would end at the NUL and the case would test nothing new.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "Zo\xC3\xABy \xE2\x9C\x93 \xF0\x9F\x8E\xAE",
                                              "quotes \" backslash \\ newline \n tab \t",
                                              std::string("nul\0inside", 10),
                                              "\x01\x1F\x7F"};
    PlayerPrefs::Open(folder);
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("string" + std::to_string(i), strings[i]);
    PlayerPrefs::SetInt("key \xE2\x9C\x93 with \"odd\" chars", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Save may return while the new store is still beside prefs.json. Sync puts it in place, so
    // the file read next is the one just saved.
    PlayerPrefs::Sync();
    const std::string saved = ReadFile(PrefsFile());
    // nlohmann::json keeps object keys sorted, so this equality pins sorted keys, two-space
    // indentation and one closing newline.
    EXPECT_EQ(saved, nlohmann::json::parse(saved).dump(2) + "\n") << "laid out as it always was";

    LogCapture log;
    Reopen();
    EXPECT_FALSE(HasErrorOrWarning(log)) << testing::PrintToString(log.Messages());
    EXPECT_EQ(PlayerPrefs::Folder(), folder);
    // The fallback 99 is not among the stored values, so a lost key cannot pass for a loaded one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("float" + std::to_string(i), 99)), Bits(floats[i])) << i;
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("string" + std::to_string(i), "?"), strings[i]) << i;
    EXPECT_EQ(PlayerPrefs::GetInt("key \xE2\x9C\x93 with \"odd\" chars"), 7);
}

TEST_F(PrefsTest, AHandWrittenFileLoads) {
    // JSON has no literal for infinity or NaN, so those floats are spelled as strings. A float may
    // also be written as a whole number, as in "whole".
    WriteFile(PrefsFile(), R"({"format": 1, "prefs": {
        "coins": {"int": 1500}, "volume": {"float": 0.75}, "huge": {"float": "-Infinity"},
        "odd": {"float": "NaN"}, "name": {"string": "Runner"}, "whole": {"float": 3}}})");
    LogCapture log;
    PlayerPrefs::Open(folder);
    EXPECT_FALSE(HasErrorOrWarning(log));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1500);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge"), -INFINITY);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("odd")));
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Runner");
}

TEST_F(PrefsTest, KeysAreTyped) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("score", 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("score"));
    // A key of another kind counts as absent: the getter returns the caller's fallback and does
    // not convert 5 to 5.0f or "5".
    EXPECT_EQ(PlayerPrefs::GetFloat("score", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("score", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // Setting another kind replaces the key and its kind.
    PlayerPrefs::SetString("score", "five");
    // Checked before and after a reopen, because a leftover int entry could hide in memory or in
    // the file.
    EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("score"), "five");
    EXPECT_EQ(PlayerPrefs::GetInt("score", -1), -1);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllLastAcrossSaves) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::DeleteKey("b");
    // Deleting a key that was never set must do no harm to the others.
    PlayerPrefs::DeleteKey("never-set");
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    // Like the setters, this changes memory only. The file keeps "a" and "c" until the Save below.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PrefsTest, WritesStayInMemoryUntilSave) {
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::IsOpen());
        // The setters and getters work without an open store, but Save has nowhere to write and
        // must return false with a warning.
        PlayerPrefs::SetInt("early", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "no save folder"));
    }
    LogCapture log;
    // Open creates the missing folders, both levels here, and an absent prefs.json is a normal
    // first start that logs no error.
    PlayerPrefs::Open(folder / "new" / "nested");
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_TRUE(fs::is_directory(folder / "new" / "nested"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    PlayerPrefs::SetInt("unsaved", 1);
    EXPECT_FALSE(fs::exists(folder / "new" / "nested" / PlayerPrefs::FileName));
    // Close does not save on its own, so "unsaved" is gone after the next Open.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::Folder(), fs::path());
    PlayerPrefs::Open(folder / "new" / "nested");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Each entry breaks one rule of the format. For instance 2147483648 is one more than the
    // largest 32-bit int, 1e39 is beyond the largest float of about 3.4e38, and the truncated text
    // lacks its last two braces. The junk string has an explicit length of 11 because it begins
    // with a NUL. One bad entry condemns the whole file: in the last case "good" must not load
    // either.
    const std::pair<const char*, std::string> cases[] = {
        {"empty file", ""},
        {"truncated", R"({"format": 1, "prefs": {"a": {"int": 1})"},
        {"not JSON", "coins=5\n"},
        {"binary junk", std::string("\x00\xFF\xFE garbage", 11)},
        {"array", "[1, 2, 3]"},
        {"no format", R"({"prefs": {}})"},
        {"newer format", R"({"format": 2, "prefs": {}})"},
        {"unknown field", R"({"format": 1, "prefs": {}, "cloud": {"a": 1}})"},
        {"prefs is a list", R"({"format": 1, "prefs": []})"},
        {"bare value", R"({"format": 1, "prefs": {"a": 5}})"},
        {"int as text", R"({"format": 1, "prefs": {"a": {"int": "5"}}})"},
        {"int as fraction", R"({"format": 1, "prefs": {"a": {"int": 1.5}}})"},
        {"int too big", R"({"format": 1, "prefs": {"a": {"int": 2147483648}}})"},
        {"float as bool", R"({"format": 1, "prefs": {"a": {"float": true}}})"},
        {"float beyond 32 bits", R"({"format": 1, "prefs": {"a": {"float": 1e39}}})"},
        {"float bad text", R"({"format": 1, "prefs": {"a": {"float": "NaN:0x3F800000"}}})"},
        {"string as number", R"({"format": 1, "prefs": {"a": {"string": 5}}})"},
        {"unknown kind", R"({"format": 1, "prefs": {"a": {"bool": true}}})"},
        {"two kinds", R"({"format": 1, "prefs": {"a": {"int": 1, "float": 1}}})"},
        {"one bad among good", R"({"format": 1, "prefs": {"good": {"int": 1}, "bad": {"int": null}}})"},
    };
    DeviceClock::SetUtcNow(DateTime(2024, 3, 5, 14, 30, 0, DateTimeKind::Utc));
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // Starts every case from an empty folder, since the count of names below allows for
        // nothing left by the case before.
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteFile(PrefsFile(), bytes);
        LogCapture log;
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsFile().string())) << testing::PrintToString(log.Messages());
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(PlayerPrefs::HasKey("good"));

        std::vector<std::string> names = Names(folder);
        // Exactly one name means the damaged file was renamed, not copied: prefs.json itself is
        // gone until the next save.
        ASSERT_EQ(names.size(), 1u) << testing::PrintToString(names);
        // rfind with position 0 can match only at the start, so this is a "starts with" test.
        EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        EXPECT_TRUE(log.Contains(LogLevel::Error, names[0]));
        EXPECT_EQ(ReadFile(folder / names[0]), bytes);

        // The next save starts a clean file and leaves the damaged one alone.
        PlayerPrefs::SetInt("fresh", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        EXPECT_EQ(ReadFile(folder / names[0]), bytes);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
        // The store has to be closed before the next case removes the folder under it.
        PlayerPrefs::Close();
    }
}

TEST_F(PrefsTest, AStoreThatIsNoFileOrTooLargeIsMovedAsideWithoutWaiting) {
    struct Case {
        const char* what;
        // Returns void because ASSERT_EQ needs that in the function it is used in. A failure there
        // leaves only the lambda, and the test goes on.
        std::function<void(const fs::path&)> make;
        // A part of the logged error that shows which check turned the store away.
        const char* reason;
    };
    const Case cases[] = {
        // Opening a FIFO for reading would wait for a writer for ever.
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"folder", [](const fs::path& p) { fs::create_directories(p); }, "it is a folder"},
        {"a 200 MB string", [](const fs::path& p) {
             // 200u << 20 is 209,715,200 bytes. The JSON around them is well formed, so size is
             // the one reason to refuse this file.
             std::ofstream out(p, std::ios::binary);
             out << R"({"format": 1, "prefs": {"a": {"string": ")" << std::string(200u << 20, 'x') << R"("}}})";
         }, "larger than"},
        {"a million keys", [](const fs::path& p) {
             std::ofstream out(p, std::ios::binary);
             out << R"({"format": 1, "prefs": {)";
             // The comma goes before every entry but the first, which keeps the JSON valid. An
             // entry such as "key123456": {"int": 1} takes 24 bytes with its comma, so the file
             // comes to nearly 24 MB: far smaller than the long string, yet still over the limit.
             for (int i = 0; i < 1000000; ++i) out << (i ? "," : "") << "\"key" << i << R"(": {"int": 1})";
             out << "}}";
         }, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(PrefsFile());
        LogCapture log;
        PlayerPrefs::Open(folder);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << testing::PrintToString(log.Messages());
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        std::vector<std::string> names = Names(folder);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        PlayerPrefs::SetInt("fresh", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        fs::remove_all(folder);
    }
}

TEST_F(PrefsTest, DamagedFilesNeverOverwriteEachOther) {
    // Frozen at a UTC instant; the file name uses local time, as a player would read it.
    DateTime now(2024, 3, 5, 14, 30, 0, DateTimeKind::Utc);
    DeviceClock::SetUtcNow(now);
    DateTime local = now.ToLocalTime();
    // The stamp is 8 digits, a dash and 6 digits, 15 characters and the closing NUL. A local time
    // of 14:30:00 on 5 March 2024 gives 20240305-143000.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.Year(), local.Month(), local.Day(),
                  local.Hour(), local.Minute(), local.Second());
    const std::string base = std::string("prefs.json.corrupt-") + stamp;

    // The clock stands still, so all three damaged files want the same name. The first gets the
    // plain stamp, the second "-1" and the third "-2", and the contents checked below prove that
    // none replaced another.
    for (int i = 0; i < 3; ++i) {
        WriteFile(PrefsFile(), "damaged " + std::to_string(i));
        LogCapture log;
        Reopen();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json"));
    }
    EXPECT_EQ(Names(folder), (std::vector<std::string>{base, base + "-1", base + "-2"}));
    EXPECT_EQ(ReadFile(folder / base), "damaged 0");
    EXPECT_EQ(ReadFile(folder / (base + "-1")), "damaged 1");
    EXPECT_EQ(ReadFile(folder / (base + "-2")), "damaged 2");
}

TEST_F(PrefsTest, FailedSaveIsReportedAndLeavesTheOldFile) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Sync();
    const std::string before = ReadFile(PrefsFile());
    // The save folder gone from under the game: there is nowhere to write the new store.
    const fs::path away = folder.string() + "-away";
    // Swaps the folder for a plain file of the same name, so creating anything below that path
    // fails. The real folder waits under a sibling name with the old store inside.
    fs::rename(folder, away);
    WriteFile(folder, "not a folder");

    LogCapture log;
    PlayerPrefs::SetInt("a", 2);
    // The checks up to the swap back are EXPECTs, so a failure still reaches the lines that
    // restore the folder. An early return would leave the "-away" folder behind, which TearDown
    // does not know about.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsFile().string()));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2) << "the unsaved value stays in memory";
    fs::remove(folder);
    fs::rename(away, folder);
    EXPECT_EQ(ReadFile(PrefsFile()), before);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"prefs.json"}) << "no temporary file is left behind";
}

TEST_F(PrefsTest, AStoreFileThatCannotBeReplacedLosesNoSave) {
    PlayerPrefs::Open(folder);
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Sync();
    // Something in the way of the rename: a folder where the store file should be.
    fs::remove(PrefsFile());
    // A file cannot be renamed over a folder, so this blocks the last step of a save but not the
    // writing of the new store.
    fs::create_directories(PrefsFile() / "keep");
    WriteFile(PrefsFile() / "keep" / "note", "old");

    LogCapture log;
    PlayerPrefs::SetInt("a", 2);
    ASSERT_TRUE(PlayerPrefs::Save()) << "the new store is whole beside the old one";
    // The rename is tried and fails here, after Save has already returned true. The error in the
    // log is the only sign of it, and the new store stays beside the folder.
    PlayerPrefs::Sync();
    EXPECT_TRUE(log.Contains(LogLevel::Error, PrefsFile().string())) << testing::PrintToString(log.Messages());
    EXPECT_EQ(ReadFile(PrefsFile() / "keep" / "note"), "old");

    // The next start sets the folder aside and keeps the newest store.
    Reopen();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be replaced"));
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    ASSERT_TRUE(fs::is_regular_file(PrefsFile()));
    std::vector<std::string> names = Names(folder);
    // In byte order prefs.json comes first, so names[1] is the folder that was set aside.
    ASSERT_EQ(names.size(), 2u) << testing::PrintToString(names);
    EXPECT_EQ(names[1].rfind("prefs.json.corrupt-", 0), 0u) << names[1];
    EXPECT_EQ(ReadFile(folder / names[1] / "keep" / "note"), "old");
}

TEST_F(PrefsTest, InvalidUtf8IsReplacedSoTheStoreStaysSaveable) {
    PlayerPrefs::Open(folder);
    LogCapture log;
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the "c" and "d" would become part of the escapes. 0xFF turns into one replacement character,
    // the three bytes of the encoded surrogate into three, and the cut-off two-byte sequence into
    // one.
    PlayerPrefs::SetString("name", "ab\xFF" "c\xED\xA0\x80" "d\xE2\x9C");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not valid UTF-8"));
    PlayerPrefs::SetInt("bad\xC0\xAFkey", 1);
    // A key with invalid bytes cannot be found again under those bytes, and it must not make the
    // Save below fail.
    EXPECT_FALSE(PlayerPrefs::HasKey("bad\xC0\xAFkey"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("name"),
              "ab\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "d\xEF\xBF\xBD");
}

// A writer killed at any moment must leave either the previous or the next
// store, never a blend of two generations or a torn file: also when the newest
// store is still beside prefs.json, before its rename, or in the middle of one.
TEST_F(PrefsTest, KilledWriterLeavesOneWholeGenerationAndLosesNoSavedValue) {
    constexpr int Keys = 64;
    const std::string padding(4096, 'p');  // spreads each save over several pages
    auto key = [](int i) { return "key" + std::to_string(i); };
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 rng(20240305);
    std::uniform_int_distribution<int> delayUs(0, 6000);
    // Counts the rounds in which the kill left a store not yet renamed, the case this test is
    // mainly after.
    int killedBeside = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Releases the lock on the folder, which the child needs to open the store itself.
        PlayerPrefs::Close();
        // Half the writers also pause often, so kills land inside the rename as well as between saves.
        const bool pauses = round % 2 == 1;
        // The child reports each saved generation through this pipe. What it has written stays
        // readable after it is killed.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        // Never fork in the middle of a background round: the child could inherit a lock no thread of it frees.
        engine::DiskSyncer::WaitIdle();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves by _exit alone, so it never runs the parent's exit handlers or returns
        // into the test runner. Its codes are 4 for a failed Open, 2 for a failed Save, 3 for a
        // failed report and 0 for running out its time.
        if (child == 0) {
            ::close(saved[0]);
            if (!PlayerPrefs::Open(folder)) ::_exit(4);
            int first = PlayerPrefs::GetInt(key(0), 0) + 1;   // carries on from the last round's store
            // Bounds the child's life in case the parent never gets to kill it.
            auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            for (int gen = first; std::chrono::steady_clock::now() < stop; ++gen) {
                // Every value of a generation carries the same number, so a store mixed from two
                // saves shows up as keys that disagree.
                for (int i = 0; i < Keys; ++i) PlayerPrefs::SetInt(key(i), gen);
                PlayerPrefs::SetFloat("float", static_cast<float>(gen));
                PlayerPrefs::SetString("text", std::to_string(gen) + padding);
                if (!PlayerPrefs::Save()) ::_exit(2);
                // Told only once the save has returned: this generation must survive the kill.
                if (::write(saved[1], &gen, sizeof gen) != sizeof gen) ::_exit(3);
                if (pauses && gen % 16 == 0) PlayerPrefs::Sync();
            }
            ::_exit(0);
        }
        ::close(saved[1]);
        // The parent's write end is closed by now. Were it still open, the reads after the child's
        // death would wait for ever and not reach the end of the pipe.
        int lastSaved = -1, gen = 0;
        // Blocks until the first save is reported, so the random delay starts with at least one
        // generation that must survive.
        ASSERT_EQ(::read(saved[0], &lastSaved, sizeof lastSaved), static_cast<ssize_t>(sizeof lastSaved))
            << "the writer failed before its first save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        // Once the child is dead the pipe is drained to find its last report. If 5 was read above
        // and 6, 7 and 8 were still waiting, lastSaved ends as 8.
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(saved[0], &gen, sizeof gen) == static_cast<ssize_t>(sizeof gen)) lastSaved = gen;
        ::close(saved[0]);
        // Exiting by itself means that a step failed or the time ran out, and then the round
        // proves nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status);
        // Has to look before Open, which moves the side file into place. The break counts a round
        // once however many such files it left.
        for (const std::string& name : Names(folder)) {
            if (name.rfind(PlayerPrefs::NewFilePrefix, 0) == 0) {
                ++killedBeside;
                break;
            }
        }

        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(folder));
        ASSERT_FALSE(HasErrorOrWarning(log)) << testing::PrintToString(log.Messages());
        int loaded = PlayerPrefs::GetInt(key(0), -1);
        ASSERT_GE(loaded, lastSaved) << "a generation whose save had returned was lost";
        // One more than reported is allowed: the kill may land after generation 9 became whole but
        // before its report, leaving lastSaved at 8. Two more is impossible, as 10 is begun only
        // after 9 was reported.
        ASSERT_LE(loaded, lastSaved + 1);
        for (int i = 1; i < Keys; ++i) ASSERT_EQ(PlayerPrefs::GetInt(key(i), -1), loaded) << key(i);
        EXPECT_EQ(PlayerPrefs::GetFloat("float"), static_cast<float>(loaded));
        EXPECT_EQ(PlayerPrefs::GetString("text"), std::to_string(loaded) + padding);
        EXPECT_EQ(Names(folder), std::vector<std::string>{"prefs.json"})
            << "the newest store is in place and nothing is left beside it";
    }
    EXPECT_GE(killedBeside, 50) << "too few kills landed before a rename to show anything";
}

TEST_F(PrefsTest, TheNewestWholeStoreBesidePrefsIsTakenAtOpen) {
    // Written on one line, unlike the store's own indented layout. The byte comparison at the end
    // thus also shows that the file was renamed and not written anew.
    auto store = [](int a) { return R"({"format": 1, "prefs": {"a": {"int": )" + std::to_string(a) + "}}}\n"; };
    const std::string side = PlayerPrefs::NewFilePrefix;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        int expected;
        int setAside;    // damaged ones, kept as .corrupt-
        int leftAlone;   // names that only look like one
    };
    // The suffix is compared as a number: 12 wins over 9 and 3, although "9" would come last as
    // text. A damaged newest file falls back to the next whole one, and if none is left, to
    // prefs.json. A suffix that is missing or no number does not count as a save, so such a file
    // is neither loaded nor touched.
    const Case cases[] = {
        {"a newer store beside", {{"prefs.json", store(1)}, {side + "7", store(2)}}, 2, 0, 0},
        {"the first save of a fresh install", {{side + "1", store(5)}}, 5, 0, 0},
        {"the newest of several", {{"prefs.json", store(1)}, {side + "3", store(3)}, {side + "12", store(12)}, {side + "9", store(9)}}, 12, 0, 0},
        // A power cut can leave the newest one empty: the next one holds the last whole save.
        {"the newest cut short", {{"prefs.json", store(1)}, {side + "4", store(4)}, {side + "5", ""}}, 4, 1, 0},
        {"only damaged ones", {{"prefs.json", store(1)}, {side + "2", "{\"format\": 1, \"pr"}}, 1, 1, 0},
        {"names that are no save", {{"prefs.json", store(1)}, {side + "x", store(8)}, {side, store(9)}}, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : c.files) WriteFile(folder / name, bytes);
        LogCapture log;
        ASSERT_TRUE(PlayerPrefs::Open(folder));
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), c.expected);
        EXPECT_EQ(log.Contains(LogLevel::Error, "is damaged"), c.setAside > 0) << testing::PrintToString(log.Messages());
        int aside = 0, beside = 0;
        for (const std::string& name : Names(folder)) {
            // A side file set aside keeps its own name in front of ".corrupt-", so the prefix
            // finds both sorts and the marker tells them apart.
            aside += name.rfind(side, 0) == 0 && name.find(".corrupt-") != std::string::npos;
            beside += name.rfind(side, 0) == 0 && name.find(".corrupt-") == std::string::npos;
        }
        EXPECT_EQ(aside, c.setAside);
        // Also shows that older whole stores, such as 3 and 9 next to 12, do not stay behind after
        // Open.
        EXPECT_EQ(beside, c.leftAlone);
        // What was taken is prefs.json now, for this and older versions of the game.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("a", -1), c.expected);
        PlayerPrefs::Close();
        EXPECT_EQ(ReadFile(PrefsFile()), store(c.expected));
    }
}

TEST_F(PrefsTest, ASaveWritesOnlyWhenSomethingChanged) {
    // Gives -1 while there is no file, so the first file to appear counts as a change too.
    auto inode = [&] { return fs::exists(PrefsFile()) ? static_cast<long>(ReadInode(PrefsFile())) : -1L; };
    PlayerPrefs::Open(folder);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Sync();
    EXPECT_EQ(ReadFile(PrefsFile()), "{\n  \"format\": 1,\n  \"prefs\": {}\n}\n")
        << "a fresh install writes its first, empty store";
    struct Step {
        const char* what;
        std::function<void()> change;
        bool writes;
    };
    // The steps build on each other and must keep their order: "the NaN again" needs the NaN set
    // just before, and the last step needs the store already emptied. The repeated NaN must count
    // as unchanged, which a plain == would get wrong.
    const Step steps[] = {
        {"a new key", [] { PlayerPrefs::SetInt("a", 1); }, true},
        {"nothing", [] {}, false},
        {"the same int", [] { PlayerPrefs::SetInt("a", 1); }, false},
        {"another int", [] { PlayerPrefs::SetInt("a", 2); }, true},
        {"the same NaN", [] { PlayerPrefs::SetFloat("f", std::nanf("")); }, true},
        {"the NaN again", [] { PlayerPrefs::SetFloat("f", std::nanf("")); }, false},
        {"an absent key deleted", [] { PlayerPrefs::DeleteKey("missing"); }, false},
        {"a key deleted", [] { PlayerPrefs::DeleteKey("f"); }, true},
        {"the same text", [] { PlayerPrefs::SetString("s", "x"); PlayerPrefs::Save(); PlayerPrefs::SetString("s", "x"); }, false},
        {"everything deleted", [] { PlayerPrefs::DeleteAll(); }, true},
        {"an empty store deleted", [] { PlayerPrefs::DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Settles any save made inside the change itself, as "the same text" does. Otherwise its
        // rename could come after the inode is read and look like a write by the Save under test.
        PlayerPrefs::Sync();
        long before = inode();
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Sync();
        EXPECT_EQ(inode() != before, step.writes);   // each write puts a new file in place
    }
    Reopen();
    long loaded = inode();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Sync();
    EXPECT_EQ(inode(), loaded) << "a store just read needs no write";
}

TEST_F(PrefsTest, SyncsToTheDiskAreBatchedAndDoneAtOnceOnPause) {
    PlayerPrefs::Open(folder);
    // Lets rounds still owed to earlier work finish, so they are not counted against the loop
    // below.
    engine::DiskSyncer::WaitIdle();
    int before = engine::DiskSyncer::Rounds();
    for (int i = 0; i < 200; ++i) {
        PlayerPrefs::SetInt("a", i);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    engine::DiskSyncer::WaitIdle();
    EXPECT_LE(engine::DiskSyncer::Rounds() - before, 2) << "200 saves in well under a second";
    // No Sync was called: the background round does the rename as well.
    EXPECT_EQ(Names(folder), std::vector<std::string>{"prefs.json"}) << "the newest store was put in place";
    EXPECT_EQ(nlohmann::json::parse(ReadFile(PrefsFile()))["prefs"]["a"]["int"], 199);

    // Pause, focus loss and quit sync at once, without waiting for the batch.
    struct Case {
        const char* what;
        std::function<void()> send;
        bool syncs;
    };
    const Case cases[] = {
        {"pause", [] { engine::Scene::Current().SendApplicationPause(true); }, true},
        {"resume", [] { engine::Scene::Current().SendApplicationPause(false); }, false},
        {"focus loss", [] { engine::Scene::Current().SendApplicationFocus(false); }, true},
        {"focus", [] { engine::Scene::Current().SendApplicationFocus(true); }, false},
        {"quit", [] { engine::Scene::Current().SendApplicationQuit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::DiskSyncer::WaitIdle();
        // The text differs in every case, so each Save really has something to write. An unchanged
        // store would be skipped and leave nothing to sync.
        PlayerPrefs::SetString("b", c.what);
        ASSERT_TRUE(PlayerPrefs::Save());
        int at = engine::DiskSyncer::Rounds();
        c.send();
        // The count is read straight after the call, so the round must be over when the event
        // returns. Resume and focus leave the save to the next batch.
        EXPECT_EQ(engine::DiskSyncer::Rounds() - at, c.syncs ? 1 : 0);
    }
    // The current scene is shared and has just been told to quit, so later tests must not inherit
    // it.
    engine::Scene::ResetCurrent();
}

TEST_F(PrefsTest, ASecondSessionOnTheSameFolderIsRefused) {
    ASSERT_TRUE(PlayerPrefs::Open(folder));
    PlayerPrefs::SetInt("progress", 7);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Fork only while the background syncer sleeps: a child forked in the middle of its round can inherit a
    // lock of the allocator (under the sanitizers) that no thread of the child will ever release.
    engine::DiskSyncer::WaitIdle();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh process of its own: it holds no lock of the parent's.
        PlayerPrefs::Close();
        LogCapture log;
        // Assertions failing in the child would not reach the parent's results, so the outcomes
        // are gathered in flags and sent back as one exit code.
        bool opened = PlayerPrefs::Open(folder);
        bool told = log.Contains(LogLevel::Error, "is in use by another session");
        // After a refused Open the setter touches memory only and Save must fail. Otherwise this 1
        // would replace the parent's 7.
        PlayerPrefs::SetInt("progress", 1);
        bool saved = PlayerPrefs::Save();
        ::_exit(!opened && told && !saved ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status below has a meaning only if the child exited by itself and was not ended by
    // a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the second session opened, was not told, or saved";
    Reopen();   // closing released the lock; this process takes it again
    EXPECT_EQ(PlayerPrefs::GetInt("progress"), 7);
}

// --- PersistentData ---

namespace {

// Puts the root two levels below the base and a foreign folder next to them, so that
// "../../outside" from the root lands exactly on that folder. The file planted in it shows whether
// any call got through.
class PersistentDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        base = TempFolder("persistent");
        root = base / "save" / "data";
        outside = base / "outside";
        fs::create_directories(outside);
        WriteFile(outside / "secret", "untouched");
        PersistentData::SetRoot(root);
    }
    void TearDown() override {
        // The root is process-wide, so it is cleared before its folder goes away.
        PersistentData::SetRoot({});
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    fs::path base, root, outside;
};

}  // namespace

TEST_F(PersistentDataTest, BytesAndTextRoundTrip) {
    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x10, 0x00, 0xEF, 0xBB, 0xBF};
    // The folders "slots" and "0" do not exist yet; the write creates them.
    ASSERT_TRUE(PersistentData::WriteAllBytes("slots/0/save.dat", bytes));
    EXPECT_EQ(PersistentData::ReadAllBytes("slots/0/save.dat"), bytes);
    EXPECT_TRUE(PersistentData::Exists("slots/0/save.dat"));
    EXPECT_TRUE(PersistentData::DirectoryExists("slots/0"));
    // The empty path names the root itself here, while the calls that work on files refuse it.
    EXPECT_TRUE(PersistentData::DirectoryExists(""));
    EXPECT_FALSE(PersistentData::Exists("slots/0")) << "a folder is not a file";

    // The new content is shorter than the old, so this would catch a write that left the old tail
    // in place.
    ASSERT_TRUE(PersistentData::WriteAllBytes("slots/0/save.dat", {1}));
    EXPECT_EQ(PersistentData::ReadAllBytes("slots/0/save.dat"), std::vector<uint8_t>{1});

    ASSERT_TRUE(PersistentData::WriteAllText("notes.txt", "\xEF\xBB\xBFhello\n"));
    EXPECT_EQ(PersistentData::ReadAllText("notes.txt"), "hello\n");
    // Three bytes of byte order mark and six of text make 9. ReadAllText drops the mark,
    // ReadAllBytes does not.
    EXPECT_EQ(PersistentData::ReadAllBytes("notes.txt")->size(), 9u) << "bytes are read as they are";

    ASSERT_TRUE(PersistentData::CreateDirectory("a/b"));
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));

    LogCapture log;
    EXPECT_FALSE(PersistentData::ReadAllBytes("missing.dat").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.dat"));
    log.Clear();

    EXPECT_TRUE(PersistentData::Delete("notes.txt"));
    EXPECT_FALSE(PersistentData::Exists("notes.txt"));
    EXPECT_TRUE(PersistentData::Delete("notes.txt")) << "nothing left to delete is fine";
    EXPECT_FALSE(PersistentData::Delete("slots")) << "Delete does not remove folders";
    // Removes the folder with everything in it, here "0/save.dat", which Delete just refused to
    // do.
    EXPECT_TRUE(PersistentData::DeleteDirectory("slots"));
    EXPECT_FALSE(PersistentData::DirectoryExists("slots"));
    EXPECT_TRUE(PersistentData::DirectoryExists("a/b"));
}

TEST_F(PersistentDataTest, ListingIsSortedAndShallow) {
    ASSERT_TRUE(PersistentData::WriteAllText("b.dat", "b"));
    ASSERT_TRUE(PersistentData::WriteAllText("a.dat", "a"));
    ASSERT_TRUE(PersistentData::WriteAllText("C.dat", "c"));
    ASSERT_TRUE(PersistentData::WriteAllText("sub/inner.dat", "i"));
    // Planted directly in the root, which the writes above have created. A leftover of this name
    // pattern must stay out of the listing.
    WriteFile(root / ".a.dat.tmp-123-4", "left by a crash");

    // Sorted by bytes, so the capital "C" comes before the small letters. The file in "sub" is
    // missing because the listing does not descend.
    EXPECT_EQ(PersistentData::ListFiles(), (std::vector<std::string>{"C.dat", "a.dat", "b.dat"}));
    // Names come back relative to the root and not to the listed folder, so they can be passed
    // straight to the read calls.
    EXPECT_EQ(PersistentData::ListFiles("sub"), std::vector<std::string>{"sub/inner.dat"});
    EXPECT_EQ(*PersistentData::ReadAllText(PersistentData::ListFiles("sub")[0]), "i");

    LogCapture log;
    EXPECT_TRUE(PersistentData::ListFiles("nowhere").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nowhere"));
}

TEST_F(PersistentDataTest, PathsThatLeaveTheRootAreRefused) {
    fs::create_directories(root / "real");
    fs::create_directory_symlink(outside, root / "link");
    fs::create_directory_symlink(root / "real", root / "alias");
    // "a/../../../outside/secret" goes into "a", back to the root, up twice to the base and on
    // into the foreign folder. "a/../b" would stay inside the root and is refused all the same.
    // "link/new" does not exist yet and tests creation through a link, "link" is the link itself,
    // and the empty path would make DeleteDirectory remove the root.
    const std::string bad[] = {"../../outside/secret", "/etc/passwd", (outside / "secret").string(),
                               "a/../../../outside/secret", "a/../b", "link/secret", "link/new", "link", ""};
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(PersistentData::WriteAllText(path, "overwritten"));
        EXPECT_FALSE(PersistentData::ReadAllBytes(path).has_value());
        EXPECT_FALSE(PersistentData::Exists(path));
        EXPECT_FALSE(PersistentData::Delete(path));
        EXPECT_FALSE(PersistentData::DeleteDirectory(path));
        // One refusal for each of the five calls above: Exists too logs it and does not just
        // return false.
        EXPECT_EQ(log.Count("refused"), 5u) << testing::PrintToString(log.Messages());
    }
    EXPECT_EQ(ReadFile(outside / "secret"), "untouched");
    // A write through "link/new" would show up here as a second name.
    EXPECT_EQ(Names(outside), std::vector<std::string>{"secret"});
    EXPECT_TRUE(fs::is_directory(root));

    // A link that stays inside the root is fine.
    ASSERT_TRUE(PersistentData::WriteAllText("alias/file", "inside"));
    EXPECT_EQ(ReadFile(root / "real" / "file"), "inside");

    LogCapture log;
    // With the root cleared, relative paths have nothing to resolve against, so the write must
    // fail with an error and not fall back to the working directory.
    PersistentData::SetRoot({});
    EXPECT_FALSE(PersistentData::WriteAllText("file", "x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no root folder"));
}
