#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "meta/ConsumablesManager.h"

using game::ConsumablesManager;
using C = ConsumablesManager::Consumable;

namespace {

class ConsumablesManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }
    static void Slots(C a, C b, C c) {
        ConsumablesManager::SetLoadoutSlot(0, a);
        ConsumablesManager::SetLoadoutSlot(1, b);
        ConsumablesManager::SetLoadoutSlot(2, c);
    }
    static std::vector<C> Slots() {
        return {ConsumablesManager::GetLoadoutSlot(0), ConsumablesManager::GetLoadoutSlot(1),
                ConsumablesManager::GetLoadoutSlot(2)};
    }
};

TEST_F(ConsumablesManagerTest, AGainTakesTheFirstEmptySlotUnlessItIsSlottedOrMayNotBeEquipped) {
    struct Case {
        const char* what;
        std::vector<C> before;
        int value;
        C kind;
        bool doNotEquip;
        std::vector<C> after;
    };
    const std::vector<Case> cases = {
        {"first empty slot", {C::Grenade, C::None, C::Mercenary}, 1, C::Shield, false, {C::Grenade, C::Shield, C::Mercenary}},
        {"already slotted", {C::None, C::None, C::Shield}, 2, C::Shield, false, {C::None, C::None, C::Shield}},
        {"not to be equipped", {C::None, C::None, C::None}, 1, C::FreezeGrenade, true, {C::None, C::None, C::None}},
        {"a loss", {C::None, C::None, C::None}, -2, C::Grenade, false, {C::None, C::None, C::None}},
        {"no free slot", {C::Grenade, C::Mercenary, C::Shield}, 1, C::FieryBullets, false, {C::Grenade, C::Mercenary, C::Shield}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt(game::EnumName(c.kind), 1);
        Slots(c.before[0], c.before[1], c.before[2]);
        ConsumablesManager::AddConsumableAmount(c.value, c.kind, c.doNotEquip);
        EXPECT_EQ(ConsumablesManager::GetConsumableAmount(c.kind), 1 + c.value);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::EnumName(c.kind), 0), 1 + c.value);
        EXPECT_EQ(Slots(), c.after);
    }
}

TEST_F(ConsumablesManagerTest, AbsentSlotsAreEmptyAndKindsThatAreNotCountedAreRefused) {
    EXPECT_EQ(Slots(), (std::vector<C>{C::None, C::None, C::None}));
    ConsumablesManager::AddConsumableAmount(5, C::BonusCashPickup, false);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("BonusCashPickup"));
    EXPECT_EQ(Slots(), (std::vector<C>{C::None, C::None, C::None}));
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(C::None), 0);
}

TEST_F(ConsumablesManagerTest, InstanceFindsTheSceneManagerAndForgetsItOnceItIsGone) {
    EXPECT_EQ(ConsumablesManager::Instance(), nullptr);
    auto* manager = scene().CreateGameObject("Consumables")->AddComponent<ConsumablesManager>();
    EXPECT_EQ(ConsumablesManager::Instance(), manager);
    EXPECT_FLOAT_EQ(manager->grenadeBossHealthDamage, 1.0f / 6.0f);
    engine::Scene::ResetCurrent();
    EXPECT_EQ(ConsumablesManager::Instance(), nullptr);
}

}  // namespace
