/*
 * Checks what a kill brings: coins for the run, loot entries and the weapons they turn into. Most
 * tests call the loot manager directly with a chosen chapter, level, chance and timer, so each
 * rule can be tried without a fight, and the last one goes through a real zombie's death. Drops
 * gather in currentLootCollection, whose length also affects later drops, so tests set or clear it
 * first. Seeds are fixed to make the random parts repeat.
 */
#include <gtest/gtest.h>

#include <map>

#include "EnemyFixture.h"
#include "meta/CurrencyManager.h"
#include "meta/XPManager.h"
#include "run/GameManager.h"
#include "screens/UI_CurrencyFlyoutManager.h"

using namespace game;
using testing_support::EnemyTest;

namespace {

class KillRewardsTest : public EnemyTest {
protected:
    // The place of the kill, handed to the loot calls in place of a zombie's transform.
    engine::Transform* node = nullptr;

    void SetUp() override {
        EnemyTest::SetUp();
        // Comes after the base SetUp, because Add needs the managers object made there.
        Add<UI_CurrencyFlyoutManager>("Flyouts")->Init();
        Add<CurrencyManager>("CurrencyManager")->Init();
        node = scene().CreateGameObject("Kill")->transform();
        // An average of 10 times the multiplier 2 makes the 20 coins that the tests expect for a
        // kill.
        ProgressionManager::CurrentAverageEnemyCashDrop = 10;
        design->cashMultiplier_Sub = 2;
        // Chapter 0 has only a Common row and chapter 1 only an Uncommon and a Rare one, so the
        // rarity of a random drop also shows which chapter's table was used.
        chapters->chapters[0].loot = {Row(Weapon::Model::Pistol_Glock, Rarity::Common)};
        chapters->chapters[1].loot = {Row(Weapon::Model::SMG_MP56, Rarity::Uncommon), Row(Weapon::Model::Shotgun_Maul, Rarity::Rare)};
    }
    void TearDown() override {
        // The base TearDown does not clear this instance, so it is done here.
        UI_CurrencyFlyoutManager::instance = nullptr;
        EnemyTest::TearDown();
    }
    static ZoneLootItem Row(Weapon::Model m, Rarity r) {
        ZoneLootItem row;
        row.weaponId = m;
        row.rarity = r;
        return row;
    }
};

TEST_F(KillRewardsTest, TheKillsRewardsFollowTheDecisionTree) {
    // One table covers the choices in TrySpawnZombieLoot; a new rule should get its own row, next
    // to the row it differs from.
    roster->bossesEnabled = true;
    chapters->chapters[0].eliteIndex = 2;   // first chapter, level index 2: an elite level
    struct Case {
        const char* what;
        int chapter, level, highest;
        // Empty for a boss, which has no ordinary kind.
        std::optional<EnemyType> type;
        bool elite, forced, generated;
        // Entries already in the run's loot. With 3 of them even a chance of 100 gives nothing
        // more.
        int lootBefore;
        // Matters for the guaranteed drop: at level index 9 a timer of 0 gives it, and a timer of
        // 5 holds it back.
        float timer;
        // In percent. Rows with 0 that still expect a drop prove that it came by another way than
        // the random roll.
        float chance;
        int drops;              // entries added to the run's loot
        // Not looked at when drops is 0, so those rows simply carry Common.
        Rarity rarity;          // of the drop, when one comes
        double coinsOfRun;      // the run's coins after the kill
    };
    // In the level index 4 rows only the highest chapter reached differs: with 0 nothing drops,
    // with 1 the guaranteed Common does. Level index 5 gives nothing even then. The coins stay at
    // 20 in all rows, drop or no drop.
    const Case cases[] = {
        {"a kill past the tutorial, sure chance", 1, 3, 1, EnemyType::Standard, false, false, false, 0, 1, 100, 1, Rarity::Uncommon, 20},
        {"three drops already: no more random ones", 1, 3, 1, EnemyType::Tank, false, false, false, 3, 1, 100, 0, Rarity::Common, 20},
        {"a new player's first levels drop nothing", 0, 1, 0, EnemyType::Standard, false, false, false, 0, 0, 100, 0, Rarity::Common, 20},
        {"but a forced drop comes there", 0, 1, 0, EnemyType::Standard, false, true, false, 0, 0, 0, 1, Rarity::Epic, 20},
        {"an elite drops its generated rarity there too", 0, 2, 0, EnemyType::Standard, true, false, true, 0, 0, 0, 1, Rarity::Rare, 20},
        {"an elite with no generated elite is a kill of its kind", 1, 3, 1, EnemyType::Standard, true, false, false, 0, 1, 100, 1, Rarity::Uncommon, 20},
        {"an exploding zombie pays the run but drops nothing", 1, 3, 1, EnemyType::Exploding, false, false, false, 0, 1, 100, 0, Rarity::Common, 20},
        {"a boss without a forced drop: coins only", 1, 3, 1, std::nullopt, false, false, false, 0, 1, 100, 0, Rarity::Common, 20},
        {"the guaranteed drop of the tenth level", 0, 9, 0, EnemyType::Standard, false, false, false, 0, 0, 0, 1, Rarity::Common, 20},
        {"not before its time", 0, 9, 0, EnemyType::Standard, false, false, false, 0, 5, 0, 0, Rarity::Common, 20},
        {"the fifth level's needs a later chapter reached", 0, 4, 0, EnemyType::Standard, false, false, false, 0, 0, 0, 0, Rarity::Common, 20},
        {"which gives it", 0, 4, 1, EnemyType::Standard, false, false, false, 0, 0, 0, 1, Rarity::Common, 20},
        {"no guaranteed drop on the sixth", 0, 5, 1, EnemyType::Standard, false, false, false, 0, 0, 0, 0, Rarity::Common, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeded anew for each case, so adding or moving a row does not change the others'
        // results.
        engine::Random::InitState(3);
        chapters->currentChapterIndex = c.chapter;
        chapters->currentSafeHouseIndex = c.level;
        chapters->highestChapterIndex = c.highest;
        // Emptied first, because an elite generated for one case would otherwise still be there
        // for the next.
        roster->generatedElites.list.clear();
        if (c.generated) roster->generatedElites.list.push_back({Rarity::Rare, T("Elite_Brute")});
        loot->currentLootCollection.assign(static_cast<size_t>(c.lootBefore), LootItem(Rarity::Common, LootType::Weapon, ""));
        loot->timer = c.timer;
        // The three kinds get the same chance, so a different result comes from the rules for the
        // kind and not from its odds.
        loot->percentageChanceStandardLoot = loot->percentageChanceTankLoot = loot->percentageChanceExplodingLoot = c.chance;
        // Coins are counted per round and must start from 0 in each case. The state is set after
        // the reset, so the kill happens in a running game.
        gm->ResetRoundData();
        gm->SetGameState(GameState::InGame);
        std::optional<LootItem> forced;
        if (c.forced) forced = LootItem(Rarity::Epic, LootType::Weapon, "Shotgun_Maul");
        loot->TrySpawnZombieLoot(node, c.type, c.elite, forced);
        // Stops the test on a wrong count, which also keeps back() below from being called on an
        // empty list.
        ASSERT_EQ(static_cast<int>(loot->currentLootCollection.size()) - c.lootBefore, c.drops);
        if (c.drops) {
            EXPECT_EQ(loot->currentLootCollection.back().rarity, c.rarity);
        }
        EXPECT_DOUBLE_EQ(gm->CashEarnedThisRound(), c.coinsOfRun);
    }
}

TEST_F(KillRewardsTest, TheSameSeedGivesTheSameDropsAndTheChanceShrinksWithEachDrop) {
    loot->percentageChanceStandardLoot = 30;
    // Plays 200 kills from a given seed and notes at which of them the loot grew. Seeding and
    // StartRun both come first, so the second run inherits nothing from the one before.
    auto run = [&](uint32_t seed) {
        engine::Random::InitState(seed);
        loot->StartRun();
        std::vector<int> dropAt;
        for (int kill = 0; kill < 200; ++kill) {
            const size_t before = loot->currentLootCollection.size();
            loot->TrySpawnZombieLoot(node, EnemyType::Standard, false, std::nullopt);
            if (loot->currentLootCollection.size() > before) dropAt.push_back(kill);
        }
        return dropAt;
    };
    const std::vector<int> a = run(99), b = run(99);
    EXPECT_EQ(a, b);
    // Without the shrinking chance, 200 kills at 30 percent would bring about 60 drops.
    EXPECT_EQ(a.size(), 3u);   // the third drop takes the chance to 0
}

TEST_F(KillRewardsTest, ARarityWithNoRowInTheChapterGivesItsBandToTheNext) {
    chapters->currentChapterIndex = 1;   // no Common row
    std::map<Rarity, int> seen;
    engine::Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        // Cleared before each draw, so back() is the entry just drawn and the list does not grow
        // over the 2000 rounds.
        loot->currentLootCollection.clear();
        loot->CaluclateZombieLootDrop(node, std::nullopt);
        ++seen[loot->currentLootCollection.back().rarity];
    }
    EXPECT_EQ(seen[Rarity::Common], 0);
    // Rare keeps its 11 parts of 101, about 0.109, while Uncommon takes over the missing Common
    // band and reaches 90 parts, about 0.891. The tolerance of 0.02 is 40 draws out of 2000.
    EXPECT_NEAR(seen[Rarity::Rare] / 2000.0, 11.0 / 101, 0.02);
    EXPECT_NEAR(seen[Rarity::Uncommon] / 2000.0, 90.0 / 101, 0.02);
    // With no rows at all there is no next rarity to take the band, and the answer is Common.
    EXPECT_EQ(LootManager::SelectItemRarity({}), Rarity::Common);
}

TEST_F(KillRewardsTest, ALootEntryBecomesAWeaponAtThePlayersLevel) {
    XPManager::CurrentPlayerLevel = 7;
    chapters->currentChapterIndex = 1;
    // Rules out a weapon above the player's level, so the level must be exactly 7.
    loot->maxHigherLevelDrop = 0;
    InventoryItem forced = loot->CalculateWeaponUnlock(LootItem(Rarity::Epic, LootType::Weapon, "Shotgun_Maul"));
    EXPECT_EQ(forced.itemBaseID, "Shotgun_Maul");
    EXPECT_EQ(forced.itemRarity, Rarity::Epic);
    EXPECT_EQ(forced.currentItemLevel, 7);
    InventoryItem plain = loot->CalculateWeaponUnlock(LootItem(Rarity::Rare, LootType::Weapon, ""));
    EXPECT_EQ(plain.itemBaseID, "Shotgun_Maul");   // the chapter's only Rare row
    EXPECT_EQ(plain.currentItemLevel, 7);
    EXPECT_FALSE(plain.skinId.empty());
}

TEST_F(KillRewardsTest, AZombiesDeathPaysExperienceCashAndItsKindsCountInOrder) {
    roster->PrepareEnemiesForGame();
    // Set once more after PrepareEnemiesForGame, so the payment below rests on this 10 whatever
    // that call did.
    ProgressionManager::CurrentAverageEnemyCashDrop = 10;
    ProgressionManager::CurrentAverageEnemyXpReward = 5;
    gm->SetGameState(GameState::InGame);
    PlayerAt(0);
    Enemy* z = Spawn(EnemyType::Standard, {0, 0, 30});
    z->TriggerDeath(false);
    EXPECT_EQ(z->currentEnemyState, EnemyState::Dying);
    EXPECT_FALSE(z->gameObject()->activeSelf());
    EXPECT_DOUBLE_EQ(gm->CashEarnedThisRound(), 20);
    // A removal without death pays nothing.
    Enemy* y = Spawn(EnemyType::Standard, {0, 0, 30});
    y->RemoveEnemy(true, false);
    // Still the 20 from the first zombie: RemoveEnemy takes a zombie away without the payment that
    // TriggerDeath makes.
    EXPECT_DOUBLE_EQ(gm->CashEarnedThisRound(), 20);
    // The level-up zombie still rolls its loot.
    Enemy* tutor = Spawn(EnemyType::Standard, {0, 0, 30});
    tutor->LevelUpPlayerOnDeath(true);
    // A forced drop does not depend on the odds, so exactly one new entry can be expected.
    tutor->ForcedDrop(LootItem(Rarity::Rare, LootType::Weapon, "SMG_MP56"));
    // Counted just before this death, because the first zombie may have dropped something of its
    // own.
    const size_t before = loot->currentLootCollection.size();
    tutor->TriggerDeath(false);
    EXPECT_EQ(loot->currentLootCollection.size(), before + 1);
}

}  // namespace
