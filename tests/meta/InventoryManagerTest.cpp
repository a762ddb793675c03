/*
 * Takes the inventory through launches, additions, swaps and removals, and checks what is owned,
 * equipped and saved after each. The usual path is to write a saved state with Weapon and Save,
 * call Start as if the game were launched, act, and often call Start again to see whether the
 * change reached the save. Owned weapons, equipped ids and the id counter are static, so they have
 * to be reset between tests. The later tests turn to single items and check the arithmetic of
 * damage, rating and level.
 */
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EconomyFixture.h"
#include "GameReset.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "foundation/DataManager.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "meta/ConsumablesManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/UpgradeManager.h"
#include "meta/XPManager.h"
#include "run/WeaponData.h"

using namespace game;

namespace {

class InventoryManagerTest : public EconomyTest {
protected:
    InventoryManager* inventory = nullptr;

    void SetUp() override {
        EconomyTest::SetUp();
        // The weapon table has to be loaded before an inventory starts, since the fallback for old
        // weapons reads its rows. The base SetUp runs before this because it empties the
        // preferences and creates the scene's progression.
        engine::Resources::SetRoot(HAVLOK_DATA_DIR);
        scene().CreateGameObject("Data")->AddComponent<DataManager>()->Init();
        scene().CreateGameObject("Consumables")->AddComponent<ConsumablesManager>();
    }
    void TearDown() override {
        // These statics go before the base TearDown. _inst is cleared by hand because the
        // component it may remember belongs to this test's scene, and the flag for old players
        // returns to false, or a later test would see first-purchase weapons without their level
        // cap.
        testing_support::ResetGameStatics();
        InventoryManager::instance.reset();
        ConsumablesManager::_inst = nullptr;
        ProgressionManager::IsPreRefactorPlayer(false);
        EconomyTest::TearDown();
    }
    // A start-up of the inventory on the saved state as it is now.
    InventoryManager* Start() {
        // The preferences are left alone while the statics are torn down, so the new component
        // finds what a new launch would. The previous component stays in the scene and is only
        // switched off. The tuning values go in before Init, which hands out startingItems when no
        // inventory is saved.
        InventoryManager::DeInit();
        InventoryManager::instance.reset();
        if (inventory) inventory->gameObject()->SetActive(false);
        inventory = scene().CreateGameObject("Inventory")->AddComponent<InventoryManager>();
        inventory->startingItems = {"Pistol_Glock", "AssaultRifle_AR15"};
        inventory->startRating = 100;
        inventory->ratingPerLevelUp = 10;
        inventory->ratingRarityMultipliers = {1, 1.15f, 1.5f, 1.5f, 1.75f};
        inventory->baseRarityValues = {0, 15, 20.9f, 60, 100};
        inventory->Init();
        return inventory;
    }
    // The JSON of one saved weapon. data is pasted in raw and must itself be a JSON object; model
    // is put between quotes without escaping.
    static std::string Weapon(int id, const char* model, int level = 1, const char* data = R"({"damage": 10})") {
        return std::string(R"({"fullItemID": )") + std::to_string(id) + R"(, "itemBaseID": ")" + model +
               R"(", "skinId": "Common_Gun_Metal", "currentItemLevel": )" + std::to_string(level) +
               R"(, "weaponData": )" + data + "}";
    }
    // The counter is stored as given, even below the ids in the list, so a test can set up a save
    // whose counter has fallen behind or run ahead.
    static void Save(const std::vector<std::string>& weapons, int primary, int secondary, int counter) {
        std::string list;
        for (const auto& w : weapons) list += (list.empty() ? "" : ",") + w;
        SaveData::SetString(SavedKeys::SavedInventory.key, R"({"pickups": [], "weapons": [)" + list + R"(], "explosives": []})");
        SaveData::SetInt(SavedKeys::CurrentPrimaryWeapon.key, primary);
        SaveData::SetInt(SavedKeys::CurrentSecondaryWeapon.key, secondary);
        SaveData::SetCurrentInventoryID(counter);
    }
    // The ids come in the container's own order, which the tests expect to be ascending.
    static std::vector<int> OwnedIds() {
        std::vector<int> ids;
        for (const auto& [id, item] : InventoryManager::currentWeapons) ids.push_back(id);
        return ids;
    }
};

