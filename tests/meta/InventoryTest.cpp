/*
 * Checks how an Inventory is saved and read back. The first test feeds ToJson straight into
 * FromJson; the second loads hand-written text, where a bad field costs only that field but a bad
 * root costs the whole load.
 */
#include <gtest/gtest.h>

#include "meta/Inventory.h"

using namespace game;

TEST(InventoryTest, TheSavedFormRoundTripsWithoutTheTrialFlag) {
    Inventory inv;
    InventoryItem item;
    // The ID and level differ from the defaults seen in the second test (0 and 1), so a value lost
    // in saving cannot pass unnoticed.
    item.fullItemID = 7;
    item.itemBaseID = "SMG_Vektor";
    item.itemRarity = Rarity::Epic;
    item.currentItemLevel = 4;
    item.isLegendaryIAP = true;
    item.isLegendaryTrial = true;
    item.weaponData = std::make_shared<WeaponData>();
    item.weaponData->firerate = 0.125f;
    item.weaponData->type = Weapon::Type::SMG;
    inv.AddItem(InventoryItemType::Weapon, item);
    inv.AddItem(InventoryItemType::Count, item);   // no list: logged, nothing added

    auto back = Inventory::FromJson(inv.ToJson());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->weapons.size(), 1u);
    EXPECT_TRUE(back->pickups.empty());
    const InventoryItem& w = back->weapons[0];
    EXPECT_EQ(w.fullItemID, 7);
    EXPECT_EQ(w.itemRarity, Rarity::Epic);
    EXPECT_EQ(w.currentItemLevel, 4);
    EXPECT_TRUE(w.isLegendaryIAP);
    EXPECT_FALSE(w.isLegendaryTrial);
    ASSERT_TRUE(w.weaponData);
    EXPECT_FLOAT_EQ(w.weaponData->firerate, 0.125f);
    EXPECT_EQ(w.weaponData->type, Weapon::Type::SMG);
}

TEST(InventoryTest, MissingOrMalformedFieldsKeepTheirDefaultsAndNonJsonIsRefused) {
    // The ID is text and pickups is a number. Each has the wrong type, so the ID stays 0 and the
    // list stays empty, while the damage of 10 beside them is still read.
    auto inv = Inventory::FromJson(
        R"({"weapons":[{"fullItemID":"x","itemBaseID":"Pistol_Glock","weaponData":{"damage":10}}],"pickups":5})");
    ASSERT_TRUE(inv);
    ASSERT_EQ(inv->weapons.size(), 1u);
    EXPECT_EQ(inv->weapons[0].fullItemID, 0);
    EXPECT_EQ(inv->weapons[0].currentItemLevel, 1);
    EXPECT_EQ(inv->weapons[0].weaponData->damage, 10);
    EXPECT_EQ(inv->weapons[0].weaponData->shotsToKillStandardEnemy, 0);   // an older save
    EXPECT_TRUE(inv->pickups.empty());
    EXPECT_FALSE(Inventory::FromJson("not json"));
    // This parses as JSON, but its root is an array rather than an object.
    EXPECT_FALSE(Inventory::FromJson("[1,2]"));
}
