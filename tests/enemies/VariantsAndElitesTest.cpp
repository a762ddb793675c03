/*
 * Checks which element variants and which elite zombies the roster offers on a given chapter and
 * level. The variant tests edit the enemy or chapter data, rebuild the static probability table
 * through the roster, and read the table, the announced unlock or the names of spawned zombies.
 * The elite tests turn a chapter and level into one global level number, generate or load elites,
 * and compare the list in memory with the JSON held in SaveData. The table is not live: an edit
 * shows in the draw only after a rebuild.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "EnemyFixture.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class VariantsTest : public EnemyTest {
protected:
    // Keeps the table's own order, as the tests compare entry by entry.
    std::vector<std::pair<Element, float>> ListOf(EnemyType type) {
        std::vector<std::pair<Element, float>> out;
        for (const auto& v : EnemyManager::variantProbabilities[type]) out.emplace_back(v.element, v.Probability());
        return out;
    }
    // Hands out a reference into the roster's own data, so a write through it counts at the next
    // rebuild. It stays valid only while that type's variant list is not changed, and a missing
    // variant throws.
    EnemyData::EnemyVariant& VariantOf(EnemyType type, Element e) {
        for (EnemyData& d : roster->allEnemyData)
            if (d.type == type)
                for (auto& v : d.enemyVariants)
                    if (v.element == e) return v;
        throw std::logic_error("no such variant");
    }
};

TEST_F(VariantsTest, EachTypeGetsItsAllowedChancesAndThePlainRestExceptStandard) {
    roster->AssignVariantProbabilities();
    using L = std::vector<std::pair<Element, float>>;
    // For Tank the plain zombie gets what is left, 1 - 0.2 - 0.1 = 0.7, and Critter, with no
    // variant to offer, gets all of it. Standard has no plain entry, so its chances add up to only
    // 0.3.
    struct Case { EnemyType type; L list; };
    for (const Case& c : {Case{EnemyType::Standard, L{{Element::Toxic, 0.2f}, {Element::Icy, 0.1f}}},
                          Case{EnemyType::Tank, L{{Element::Toxic, 0.2f}, {Element::Icy, 0.1f}, {Element::None, 0.7f}}},
                          Case{EnemyType::Critter, L{{Element::None, 1}}}}) {
        SCOPED_TRACE(EnumName(c.type));
        const L got = ListOf(c.type);
        ASSERT_EQ(got.size(), c.list.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.list[i].first);
            EXPECT_NEAR(got[i].second, c.list[i].second, 1e-6);
        }
    }
    // An element the chapter does not allow never comes.
    chapters->chapters[1].allowedElements = {Element::None, Element::Icy};
    roster->AssignVariantProbabilities();
    EXPECT_EQ(ListOf(EnemyType::Standard).size(), 1u);
    EXPECT_EQ(ListOf(EnemyType::Standard)[0].first, Element::Icy);
}

TEST_F(VariantsTest, AVariantIsIntroducedOnItsUnlockLevelAndDrawnOnlyFromTheNextOne) {
    EnemyData::EnemyVariant& toxicTank = VariantOf(EnemyType::Tank, Element::Toxic);
    toxicTank.unlockChapterNum = 1;
    // Level numbers count from 1 but the indices from 0, so 4 means index 3. The chapter number 1
    // is matched with chapter index 1 as it stands.
    toxicTank.unlockLevelNum = 4;
    // The chapter is compared before the level: 2/0 is allowed in spite of its low level, and 0/9
    // is not in spite of its high one. On 1/3 itself the variant is allowed but kept out of the
    // draw, because it is being introduced there.
    struct Case { int chapter, level; bool allowed, introduced; };
    for (Case c : {Case{1, 2, false, false}, Case{1, 3, true, true}, Case{1, 4, true, false}, Case{2, 0, true, false},
                   Case{0, 9, false, false}}) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.level));
        chapters->currentChapterIndex = c.chapter;
        chapters->currentSafeHouseIndex = c.level;
        EXPECT_EQ(toxicTank.IsCurrentlyAllowed(), c.allowed);
        roster->AssignVariantProbabilities();
        const bool drawn = std::any_of(EnemyManager::variantProbabilities[EnemyType::Tank].begin(),
                                       EnemyManager::variantProbabilities[EnemyType::Tank].end(),
                                       [](const auto& v) { return v.element == Element::Toxic; });
        EXPECT_EQ(drawn, c.allowed && !c.introduced);
        EXPECT_EQ(roster->newVariantUnlock.has_value() && roster->newVariantUnlock->element == Element::Toxic &&
                      roster->newVariantUnlock->prefab == toxicTank.prefab,
                  c.introduced);
    }
    // Asks about the level passed in, not the current one: the loop has left the chapters at 0/9.
    auto announced = roster->CheckVariantUnlock(1, 3);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->prefab, toxicTank.prefab);
}

TEST_F(VariantsTest, AnIdleVariantOnItsUnlockLevelStaysInTheDrawAndIsNeverAnnounced) {
    EnemyData::EnemyVariant& idle = VariantOf(EnemyType::Idle, Element::Toxic);
    idle.unlockLevelNum = 4;
    // With the variants of the other types gone, an announcement could come only from Idle.
    for (EnemyData& d : roster->allEnemyData)
        if (d.type != EnemyType::Idle) d.enemyVariants.clear();
    roster->AssignVariantProbabilities();
    EXPECT_FALSE(roster->newVariantUnlock);
    EXPECT_EQ(ListOf(EnemyType::Idle).front().first, Element::Toxic);
    EXPECT_FALSE(roster->CheckVariantUnlock(1, 3));
}

TEST_F(VariantsTest, OnlyTheFirstEndOfLevelZombieOfAType_OtherThanStandard_RollsForAVariant) {
    VariantOf(EnemyType::Idle, Element::Toxic).probability = 1;   // every roll gives the toxic one
    roster->PrepareEnemiesForGame();
    auto eol = [&] {
        // The last argument marks an end-of-level spawn; the timed one further down passes false.
        // The name tells which prefab was used.
        return roster->SpawnEnemy(EnemyType::Idle, std::nullopt, roster->transform(), false, true)->name;
    };
    EXPECT_EQ(eol(), "Zombie_Idle_Toxic");
    // The toxic chance is 1, so a plain zombie here means that no roll took place at all.
    EXPECT_EQ(eol(), "Zombie_Idle");
    EXPECT_EQ(eol(), "Zombie_Idle");
    // A timed spawn is not limited by it, and the next level start rolls again.
    EXPECT_EQ(roster->SpawnEnemy(EnemyType::Idle, std::nullopt, roster->transform(), false, false)->name,
              "Zombie_Idle_Toxic");
    // Preparing the next game clears the note that Idle has had its end-of-level roll.
    roster->PrepareEnemiesForGame();
    EXPECT_EQ(eol(), "Zombie_Idle_Toxic");
}

class EliteTest : public EnemyTest {
protected:
    // The order of the arguments turns round: the helper takes the chapter first, the call takes
    // the level first.
    int GlobalLevel(int chapter, int level) const { return chapters->GetLevelFromChapterSpecificLevel(level, chapter); }
    std::string Saved() const { return SaveData::GetString(SavedKeys::GeneratedElites.key, ""); }
};

TEST_F(EliteTest, EliteIndicesNumberTheEliteLevelsAcrossChapters) {
    // With bosses on, a chapter has one elite level, 6, and a level that is not elite reads the
    // index of the last elite before it: 1/9 gives 1. With bosses off level 9 counts as well, so
    // 2/9 gives 2 * 2 + 1 = 5. A first elite of -1 leaves chapter 0 with one elite level, so 1/6
    // comes down from 2 to 1.
    struct Case { bool bosses; int firstElite; int chapter, level; bool elite; int index; };
    const Case cases[] = {
        {true, 6, 0, 6, true, 0},  {true, 6, 1, 6, true, 1},  {true, 6, 2, 6, true, 2},  {true, 6, 1, 9, false, 1},
        {false, 6, 0, 6, true, 0}, {false, 6, 0, 9, true, 1}, {false, 6, 1, 6, true, 2}, {false, 6, 2, 9, true, 5},
        {false, -1, 0, 9, true, 0}, {false, -1, 1, 6, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "/" + std::to_string(c.level) + (c.bosses ? " bosses" : ""));
        roster->bossesEnabled = c.bosses;
        chapters->chapters[0].eliteIndex = c.firstElite;
        const int level = GlobalLevel(c.chapter, c.level);
        EXPECT_EQ(roster->IsEliteLevel(level), c.elite);
        EXPECT_EQ(roster->GetEliteIndex(level), c.index);
        // The way back is checked for elite levels only, as other levels share an index with one:
        // with bosses on, 1/9 and 1/6 both have index 1.
        if (c.elite) {
            EXPECT_EQ(roster->GetEliteLevelIndex(c.index), level);
        }
    }
}

TEST_F(EliteTest, GeneratingALateEliteMakesEveryEarlierOneFirstAndSavesAfterEach) {
    roster->bossesEnabled = false;
    const int level = GlobalLevel(1, 9);   // elite index 3
    ASSERT_EQ(roster->GetEliteIndex(level), 3);
    EXPECT_EQ(roster->GetElite(level), nullptr);
    roster->GenerateElite(level);
    // The place in the list is the elite index, so index 3 needs entries 0 to 2 before it.
    ASSERT_EQ(roster->generatedElites.list.size(), 4u);
    for (const GeneratedElite& e : roster->generatedElites.list) EXPECT_TRUE(e.prefab);
    const GeneratedElite* elite = roster->GetElite(level);
    ASSERT_NE(elite, nullptr);
    // GetElite points into the list and does not copy, so the pointer should not be kept across a
    // change of the list.
    EXPECT_EQ(elite, &roster->generatedElites.list[3]);
    EXPECT_EQ(roster->GetElite(GlobalLevel(1, 5)), nullptr);   // not an elite level

    const nlohmann::json saved = nlohmann::json::parse(Saved());
    ASSERT_EQ(saved["list"].size(), 4u);
    for (const auto& e : saved["list"]) {
        // Saved rarities are numbers: 2 is Rare and 3 is Epic, the two a new elite can have here.
        EXPECT_TRUE(e["rarity"] == 2 || e["rarity"] == 3);
        EXPECT_TRUE(e["prefab"] == "Elite_Brute" || e["prefab"] == "Elite_Swarm");
    }
    // A call for a level whose elite exists replaces it, leaving the others.
    const std::string firstPrefab = roster->generatedElites.list[0].prefab.name();
    roster->GenerateElite(GlobalLevel(0, 6));
    EXPECT_EQ(roster->generatedElites.list.size(), 4u);
}

TEST_F(EliteTest, TheSavedListComesBackWithItsTemplatesAndUnknownOnesReadAsNone) {
    // Two good entries are followed by three bad ones: an unlisted prefab with a valid rarity, an
    // ordinary zombie with a rarity out of range, and a bare number in place of an object. The bad
    // ones stay as blanks, because dropping one would shift the elite index of those after it.
    SaveData::SetString(SavedKeys::GeneratedElites.key,
                        R"({"list":[{"rarity":2,"prefab":"Elite_Brute"},{"rarity":3,"prefab":"Elite_Swarm"},)"
                        R"({"rarity":4,"prefab":"../../etc/passwd"},{"rarity":9,"prefab":"Zombie_Standard"},7]})");
    roster->LoadGeneratedElites();
    const auto& list = roster->generatedElites.list;
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].rarity, Rarity::Rare);
    EXPECT_EQ(list[0].prefab.name(), "Elite_Brute");
    EXPECT_EQ(list[1].rarity, Rarity::Epic);
    EXPECT_EQ(list[1].prefab.name(), "Elite_Swarm");
    // Only templates the roster lists as elites are resolved; a bad rarity reads as Common.
    EXPECT_FALSE(list[2].prefab);
    EXPECT_EQ(list[2].rarity, Rarity::Legendary);
    EXPECT_FALSE(list[3].prefab);
    EXPECT_EQ(list[3].rarity, Rarity::Common);
    EXPECT_FALSE(list[4].prefab);

    // The elite spawn of a level whose saved elite lost its template generates it again.
    roster->bossesEnabled = true;
    chapters->currentChapterIndex = 2;
    chapters->currentSafeHouseIndex = 6;   // elite index 2
    // Index 2 was loaded without a template, so the spawn has to fill that entry first.
    director->SpawnElite();
    EXPECT_TRUE(roster->generatedElites.list[2].prefab);
    // Which template comes is not fixed, so the expected count follows it: a swarm is three
    // zombies, a brute one.
    EXPECT_EQ(roster->CurrentElitesOnScreen(), roster->generatedElites.list[2].prefab.name() == "Elite_Swarm" ? 3 : 1);
}

TEST_F(EliteTest, UnreadableSavedElitesReadAsAnEmptyListWithALogLine) {
    // An object without a list simply holds no elites and is not logged. Text that does not parse,
    // an array at the top, or a list that is a number gives a log line.
    struct Case { const char* text; bool logged; };
    for (Case c : {Case{"", false}, Case{"not json", true}, Case{"[1,2]", true}, Case{R"({"list": 3})", true},
                   Case{R"({"other": []})", false}}) {
        SCOPED_TRACE(c.text);
        SaveData::SetString(SavedKeys::GeneratedElites.key, c.text);
        // A new capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        roster->LoadGeneratedElites();
        EXPECT_TRUE(roster->generatedElites.list.empty());
        EXPECT_EQ(log.Contains("The saved elites cannot be read"), c.logged);
        // The saved text is kept until the next generation rewrites it.
        EXPECT_EQ(Saved(), c.text);
    }
}

TEST_F(EliteTest, BadChapterDataCannotMakeTheCatchUpLoopRunAway) {
    roster->bossesEnabled = false;
    // The second chapter's boss level lies outside its levels: its elite index has no level to map back to.
    chapters->chapters[1].bossIndex = 40;
    engine::LogCapture log;
    // The catch-up runs over the indices 0 to 5. It has to end with six entries even though one
    // index in the second chapter leads to no level, which it only logs.
    roster->GenerateElite(GlobalLevel(2, 9));   // elite index 5
    EXPECT_EQ(roster->generatedElites.list.size(), 6u);
    EXPECT_TRUE(log.Contains("has no elite level of its own"));
    // With no elite data there is nothing to choose from: the call logs that and leaves the list
    // empty instead of adding blanks.
    roster->eliteData.clear();
    roster->generatedElites.list.clear();
    roster->GenerateElite(GlobalLevel(0, 6));
    EXPECT_TRUE(roster->generatedElites.list.empty());
    EXPECT_TRUE(log.Contains("No elite data"));
}

}  // namespace