TEST_F(InventoryManagerTest, AFirstStartGivesTheStartingWeaponsAndAStartAfterRestoresThem) {
    Start();
    EXPECT_EQ(OwnedIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 1);
    EXPECT_EQ(InventoryManager::currentSecondaryWeapon, 2);
    EXPECT_EQ(InventoryManager::currentWeapons[1].itemBaseID, "Pistol_Glock");
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(ConsumablesManager::Consumable::Grenade), 3);
    EXPECT_EQ(SaveData::GetInventoryID(), 2);
    // Remembered to show that the next start restores this very weapon instead of rolling a new
    // one of the same model.
    const float rolled = InventoryManager::currentWeapons[2].weaponData->firerate;

    Start();   // the next session
    EXPECT_EQ(OwnedIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 1);
    EXPECT_EQ(InventoryManager::currentSecondaryWeapon, 2);
    EXPECT_FLOAT_EQ(InventoryManager::currentWeapons[2].weaponData->firerate, rolled);
    // Still 3 and not 6: the grenades come with the first start only.
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(ConsumablesManager::Consumable::Grenade), 3);
}

TEST_F(InventoryManagerTest, AnUnreadableSaveIsKeptAsideAndTheStartingWeaponsAreGiven) {
    SaveData::SetString(SavedKeys::SavedInventory.key, "{\"weapons\": [");
    engine::LogCapture log;
    Start();
    EXPECT_EQ(OwnedIds().size(), 2u);
    // The broken text is kept word for word under its own key, while the main key now holds an
    // inventory that parses.
    EXPECT_EQ(SaveData::GetString(SavedKeys::SavedInventoryUnreadable.key, ""), "{\"weapons\": [");
    EXPECT_TRUE(Inventory::FromJson(SaveData::GetString(SavedKeys::SavedInventory.key, "")));
    EXPECT_TRUE(log.Contains("The saved inventory is not readable"));
}

TEST_F(InventoryManagerTest, TwoSavedWeaponsOfOneIdAreBothKeptAndTheCounterStaysAboveEveryOwnedId) {
    // The counter of 3 lies below every id here. The first 7 keeps its id and the second takes 13,
    // one above the highest owned, 12; the next id handed out is then 14.
    Save({Weapon(7, "Pistol_Glock"), Weapon(7, "SMG_Vektor"), Weapon(12, "Shotgun_Maul")}, 7, 12, 3);
    Start();
    const std::vector<int> ids = OwnedIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(ids[1], 12);
    EXPECT_EQ(ids[2], 13);
    EXPECT_EQ(InventoryManager::currentWeapons[13].itemBaseID, "SMG_Vektor");
    EXPECT_EQ(InventoryManager::GetCurrentID(), 14);
    // The new id is saved, so the next start finds three distinct weapons.
    Start();
    EXPECT_EQ(OwnedIds().size(), 3u);
}

TEST_F(InventoryManagerTest, AnAddedWeaponWhoseIdIsOwnedTakesTheNextAfterTheHighestAndTheCounterNeverDrops) {
    // Id 0 is owned so that the default-built item below collides with it. The item gets 12 + 1 =
    // 13, not 41, and the counter stays at 40 instead of dropping to 13.
    Save({Weapon(0, "Pistol_Glock"), Weapon(3, "Pistol_Glock"), Weapon(12, "Pistol_Glock")}, 3, 12, 40);
    Start();
    InventoryItem fresh;
    fresh.itemBaseID = "SMG_MP56";
    inventory->AddInventoryItem(InventoryItemType::Weapon, fresh, 1);
    EXPECT_TRUE(InventoryManager::currentWeapons.contains(13));
    EXPECT_EQ(InventoryManager::currentHighestID, 40);
    EXPECT_EQ(SaveData::GetInventoryID(), 40);
}

TEST_F(InventoryManagerTest, RemovingTheEquippedWeaponEquipsTheNextFree) {
    Save({Weapon(4, "Pistol_Glock"), Weapon(5, "SMG_Vektor"), Weapon(6, "Shotgun_Maul")}, 5, 4, 6);
    Start();
    // Weapon 4 already fills the secondary slot, so the free one that moves up to primary is 6.
    EXPECT_TRUE(inventory->RemoveInventoryItem(InventoryItemType::Weapon, InventoryManager::currentWeapons[5], 1, false));
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 6);
    EXPECT_EQ(SaveData::GetInt(SavedKeys::CurrentPrimaryWeapon.key, 0), 6);
    EXPECT_EQ(OwnedIds(), (std::vector<int>{4, 6}));
    InventoryItem stranger;
    stranger.fullItemID = 99;
    // Removing an id that is not owned is refused and must leave the list as it was; the start
    // after it shows that the earlier removal was saved.
    EXPECT_FALSE(inventory->RemoveInventoryItem(InventoryItemType::Weapon, stranger, 1, false));
    Start();
    EXPECT_EQ(OwnedIds(), (std::vector<int>{4, 6}));
}

