/*
 * Checks how the count of a consumable and the three loadout slots change together, and how long
 * the shield and the fiery bullets last. Counts and slots live in PlayerPrefs, so the static calls
 * work without a manager in the scene, and the first fixture wipes that store before and after
 * each test. The second fixture builds a player, a manager and a shield effect, because the timed
 * effects act on live components as frames pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "meta/ConsumablesManager.h"
#include "run/Player.h"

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
        // The stock is written straight to the preferences under the kind's name; adding it
        // through the manager could already put the kind in a slot.
        engine::PlayerPrefs::SetInt(game::EnumName(c.kind), 1);
        Slots(c.before[0], c.before[1], c.before[2]);
        ConsumablesManager::AddConsumableAmount(c.value, c.kind, c.doNotEquip);
        // A loss has no floor: 1 - 2 leaves -1, both in the returned amount and in the saved one.
        EXPECT_EQ(ConsumablesManager::GetConsumableAmount(c.kind), 1 + c.value);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(game::EnumName(c.kind), 0), 1 + c.value);
        EXPECT_EQ(Slots(), c.after);
    }
}

TEST_F(ConsumablesManagerTest, AbsentSlotsAreEmptyAndKindsThatAreNotCountedAreRefused) {
    EXPECT_EQ(Slots(), (std::vector<C>{C::None, C::None, C::None}));
    // A refused kind leaves no trace: no key is written, and no slot is taken although all three
    // are free.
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
    // The manager goes with its scene, so a remembered pointer would now dangle; Instance has to
    // answer null again.
    engine::Scene::ResetCurrent();
    EXPECT_EQ(ConsumablesManager::Instance(), nullptr);
}

}  // namespace

namespace {

class TimedConsumablesTest : public EngineTest {
protected:
    ConsumablesManager* consumables = nullptr;
    game::Player* player = nullptr;
    engine::ParticleSystem* shield = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        player = scene().CreateGameObject("Player")->AddComponent<game::Player>();
        game::Player::instance = player;
        consumables = scene().CreateGameObject("Consumables")->AddComponent<ConsumablesManager>();
        engine::GameObject* fx = scene().CreateGameObject("Shield");
        shield = fx->AddComponent<engine::ParticleSystem>();
        // The effect loops, does not play on its own and starts inactive, so that its being active
        // and playing has to come from the consumable, and its end from the timer.
        shield->loop = true;
        shield->playOnAwake = false;
        fx->SetActive(false);
        consumables->shieldPFX = shield;
    }
    // Half a frame is added before the cast cuts the fraction, so a product just under a whole
    // number keeps its last frame: 3.1 s gives 155 frames of 0.02 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 50 + 0.5f), 0.02f); }
};

TEST_F(TimedConsumablesTest, TheShieldGuardsThePlayerForItsTimeAndTheFirstTimerEndsIt) {
    consumables->EnableShieldConsumable();
    EXPECT_TRUE(player->godMode);
    EXPECT_TRUE(shield->gameObject()->activeSelf());
    EXPECT_TRUE(shield->isPlaying());
    Seconds(4);
    consumables->EnableShieldConsumable();   // a second use starts a second timer
    // This is 7.1 s after the first use but only 3.1 s after the second: using a shield again does
    // not prolong the guard.
    Seconds(3.1f);
    EXPECT_FALSE(player->godMode);   // the first one has run out
    EXPECT_FALSE(shield->gameObject()->activeSelf());
    EXPECT_FALSE(shield->IsAlive());

    // Paused, the timer stands still.
    consumables->EnableShieldConsumable();
    // At scale 0 any timer left from the earlier uses stands still too, so none can end this
    // shield during the ten seconds.
    engine::Time::timeScale = 0;
    Seconds(10);
    EXPECT_TRUE(player->godMode);
    engine::Time::timeScale = 1;
}

TEST_F(TimedConsumablesTest, FieryBulletsLastTheirDuration) {
    consumables->fieryBulletDuration = 2;
    consumables->EnableFieryBulletsConsumable();
    EXPECT_TRUE(consumables->isFireBullets);
    // 95 frames make 1.9 s and ten more make 2.1 s, which brackets the 2 s duration without
    // depending on the exact frame it ends on.
    Seconds(1.9f);
    EXPECT_TRUE(consumables->isFireBullets);
    Seconds(0.2f);
    EXPECT_FALSE(consumables->isFireBullets);
}

}  // namespace
