/*
 * Checks that the analytics log stays a file of whole JSON lines through torn writes, growth past
 * its size cap, planted links or folders, and removal while open. Each test works in its own
 * temporary save folder, appends through the static log and reads the file back from disk. The log
 * keeps its file open between appends, so tests that prepare the file beforehand call Close first
 * to make the next Append open it again.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/AnalyticsLogFile.h"
#include "engine/Log.h"
#include "engine/PersistentData.h"

namespace fs = std::filesystem;
using engine::AnalyticsLogFile;
using engine::LogCapture;
using engine::LogLevel;
using engine::PersistentData;

namespace {

// A missing or unreadable file gives an empty string rather than an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every line parses and the file ends on a newline.
std::vector<std::string> Names(const fs::path& p) {
    std::string text = ReadFile(p);
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    std::vector<std::string> names;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        // A line that is not valid JSON makes parse throw, which fails the test.
        names.push_back(nlohmann::json::parse(text.substr(at, nl - at))["name"]);
        at = nl + 1;
    }
    return names;
}

class AnalyticsLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed before the root changes, so a file left open by an earlier test is not carried
        // into this one.
        AnalyticsLogFile::Close();
        base = TempFolder("analytics");
        save = base / "save";
        fs::create_directories(save);
        PersistentData::SetRoot(save);
    }
    void TearDown() override {
        AnalyticsLogFile::Close();
        PersistentData::SetRoot({});
        std::error_code ec;
        // The error_code overload keeps a failed clean-up from throwing out of the tear-down.
        fs::remove_all(base, ec);
    }
    fs::path File() const { return save / AnalyticsLogFile::FileName; }
    fs::path base, save;
};

}  // namespace

TEST_F(AnalyticsLogFileTest, ALineTornByAKillIsDroppedWhenTheFileIsOpenedAgain) {
    struct Case {
        const char* what;
        std::string before;
        std::vector<std::string> names;
    };
    // Line returns the text without its newline, which has to be added here for the line to count
    // as whole.
    const std::string whole = AnalyticsLogFile::Line("analytics", "Kept", {}) + "\n";
    const Case cases[] = {
        {"whole", whole, {"Kept", "Next"}},
        {"torn after a whole line", whole + R"({"service":"analytics","fra)", {"Kept", "Next"}},
        {"only a torn line", R"({"service":"analy)", {"Next"}},
        {"empty", "", {"Next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsLogFile::Close();
        // The temporary stream is destroyed at the end of this statement, so the bytes are on file
        // before Append opens it.
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << c.before;
        ASSERT_TRUE(AnalyticsLogFile::Append("analytics", "Next", {}));
        EXPECT_EQ(Names(File()), c.names);
    }
}

TEST_F(AnalyticsLogFileTest, PastItsCapTheOldestHalfGoesAndEveryLineStaysWhole) {
    // Long names fill the file in far fewer appends.
    const std::string padding(1000, 'p');
    size_t written = 0;
    int n = 0;
    while (written < 3 * AnalyticsLogFile::MaxBytes) {
        std::string name = "E" + std::to_string(n++) + padding;
        ASSERT_TRUE(AnalyticsLogFile::Append("analytics", name, {}));
        // Counts the names alone, so the bytes really appended exceed three times the cap and the
        // file has to be trimmed along the way.
        written += name.size();
        ASSERT_LE(fs::file_size(File()), AnalyticsLogFile::MaxBytes);
    }
    std::vector<std::string> names = Names(File());
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "E" + std::to_string(n - 1) + padding);
    // The cut falls between lines, so the kept part may come out somewhat under half; 2000 bytes
    // allows for nearly two of these lines.
    EXPECT_GE(fs::file_size(File()), AnalyticsLogFile::MaxBytes / 2 - 2000);
    for (size_t i = 1; i < names.size(); ++i)   // in order, none lost between the ones kept
        ASSERT_EQ(std::stoi(names[i].substr(1)), std::stoi(names[i - 1].substr(1)) + 1);
}

TEST_F(AnalyticsLogFileTest, ASymlinkOrFolderUnderTheNameIsNotFollowed) {
    fs::path outside = base / "outside.txt";
    std::ofstream(outside) << "untouched";
    struct Case {
        const char* what;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"symlink out of the save folder", [&] { fs::create_symlink(outside, File()); }},
        {"dangling symlink", [&] { fs::create_symlink(base / "nowhere", File()); }},
        {"folder", [&] { fs::create_directories(File()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsLogFile::Close();
        // remove_all deletes a symlink itself and not its target, so outside.txt survives for the
        // later cases.
        fs::remove_all(File());
        c.plant();
        LogCapture log;
        EXPECT_FALSE(AnalyticsLogFile::Append("analytics", "Event", {}));
        EXPECT_FALSE(AnalyticsLogFile::Append("analytics", "Event", {}));
        // Two appends but one message: the refusal is remembered until Close, which is why each
        // case closes first.
        EXPECT_EQ(log.Count("[Analytics] not writing"), 1u) << "refused once, not at every event";
        EXPECT_EQ(ReadFile(outside), "untouched");
        // Opening a dangling link for writing would create its target, so the target's absence
        // shows the link was not followed.
        EXPECT_FALSE(fs::exists(base / "nowhere"));
    }
}

TEST_F(AnalyticsLogFileTest, AFileRemovedWhileOpenIsMadeAgain) {
    ASSERT_TRUE(AnalyticsLogFile::Append("analytics", "First", {}));
    // On POSIX an open descriptor still accepts writes after its file is unlinked, so without a
    // check the second event would vanish with no error.
    fs::remove(File());
    ASSERT_TRUE(AnalyticsLogFile::Append("analytics", "Second", {}));
    EXPECT_EQ(Names(File()), std::vector<std::string>{"Second"});
}