TEST_F(InventoryManagerTest, ASwapReplacesTheWeaponInItsSlotAndKeepsTheOldOneUnlessRemoved) {
    Save({Weapon(1, "Pistol_Glock"), Weapon(2, "AssaultRifle_AR15"), Weapon(3, "SMG_Vektor")}, 1, 2, 3);
    Start();
    InventoryItem loot("Shotgun_Maul");   // takes id 4
    loot.fullItemID = 2;                  // but claims a taken id: it gets a fresh one
    // loot comes back carrying the id it was given. The save used 1 to 3 and the constructor took
    // 4, so the next is 5. Weapon 1 is gone from the list because the last argument asks for its
    // removal.
    EXPECT_TRUE(inventory->SwapWeapons(InventoryManager::currentWeapons[1], loot, true));
    EXPECT_EQ(loot.fullItemID, 5);
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 5);
    EXPECT_EQ(OwnedIds(), (std::vector<int>{2, 3, 5}));

    InventoryItem kept("Pistol_Markos");
    // False tells that no slot changed, since weapon 3 is in neither. The new weapon is added all
    // the same, which makes four.
    EXPECT_FALSE(inventory->SwapWeapons(InventoryManager::currentWeapons[3], kept, false));   // slot not equipped
    EXPECT_EQ(OwnedIds().size(), 4u);
    Start();
    EXPECT_EQ(OwnedIds().size(), 4u);
    EXPECT_EQ(InventoryManager::currentPrimaryWeapon, 5);
}

TEST_F(InventoryManagerTest, OldWeaponsGetTheirShotsToKillFromTheirDamageOrTheirTable) {
    Save({Weapon(1, "Pistol_Glock", 1, R"({"damage": 10, "commonMulti": 1})"),
          Weapon(2, "SMG_Vektor", 1, R"({"damage": 0, "commonMulti": 1})")},
         1, 2, 2);
    Start();
    InventoryItem* old = InventoryManager::GetItem(InventoryItemType::Weapon, 1);
    const WeaponDetails details = InventoryManager::GetWeaponDetails(*old);
    EXPECT_FLOAT_EQ(old->weaponData->shotsToKillStandardEnemy, 3);   // 30 / 10
    EXPECT_GT(details.currentBulletDamage, 0);
    EXPECT_EQ(details.currentItem.weaponData, old->weaponData);   // shared: the next save keeps it

    InventoryItem* none = InventoryManager::GetItem(InventoryItemType::Weapon, 2);
    const WeaponDetails fallback = InventoryManager::GetWeaponDetails(*none);
    const WeaponCSVData& row = DataManager::weaponData["SMG_Vektor"];
    // A damage of 0 cannot divide 30, so the middle of the model's range in the table stands in.
    // Dividing anyway would give infinity, which is what the isfinite check below would catch.
    EXPECT_FLOAT_EQ(none->weaponData->shotsToKillStandardEnemy,
                    (row.minShotsToKillStandardEnemy + row.maxShotsToKillStandardEnemy) / 2);
    EXPECT_TRUE(std::isfinite(fallback.currentBulletDamage));
    EXPECT_GT(fallback.currentBulletDamage, 0);

    // An id that is not owned gives no details at all.
    EXPECT_FALSE(InventoryManager::GetWeaponDetails(404));
}

TEST_F(InventoryManagerTest, DamageFollowsTheLevelTheRarityAndTheUpgradesBought) {
    Start();
    InventoryItem item("AssaultRifle_AR15");
    item.currentItemLevel = 5;
    // Worked out again at each call, so the changes made below to the item and to the upgrades
    // show in the result.
    auto damage = [&] { return InventoryManager::GetWeaponDetails(item).currentBulletDamage; };
    const double plain = damage();
    double crit = 0;
    const WeaponData& data = *item.weaponData;
    // The shots to kill are divided by the common multiplier before the curve is asked. crit only
    // receives a second result, which is not checked here.
    EXPECT_DOUBLE_EQ(plain, ProgressionManager::GetBulletDamage(5, Rarity::Common,
                                                                data.shotsToKillStandardEnemy / data.commonMulti, crit));
    item.itemRarity = Rarity::Epic;
    EXPECT_GT(damage(), plain);   // fewer shots to kill by the rarity's multiplier
    item.itemRarity = Rarity::Common;
    UpgradeManager::UpgradeAttribute(AttributeType::Damage);
    EXPECT_GT(damage(), plain);
    item.currentItemLevel = 1;
    // One damage upgrade is already bought at this point, so the check compares one upgrade with
    // two, and the level-1 figure must not move.
    const double levelOne = damage();
    UpgradeManager::UpgradeAttribute(AttributeType::Damage);
    EXPECT_DOUBLE_EQ(damage(), levelOne);   // a level-1 weapon does not grow with upgrades
}

