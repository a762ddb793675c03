/*
 * Exercises text loading against real files on disk. The fixture gives each test its own temporary
 * folder, and tests write files below its Resources subfolder, then ask for them by relative path
 * without an ending. The root is static state shared by the whole process, so it is set before
 * each test and cleared afterwards. A failed load shows up twice, as an empty result and as an
 * Error entry caught by a LogCapture, and the tests check both.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
using engine::TextAsset;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        std::random_device rd;
        // The pid keeps parallel test processes apart, the counter keeps tests within one process
        // apart, and the random part avoids a folder left behind under a reused pid.
        dataDir = fs::temp_directory_path() / ("havlok-resources-" + std::to_string(::getpid()) + "-" +
                                               std::to_string(++counter) + "-" + std::to_string(rd()));
        fs::create_directories(dataDir / "Resources");
        // The root is the parent of the Resources folder, not that folder itself.
        Resources::SetRoot(dataDir);
    }
    void TearDown() override {
        Resources::SetRoot({});
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of the
        // teardown.
        fs::remove_all(dataDir, ec);
    }
    void Put(const std::string& relToResources, const std::string& bytes) {
        fs::path p = dataDir / "Resources" / relToResources;
        fs::create_directories(p.parent_path());
        // Binary mode keeps newlines and zero bytes exactly as given. The temporary stream closes
        // at the end of the statement, so the bytes are on disk before a test loads them.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    fs::path dataDir;
};

std::vector<std::string> NamesOf(const std::vector<TextAsset>& assets) {
    std::vector<std::string> names;
    for (const auto& a : assets) names.push_back(a.name);
    return names;
}

}  // namespace

TEST_F(ResourcesTest, LoadsEveryTextEnding) {
    // The .bytes content needs its explicit length, because a plain literal would end at the
    // leading zero byte. "Level_1.5" has a dot of its own, which must not be taken for the start
    // of an ending.
    const std::pair<std::string, std::string> files[] = {
        {"Texts/intro.txt", "Hello"},          {"CSVs/Vorlith_Weapons.csv", "id,damage\n1,5\n"},
        {"Tables/drops.tsv", "a\tb"},          {"Config/balance.json", "{\"a\":1}"},
        {"Config/layout.xml", "<root/>"},      {"Blobs/seed.bytes", std::string("\x00\x01", 2)},
        {"Plain/noext", "bare"},               {"Levels/Level_1.5.txt", "dotted"},
    };
    for (const auto& [file, text] : files) Put(file, text);
    const std::tuple<const char*, const char*, std::string> loads[] = {
        {"Texts/intro", "intro", "Hello"},
        {"CSVs/Vorlith_Weapons", "Vorlith_Weapons", "id,damage\n1,5\n"},
        {"Tables/drops", "drops", "a\tb"},
        {"Config/balance", "balance", "{\"a\":1}"},
        {"Config/layout", "layout", "<root/>"},
        {"Blobs/seed", "seed", std::string("\x00\x01", 2)},
        {"Plain/noext", "noext", "bare"},
        {"Levels/Level_1.5", "Level_1.5", "dotted"},
    };
    LogCapture log;
    for (const auto& [path, name, text] : loads) {
        SCOPED_TRACE(path);
        auto asset = Resources::Load(path);
        ASSERT_TRUE(asset.has_value());
        EXPECT_EQ(asset->name, name);
        EXPECT_EQ(asset->text, text);
        EXPECT_TRUE(Resources::Exists(path));
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, StripsOnlyTheLeadingByteOrderMark) {
    // The literal is split because a hex escape takes in every hex digit that follows, and "a"
    // would be read as part of \xBF.
    Put("bom.csv", "\xEF\xBB\xBF" "a,b\n\xEF\xBB\xBF");
    auto asset = Resources::Load("bom");
    ASSERT_TRUE(asset.has_value());
    EXPECT_EQ(asset->text, "a,b\n\xEF\xBB\xBF");
}

TEST_F(ResourcesTest, MissingResourcesAreLoggedErrors) {
    Put("CSVs/Weapons.csv", "x");
    Put("CSVs/Weapons.png", "not text");
    // In turn: no such file, wrong letter case, a folder, a name lacking its folder, and a mere
    // prefix of a name.
    const char* missing[] = {"CSVs/Armor", "CSVs/weapons", "CSVs", "Weapons", "CSVs/Weapon"};
    for (const char* path : missing) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load(path).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, path));
        log.Clear();
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(log.Entries().empty()) << "asking is not an error";
    }
}

TEST_F(ResourcesTest, PathsLeavingTheResourcesFolderAreRefused) {
    // The file really exists next to Resources, so an empty result for "../secret" cannot come
    // from a missing file.
    std::ofstream(dataDir / "secret.txt") << "private";
    const std::string bad[] = {"../secret", "CSVs/../../secret", (dataDir / "secret").string(), "..", ""};
    for (const std::string& path : bad) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load(path).has_value());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Resources"));
        EXPECT_FALSE(Resources::Exists(path));
    }
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll("..").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "leaves the Resources folder"));
}

TEST_F(ResourcesTest, LoadAllIsRecursiveSortedAndTextOnly) {
    Put("Enemies/zombie.json", "z");
    Put("Enemies/Bosses/brute.txt", "b");
    Put("Enemies/archer.csv", "a");
    Put("Enemies/archer.png", "image");
    Put("Enemies/.hidden", "editor file");
    Put("Enemies/raw", "r");
    Put("Other/elsewhere.txt", "e");

    auto assets = Resources::LoadAll("Enemies");
    // Sorted by path: "Bosses/brute.txt" < "archer.csv" < "raw" < "zombie.json".
    EXPECT_EQ(NamesOf(assets), (std::vector<std::string>{"brute", "archer", "raw", "zombie"}));
    ASSERT_EQ(assets.size(), 4u);
    EXPECT_EQ(assets[0].text, "b");
    // An empty path means the whole folder here, although Load refuses it: four assets under
    // Enemies and one under Other make five.
    EXPECT_EQ(Resources::LoadAll("").size(), 5u);
    EXPECT_EQ(NamesOf(Resources::LoadAll("Enemies/")), NamesOf(assets));

    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll("Nope").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(ResourcesTest, NothingLoadsWithoutADataFolder) {
    Put("a.txt", "a");
    // The file is still on disk, so only the cleared root can make the load fail.
    Resources::SetRoot({});
    EXPECT_TRUE(Resources::Root().empty());
    LogCapture log;
    EXPECT_FALSE(Resources::Load("a").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no data folder"));
}
