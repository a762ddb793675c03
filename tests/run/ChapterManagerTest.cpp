/*
 * Checks how a chapter manager turns saved progress and chapter data into the current chapter and
 * level, and what it writes back when a level is beaten. Most tests write preferences first, then
 * build a manager over chapters of chosen lengths, and compare its indices with SaveData
 * afterwards. That order matters, since progress is read and clamped during Init. Other tests
 * query a Chapter directly for display numbers, vehicle weapons, loot and boss levels, and the
 * last one checks the chapter data loaded from the shipped scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "RunSceneData.h"
#include "enemies/EnemyManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/ChapterManager.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::ChapterManager;
using game::GameMode;
using game::Rarity;
using game::SaveData;
using game::SavedKeys;
using game::Weapon;
using Chapter = ChapterManager::Chapter;

namespace {

// A chapter's level count comes from the length of progressionChunks, so filling that list is
// enough to give it levels; the other fields keep their defaults.
Chapter Levels(int count) {
    Chapter c;
    c.progressionChunks.assign(count, game::ProgressionChunkType::Urban_Standard);
    return c;
}

class ChapterManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Clean();
    }
    void TearDown() override {
        Clean();
        EngineTest::TearDown();
    }
    // The manager instances, the preferences and the resource roots are static and outlive a test,
    // so this runs both before and after it. Leftover preferences would otherwise be read as saved
    // progress by the next manager.
    void Clean() {
        ChapterManager::instance.reset();
        game::EnemyManager::instance.reset();
        PlayerPrefs::DeleteAll();
        engine::Resources::SetRoot({});
        engine::Templates::SetRoot({});
    }
    // A manager over chapters of these level counts, started from the preferences as they are.
    ChapterManager* Make(const std::vector<int>& counts) {
        auto* m = scene().CreateGameObject("Chapters")->AddComponent<ChapterManager>();
        for (int n : counts) m->chapters.push_back(Levels(n));
        // Init has to follow the filling of the chapters because it clamps the saved indices
        // against them: a saved level 40 in a 12-level chapter becomes 11.
        m->Init();
        return m;
    }
    // Saved progress, as a game of an earlier session left it.
    static void Saved(int current, int highest) {
        SaveData::SetCurrentChapter(current);
        SaveData::SetHighestChapter(highest);
    }
    // Sets the static instance by hand and does not call Init, as the chapter code under test
    // needs just the bossesEnabled flag.
    static void SetBosses(engine::Scene& s, bool enabled) {
        auto* roster = s.CreateGameObject("Roster")->AddComponent<game::EnemyManager>();
        roster->bossesEnabled = enabled;
        game::EnemyManager::instance = roster;
    }
};

TEST_F(ChapterManagerTest, GlobalLevelNumbersCountTheLevelsOfEarlierChapters) {
    ChapterManager* m = Make({10, 12, 15});
    struct Case {
        int level, chapter, global;
    };
    // The global number is the level plus the lengths of the chapters before it: level 3 of
    // chapter 2 is 10 + 12 + 3 = 25. A chapter index past the end adds up all three lengths, so
    // level 2 of chapter 7 gives 37 + 2 = 39, and a negative index adds nothing.
    for (Case c : std::vector<Case>{{3, 0, 3}, {0, 1, 10}, {11, 1, 21}, {3, 2, 25}, {2, 7, 39}, {4, -1, 4}})
        EXPECT_EQ(m->GetLevelFromChapterSpecificLevel(c.level, c.chapter), c.global)
            << "chapter " << c.chapter << " level " << c.level;

    m->currentChapterIndex = 2;
    m->currentSafeHouseIndex = 3;
    // The same sum taken from the manager's own position: 10 + 12 + 3.
    EXPECT_EQ(m->ChapterIndependentSafeHouseIndex(), 25);
}

TEST_F(ChapterManagerTest, GlobalLevelNumbersMapBackToTheirChapter) {
    ChapterManager* m = Make({10, 12, 15});
    m->chapters[2].eliteIndex = 7;   // tells the third chapter's copy apart
    struct Case {
        int global, chapter, level;
    };
    // The reverse mapping subtracts chapter lengths: 25 - 22 leaves level 3 of chapter 2. Number
    // 40 lies past the 37 levels that exist; it stays in the last chapter with the remainder 40 -
    // 37 = 3.
    for (Case c : std::vector<Case>{{0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {25, 2, 3}, {36, 2, 14}, {40, 2, 3}}) {
        // Starting at -1, which no case expects, exposes an output that is left unwritten.
        int level = -1, chapter = -1;
        Chapter found = m->GetChapterOfLevel(c.global, level, chapter);
        EXPECT_EQ(chapter, c.chapter) << c.global;
        EXPECT_EQ(level, c.level) << c.global;
        EXPECT_EQ(found.LevelCount(), m->chapters[c.chapter].LevelCount()) << c.global;
    }
    // The overload without outputs must pick the same chapter, and eliteIndex identifies it where
    // a level count could not.
    EXPECT_EQ(m->GetChapterOfLevel(40).eliteIndex, 7);
}

TEST_F(ChapterManagerTest, DisplayNumbersSkipTheVehicleLevels) {
    Chapter c = Levels(12);
    c.vehicleIndices = {4, 9};
    c.vehicleWeapons = {Weapon::Model::Vehicle_Chaingun, Weapon::Model::Vehicle_Flamethrower};
    struct Case {
        int level;
        const char* shown;
    };
    // Levels count from zero and the display from one, less the vehicle levels already passed:
    // level 5 shows 5 + 1 - 1 = 5, and level 10 shows 10 + 1 - 2 = 9.
    for (Case k : std::vector<Case>{{0, "1"}, {3, "4"}, {4, "BONUS LEVEL!"}, {5, "5"}, {8, "8"}, {9, "BONUS LEVEL!"},
                                    {10, "9"}, {11, "10"}})
        EXPECT_EQ(c.GetDisplayLevelNumber(k.level), k.shown) << k.level;
    // Twelve levels less two vehicle levels; the displayed maximum agrees with the number shown
    // for the last level.
    EXPECT_EQ(c.NumberOfLevels(), 10);
    EXPECT_EQ(c.GetDisplayLevelMax(), "10");
}

TEST_F(ChapterManagerTest, VehicleLevelsHaveTheirModeAndWeapon) {
    Chapter c = Levels(12);
    c.vehicleIndices = {4, 9};
    // The weapon at a position belongs to the vehicle level at the same position in
    // vehicleIndices. Neither entry is the chaingun, so the fallback value cannot pass for a
    // successful lookup here.
    c.vehicleWeapons = {Weapon::Model::Vehicle_Cannon, Weapon::Model::Vehicle_Flamethrower};
    EXPECT_EQ(c.GetLevelGamemode(4), GameMode::Vehicle);
    EXPECT_EQ(c.GetLevelGamemode(9), GameMode::Vehicle);
    EXPECT_EQ(c.GetLevelGamemode(5), GameMode::Standard);
    EXPECT_EQ(c.GetVehicleWeapon(4), Weapon::Model::Vehicle_Cannon);
    EXPECT_EQ(c.GetVehicleWeapon(9), Weapon::Model::Vehicle_Flamethrower);

    LogCapture log;
    // Asking for the weapon of a standard level does not fail hard: it logs an error and returns
    // the chaingun.
    EXPECT_EQ(c.GetVehicleWeapon(5), Weapon::Model::Vehicle_Chaingun);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Getting vehicle weapon for non-vehicle level!"));

    // A vehicle level whose weapon is missing from the parallel list.
    c.vehicleWeapons.pop_back();
    LogCapture short_;
    EXPECT_EQ(c.GetVehicleWeapon(9), Weapon::Model::Vehicle_Chaingun);
    EXPECT_TRUE(short_.Contains(LogLevel::Error, "Vehicle level 9 has no weapon"));
}

TEST_F(ChapterManagerTest, BeatingALevelInsideAChapterMovesToTheNextLevel) {
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    // SetChapter loads the chapter's saved level, so it must come before the level is set by hand;
    // the other way round the 4 would be overwritten.
    m->SetChapter(0);
    m->currentSafeHouseIndex = 4;
    m->OnLevelBeaten();
    EXPECT_EQ(m->currentChapterIndex, 0);
    EXPECT_EQ(m->currentSafeHouseIndex, 5);
    // The step from 4 to 5 is saved at once under chapter 0, not just held in memory.
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(0), 5);
    EXPECT_FALSE(m->chapterUnlockScreenPending);
}

TEST_F(ChapterManagerTest, BeatingTheHighestChapterUnlocksTheNext) {
    // Current and highest are equal, and level 14 is the last of the chapter's 15. Together these
    // make the next win an unlock.
    Saved(2, 2);
    SaveData::SetCurrentSafeHouse(2, 14);
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    // If the manager did not start on the last level, the win would be an ordinary step to the
    // next level and the checks below would say nothing about unlocking.
    ASSERT_EQ(m->currentSafeHouseIndex, 14);
    m->OnLevelBeaten();
    EXPECT_EQ(m->currentChapterIndex, 3);
    EXPECT_EQ(m->highestChapterIndex, 3);
    EXPECT_EQ(m->currentSafeHouseIndex, 0);
    EXPECT_TRUE(m->chapterUnlockScreenPending);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 3);
    EXPECT_EQ(SaveData::GetHighestChapter(), 3);
    // The finished chapter's saved level goes back to 0, so choosing it again starts it from the
    // beginning.
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(2), 0);
    // Zero means that no chapter is waiting for an update, in contrast to the 4 that the next test
    // expects.
    EXPECT_EQ(m->UnlockChapterOnUpdate(), 0);
}

TEST_F(ChapterManagerTest, TheLastPlayableChapterRepeatsAndWaitsForAnUpdate) {
    // Chapter 4 exists in the table, yet beating chapter 3 does not enter it. The current chapter
    // starts over at level 0, and the index 4 is kept as the one to unlock later.
    Saved(3, 3);
    SaveData::SetCurrentSafeHouse(3, 14);
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    m->OnLevelBeaten();
    EXPECT_EQ(m->currentChapterIndex, 3);
    EXPECT_EQ(m->highestChapterIndex, 3);
    EXPECT_EQ(m->currentSafeHouseIndex, 0);
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(3), 0);
    EXPECT_EQ(m->UnlockChapterOnUpdate(), 4);
    EXPECT_FALSE(m->chapterUnlockScreenPending);
}

TEST_F(ChapterManagerTest, ReplayingAnEarlierChapterLeadsIntoTheNextFromItsStart) {
    // The current chapter lies below the highest one, so finishing it moves on without raising the
    // highest chapter or asking for the unlock screen.
    Saved(1, 3);
    SaveData::SetCurrentSafeHouse(1, 11);
    SaveData::SetCurrentSafeHouse(2, 6);   // the next chapter was left halfway
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    m->OnLevelBeaten();
    EXPECT_EQ(m->currentChapterIndex, 2);
    EXPECT_EQ(m->highestChapterIndex, 3);
    EXPECT_EQ(m->currentSafeHouseIndex, 0);
    EXPECT_FALSE(m->chapterUnlockScreenPending);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 2);
    // The next start-up must agree with what was played.
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(2), 0);
    // The old manager has to be gone, which takes a frame, before another can become the instance.
    // The preferences stay, so the second manager starts from what the first one saved.
    scene().Destroy(m->gameObject());
    Frames(1);
    EXPECT_EQ(Make({10, 12, 15, 15, 15})->currentSafeHouseIndex, 0);
}

TEST_F(ChapterManagerTest, SetChapterLoadsTheSavedLevelUpToTheHighestChapter) {
    Saved(0, 2);
    SaveData::SetCurrentSafeHouse(1, 7);
    // This level is saved for a chapter above the highest one, 2. Selecting that chapter below
    // must give level 0, not this 5.
    SaveData::SetCurrentSafeHouse(3, 5);
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    m->SetChapter(1);
    EXPECT_EQ(m->currentSafeHouseIndex, 7);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 1);
    m->SetChapter(3);   // above the highest
    EXPECT_EQ(m->currentChapterIndex, 3);
    EXPECT_EQ(m->currentSafeHouseIndex, 0);

    LogCapture log;
    // An index without a chapter is refused with an error, and the selection stays at 3.
    m->SetChapter(9);
    EXPECT_EQ(m->currentChapterIndex, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetChapter: chapter 9 does not exist"));
}

TEST_F(ChapterManagerTest, StartUpPullsTheCurrentChapterDownToTheHighest) {
    // A current chapter above the highest is inconsistent even though both exist. The highest
    // wins, and the corrected current chapter is written back to the save.
    Saved(3, 1);
    ChapterManager* m = Make({10, 12, 15, 15, 15});
    EXPECT_EQ(m->currentChapterIndex, 1);
    EXPECT_EQ(m->highestChapterIndex, 1);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 1);
}

TEST_F(ChapterManagerTest, AnOldProgressionSaveStartsInTheSecondChapter) {
    // Just the older progress key is present, with no chapter saved. Init reads that as a player
    // already past the first chapter, and stores 1 as both the current and the highest chapter.
    game::PrefsWrapper::SetInt(SavedKeys::CurrentSafeHouse.key, 7);
    ChapterManager* m = Make({10, 12, 15});
    EXPECT_EQ(m->currentChapterIndex, 1);
    EXPECT_EQ(m->highestChapterIndex, 1);
    EXPECT_EQ(SaveData::GetCurrentChapter(), 1);
    EXPECT_EQ(SaveData::GetHighestChapter(), 1);
}

TEST_F(ChapterManagerTest, SavedProgressOutsideTheChaptersIsClampedButKept) {
    struct Case {
        int current, highest, level, wantChapter, wantHighest, wantLevel;
    };
    // With three chapters, 7 and 9 both come down to index 2; in the 12-level chapter 1, level 40
    // comes down to 11; negative numbers come up to 0.
    for (Case c : std::vector<Case>{{7, 9, 3, 2, 2, 3},      // more chapters than the data have
                                    {1, 1, 40, 1, 1, 11},    // a level past the chapter's end
                                    {-2, -1, -5, 0, 0, 0}}) {  // damaged numbers
        PlayerPrefs::DeleteAll();
        Saved(c.current, c.highest);
        // The level is stored under the chapter expected after clamping, because that is the
        // chapter whose level the manager will load.
        SaveData::SetCurrentSafeHouse(c.wantChapter, c.level);
        LogCapture log;
        ChapterManager* m = Make({10, 12, 15});
        EXPECT_EQ(m->currentChapterIndex, c.wantChapter) << c.current;
        EXPECT_EQ(m->highestChapterIndex, c.wantHighest) << c.current;
        EXPECT_EQ(m->currentSafeHouseIndex, c.wantLevel) << c.current;
        EXPECT_FALSE(log.Entries().empty());
        // Clamping applies to the manager's own copy: a saved highest chapter of 9 is used as 2
        // but still reads 9 afterwards.
        EXPECT_EQ(SaveData::GetHighestChapter(), c.highest) << "the save is not rewritten";
        // The manager of this round stays alive in the scene and would keep its place as the
        // instance, so the static is emptied before the next round makes its own.
        ChapterManager::instance.reset();
    }
}

TEST_F(ChapterManagerTest, WithBossesDisabledTheBossLevelPlaysAsAnElite) {
    ChapterManager* m = Make({10});
    m->chapters[0].eliteIndex = 4;
    m->chapters[0].bossIndex = 9;
    // The copy is taken after both indices are set, since it does not follow later changes to the
    // manager's chapter.
    Chapter c = m->chapters[0];
    // A missing roster must give the same answers as a roster with bosses switched off. The pass
    // without one comes first, because the roster stays once it is made.
    for (bool withRoster : {false, true}) {
        if (withRoster) SetBosses(scene(), false);
        EXPECT_TRUE(c.GetIsMinibossLevel(4));
        EXPECT_TRUE(c.GetIsMinibossLevel(9));
        EXPECT_FALSE(c.GetIsMinibossLevel(5));
        for (int level = 0; level < 10; ++level) {
            // IsBossLevel is static and takes no level, so the level to ask about is set on the
            // manager that is the current instance.
            m->currentSafeHouseIndex = level;
            EXPECT_FALSE(ChapterManager::IsBossLevel()) << level;
        }
    }
}

TEST_F(ChapterManagerTest, WithBossesEnabledOnlyTheBossLevelHostsTheBoss) {
    SetBosses(scene(), true);
    ChapterManager* m = Make({10});
    m->chapters[0].eliteIndex = 4;
    m->chapters[0].bossIndex = 9;
    Chapter c = m->chapters[0];
    EXPECT_TRUE(c.GetIsMinibossLevel(4));
    // With bosses on, level 9 stops counting as a miniboss level, so a level is one or the other
    // and not both.
    EXPECT_FALSE(c.GetIsMinibossLevel(9));
    m->currentSafeHouseIndex = 9;
    EXPECT_TRUE(ChapterManager::IsBossLevel());
    m->currentSafeHouseIndex = 4;
    EXPECT_FALSE(ChapterManager::IsBossLevel());
}

TEST_F(ChapterManagerTest, LootAndForcedLayoutsAreLookedUpByRarityAndLevel) {
    Chapter c = Levels(10);
    auto row = [](Weapon::Model w, Rarity r) {
        game::ZoneLootItem z;
        z.weaponId = w;
        z.rarity = r;
        return z;
    };
    c.loot = {row(Weapon::Model::Pistol_Glock, Rarity::Common), row(Weapon::Model::SMG_MP56, Rarity::Epic),
              row(Weapon::Model::AssaultRifle_AR15, Rarity::Common)};
    // Common and Epic have rows in the table; the remaining rarities come back from lowest to
    // highest, and the comparison depends on that order.
    EXPECT_EQ(c.GetRaritiesWithNoDrops(), (std::vector<Rarity>{Rarity::Uncommon, Rarity::Rare, Rarity::Legendary}));
    std::vector<game::ZoneLootItem> common = c.GetWeaponsWithRarity(Rarity::Common);
    ASSERT_EQ(common.size(), 2u);
    // Matches keep the order of the loot table, with the Epic row between them left out.
    EXPECT_EQ(common[0].weaponId, Weapon::Model::Pistol_Glock);
    EXPECT_EQ(common[1].weaponId, Weapon::Model::AssaultRifle_AR15);
    EXPECT_TRUE(c.GetWeaponsWithRarity(Rarity::Rare).empty());

    // Level 3 is listed twice to show that the first entry wins. A level without an entry gives an
    // empty name.
    c.forcedOkits = {{3, "Okits/Sets/A"}, {5, "Okits/Sets/B"}, {3, "Okits/Sets/C"}};
    EXPECT_EQ(c.GetForcedOkitForLevel(3), "Okits/Sets/A");
    EXPECT_EQ(c.GetForcedOkitForLevel(5), "Okits/Sets/B");
    EXPECT_EQ(c.GetForcedOkitForLevel(4), "");
}

TEST_F(ChapterManagerTest, ACurrentChapterCopyIsIndependentOfTheManager) {
    ChapterManager* m = Make({10, 12});
    m->SetChapter(1);
    Chapter copy = ChapterManager::CurrentChapter();
    EXPECT_EQ(copy.LevelCount(), 12);
    // Emptying the copy's list must leave the manager's chapter at 12 levels.
    copy.progressionChunks.clear();
    EXPECT_EQ(m->chapters[1].LevelCount(), 12);

    ChapterManager::instance.reset();
    LogCapture log;
    // Without a manager the call still returns a chapter, one with no levels, and logs an error.
    // Callers therefore have to cope with a level count of 0.
    EXPECT_EQ(ChapterManager::CurrentChapter().LevelCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No chapter manager"));
}

TEST_F(ChapterManagerTest, TheFirstLiveManagerIsTheOne) {
    ChapterManager* first = Make({10});
    ChapterManager* second = Make({10});
    EXPECT_EQ(ChapterManager::instance.get(), first);
    scene().Destroy(first->gameObject());
    Frames(1);
    // The second manager's first Init, inside Make, left the existing instance in place. Once that
    // one is destroyed, a further Init claims the place.
    second->Init();
    EXPECT_EQ(ChapterManager::instance.get(), second);
}

// The chapters the game ships: every level playable, every reference present.
TEST_F(ChapterManagerTest, TheShippedChaptersAreConsistent) {
    LogCapture log;
    ASSERT_EQ(LoadManagerFromShippedScene(scene(), "ChapterManager"), 0);
    auto* m = scene().FindObjectOfType<ChapterManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->chapters.size(), 6u) << "five playable chapters and the one that is never entered";
    std::set<game::LocIDs> titles;
    for (size_t i = 0; i < m->chapters.size(); ++i) {
        const Chapter& c = m->chapters[i];
        SCOPED_TRACE("chapter " + std::to_string(i));
        ASSERT_GE(c.LevelCount(), 5);
        // The insert reports false for a title that is already in the set, so two chapters cannot
        // share a name.
        EXPECT_TRUE(titles.insert(c.chapterName).second);
        EXPECT_NE(game::LocIDs::None, c.chapterName);
        EXPECT_NE(c.chapterType, game::ChapterType::None);
        for (auto chunk : c.progressionChunks) EXPECT_NE(chunk, game::ProgressionChunkType::None);
        // The two lists are read in parallel; a missing weapon would make GetVehicleWeapon log an
        // error and fall back to the chaingun.
        EXPECT_EQ(c.vehicleIndices.size(), c.vehicleWeapons.size());
        EXPECT_TRUE(std::is_sorted(c.vehicleIndices.begin(), c.vehicleIndices.end()));
        for (size_t v = 0; v < c.vehicleIndices.size(); ++v) {
            EXPECT_GE(c.vehicleIndices[v], 0);
            EXPECT_LT(c.vehicleIndices[v], c.LevelCount());
            // This compares enum positions, so it relies on the vehicle weapons standing at or
            // after Vehicle_Chaingun in the enum.
            EXPECT_GE(static_cast<int>(c.vehicleWeapons[v]), static_cast<int>(Weapon::Model::Vehicle_Chaingun));
        }
        for (int special : {c.eliteIndex, c.bossIndex}) {
            EXPECT_GE(special, 0);
            EXPECT_LT(special, c.LevelCount());
            // A vehicle level would report the Vehicle mode, so this keeps the elite and boss
            // levels off the vehicle levels.
            EXPECT_EQ(c.GetLevelGamemode(special), GameMode::Standard);
        }
        EXPECT_NE(c.eliteIndex, c.bossIndex);
        EXPECT_FALSE(c.allowedEnemies.empty());
        // An empty result means that no rarity is left without a weapon to drop.
        EXPECT_TRUE(c.GetRaritiesWithNoDrops().empty());
        for (const auto& f : c.forcedOkits) EXPECT_TRUE(engine::Resources::Exists(f.okitSet)) << f.okitSet;
        for (const std::string& kit : {c.bossFightStartKit, c.bossTwoThirdsHealthKit, c.bossOneThirdHealthKit})
            EXPECT_TRUE(engine::Resources::Exists(kit)) << kit;
    }
}

}  // namespace