TEST_F(InventoryManagerTest, TheRatingAddsLevelsByRarityToTheStartAndTheRarityValue) {
    Start();
    InventoryItem item;
    item.itemRarity = Rarity::Rare;
    item.currentItemLevel = 3;
    struct Case {
        int rarity, level, rating;
    };
    // -1 takes the value from the item itself, here Rare at level 3. Levels count from one and the
    // multiplier touches only the level part, so Legendary at level 1 is 100 + 100 = 200 with
    // nothing added for levels.
    const Case cases[] = {
        {-1, -1, 150},   // 10 x 2 x 1.5 + (100 + int(20.9))
        {0, 1, 100},
        {4, 1, 200},
        {1, 2, 126},     // 11.5 + 115 = 126.5: halves go to even
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(InventoryManager::CalculateWeaponRating(item, c.rarity, c.level), c.rating);
    }
    EXPECT_EQ(ProgressionManager::GetWeaponRatingOfHavlok(3), 150);
    // The way back uses the unrounded rarity value and cuts towards zero.
    EXPECT_EQ(InventoryManager::CalculateRarityIndependentLevelFromWeaponRating(150), 2);
    // With the Rare values, 1 + (166 - 100 - 20.9) / 15 is about 4.007 and is cut to 4. The same
    // sum for 150 gives 2.94 and so 2, although a Rare weapon of level 3 rates 150: the two
    // directions are not exact inverses.
    EXPECT_EQ(InventoryManager::CalculateRarityIndependentLevelFromWeaponRating(166), 4);
}

TEST_F(InventoryManagerTest, BoughtWeaponsFollowThePlayerLevelUpToTheirMargin) {
    struct Case {
        const char* what;
        bool fpp, iap, preRefactor;
        int playerLevel, levelToUse;
        bool special;
    };
    // The cap is the item's level plus a margin: 3 + 100 for the first-purchase pack and 3 + 50
    // for a bought legendary. Below the cap the weapon uses the player's level and counts as
    // special; from the cap on it stays there and is no longer special. For an old player the pack
    // goes on to 200 uncapped, and a found weapon keeps its own level 3.
    const Case cases[] = {
        {"first-purchase pack, early", true, false, false, 50, 50, true},
        {"first-purchase pack, at the margin", true, false, false, 103, 103, false},
        {"first-purchase pack, past it", true, false, false, 200, 103, false},
        {"first-purchase pack of an old player", true, false, true, 200, 200, true},
        {"bought legendary, early", false, true, false, 52, 52, true},
        {"bought legendary, at the margin", false, true, false, 53, 53, false},
        {"bought legendary, past it", false, true, false, 90, 53, false},
        {"found weapon", false, false, false, 90, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InventoryItem item;
        item.currentItemLevel = 3;
        item.isFPP = c.fpp;
        item.isLegendaryIAP = c.iap;
        ProgressionManager::IsPreRefactorPlayer(c.preRefactor);
        XPManager::CurrentPlayerLevel = c.playerLevel;
        EXPECT_EQ(item.LevelToUse(), c.levelToUse);
        EXPECT_EQ(item.IsSpecial(), c.special);
    }
    InventoryItem trial;
    // A trial is special by this flag alone, with neither purchase flag set.
    trial.isLegendaryTrial = true;
    EXPECT_TRUE(trial.IsSpecial());
}

TEST_F(InventoryManagerTest, AWeaponLeftPendingByARevealIsOwnedOnce) {
    // The pending weapon joins the two starting ones, which makes three.
    SaveData::SetString(SavedKeys::CurrentLootItem.key, Weapon(0, "Shotgun_Ruin20G"));
    Start();
    ASSERT_EQ(OwnedIds().size(), 3u);
    EXPECT_EQ(SaveData::GetString(SavedKeys::CurrentLootItem.key, "x"), "");
    // The start before took the pending entry away, so this one must not give the weapon again as
    // a fourth.
    Start();
    EXPECT_EQ(OwnedIds().size(), 3u);
}

}  // namespace
