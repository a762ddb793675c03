#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GameReset.h"
#include "SavedGame.h"
#include "app/Host.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "meta/InventoryItemType.h"
#include "meta/InventoryManager.h"
#include "meta/LootItem.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/UpgradeManager.h"
#include "meta/XPManager.h"
#include "run/ChapterManager.h"

namespace fs = std::filesystem;

namespace {

// What a player who has played every level before the given one owns, as the game's own calls leave it: half
// a player level a level played and the damage, cash and critical upgrades the damage curve expects at that
// level, bought with the cash of those levels; the chapter's weapon of that rarity dropped at the player's
// level and made the primary weapon. Then the save stands at that chapter and level (both from 0).
bool WriteSaveOfAPlayerAt(const fs::path& save, int chapter, int level, const std::string& weapon, game::Rarity rarity) {
    {
        app::HostOptions options;
        options.saveDir = save;
        options.dataDir = HAVLOK_DATA_DIR;
        std::ostringstream seen;
        app::Host host(options, seen);
        if (!host.Boot()) return false;
        const game::ProgressionManager* tuning = game::ProgressionManager::Inst.get();
        const game::ChapterManager* chapters = game::ChapterManager::instance.get();
        if (!tuning || !chapters || !game::LootManager::instance || !game::InventoryManager::instance) return false;
        const int played = chapters->GetLevelFromChapterSpecificLevel(level, chapter);
        const int playerLevel = 1 + static_cast<int>(tuning->playerLevelsGivenPerSafehouse * static_cast<float>(played));
        game::XPManager::SetPlayerLevelAndXp(playerLevel, 0);
        const int upgrades =
            static_cast<int>(std::ceil(tuning->upgradesNeededPerSafehouse / 3 * static_cast<float>(playerLevel - 1)));
        game::UpgradeManager::SetUpgrades(upgrades, upgrades, upgrades);
        game::InventoryItem owned =
            game::LootManager::instance->CalculateWeaponUnlock(game::LootItem(rarity, game::LootType::Weapon, weapon));
        if (!game::InventoryManager::instance->AddInventoryItem(game::InventoryItemType::Weapon, owned, 1)) return false;
        game::InventoryManager::SetSecondaryWeapon(game::InventoryManager::currentPrimaryWeapon);
        game::InventoryManager::SetPrimaryWeapon(owned.fullItemID);
        host.Quit();
    }
    testing_support::ResetGameStatics();
    engine::Scene::ResetCurrent();
    engine::PlayerPrefs::Close();
    return WriteSaveAt(save, chapter, level);
}

std::string ReadAll(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct BossLevel {
    int chapter, level;   // from 0
    const char* boss;
    const char* weapon;
    game::Rarity rarity;
    const char* ads;   // how the advertising answers: "always" lets the player revive once a round
};

void PrintTo(const BossLevel& c, std::ostream* os) {
    *os << "chapter " << c.chapter + 1 << ", level " << c.level + 1 << " (" << c.boss << ", ads " << c.ads << ")";
}

class BossLevelWon : public testing::TestWithParam<BossLevel> {};

// From a save just before a chapter's boss level, `havlok play --levels 1` plays that level until it is won, as
// a player would: a lost round is played again. The round that wins it fights the boss, beats it and runs on to
// the Havlok; the summary says which boss it was, how long the fight took and what it dropped.
TEST_P(BossLevelWon, FromASaveJustBeforeIt) {
    const BossLevel& c = GetParam();
    auto save = fs::temp_directory_path() /
                ("havlok-boss-" + std::to_string(c.chapter) + "-" + std::to_string(::getpid()));
    fs::remove_all(save);
    fs::create_directories(save);
    ASSERT_TRUE(WriteSaveOfAPlayerAt(save, c.chapter, c.level, c.weapon, c.rarity));

    const std::string cmd = std::string(HAVLOK_BIN_DIR) + "/havlok play --levels 1 --seed 5 --ads " + c.ads +
                            " --save " + save.string() + " --data " + HAVLOK_DATA_DIR + " >" +
                            (save / "out.txt").string() + " 2>" + (save / "log.txt").string();
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    ASSERT_EQ(WEXITSTATUS(rc), 0);
    const std::string out = ReadAll(save / "out.txt");
    const std::string where = "chapter " + std::to_string(c.chapter + 1) + ", level " + std::to_string(c.level + 1);
    EXPECT_NE(out.find("main menu: " + where + "\n"), std::string::npos) << out;

    // Every round played is of the boss level; only the last reaches the house, beating the boss on the way.
    std::vector<std::string> rounds;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, std::regex(R"(^havlok: level \d+: )"))) rounds.push_back(line);
    ASSERT_FALSE(rounds.empty()) << out;
    for (size_t i = 0; i + 1 < rounds.size(); ++i) {
        EXPECT_NE(rounds[i].find(": " + where + ", "), std::string::npos) << rounds[i];
        EXPECT_NE(rounds[i].find("the round lost"), std::string::npos) << rounds[i];
    }
    const std::regex won(": " + where + R"(, \d+ m in [\d.]+ s, the Havlok reached: .* (\d+) revives, .*; boss )" +
                         c.boss + R"( fought for ([\d.]+) s, drop Epic Weapon[\w ]*$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rounds.back(), m, won)) << out;
    EXPECT_LE(std::stoi(m[1]), std::string(c.ads) == "always" ? 1 : 0) << "one revive a round at most";
    EXPECT_GT(std::stof(m[2]), 1.0f) << "a fight, not a boss dead before it began";
    EXPECT_NE(out.find(std::to_string(rounds.size()) + " levels started, 1 completed"), std::string::npos) << out;
    const size_t defeated = out.rfind("boss defeated: " + std::string(c.boss));
    ASSERT_NE(defeated, std::string::npos) << out;
    EXPECT_LT(defeated, out.find("the Havlok is reached")) << out;
    EXPECT_EQ(ReadAll(save / "log.txt").find("[error]"), std::string::npos) << ReadAll(save / "log.txt");

    // The boss level ends its chapter: the next chapter's first level is saved as the one to play.
    EXPECT_NE(out.find("next: chapter " + std::to_string(c.chapter + 2) + ", level 1\n"), std::string::npos) << out;
    engine::PlayerPrefs::Open(save);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentChapter", -1), c.chapter + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NewCurrentSafeHouse_" + std::to_string(c.chapter + 1), 0), 0);
    engine::PlayerPrefs::Close();
    if (!HasFailure()) fs::remove_all(save);   // a failed one is kept to be looked at
}

// The boss levels, each with its own boss; the weapon is one the levels before it drop. The burrowing boss's edge
// runs sweep the row the player stands in, which no step aside escapes: its fight is won with the one revive an
// advertisement gives.
INSTANTIATE_TEST_SUITE_P(
    EachBoss, BossLevelWon,
    testing::Values(BossLevel{0, 9, "Boss_Tyrant", "AssaultRifle_AR15", game::Rarity::Common, "never"},
                    BossLevel{1, 11, "Boss_Rivuviro", "AssaultRifle_AR47", game::Rarity::Epic, "always"}),
    [](const testing::TestParamInfo<BossLevel>& info) { return std::string(info.param.boss); });

}  // namespace
