/*
 * Runs pickups and coins through real collisions and frames, and checks what they pay into the
 * currency, the vault and the round's count. The fixture builds by hand the few managers a pickup
 * talks to, without the game's start-up, and publishes them through their static instance
 * pointers. A test then makes a pickup, lets a tagged body touch it and reads the results from
 * those managers. Stored preferences are wiped before and after, because consumable amounts would
 * otherwise carry over.
 */
#include <string>

#include "CombatFixture.h"
#include "engine/HapticsDevice.h"
#include "engine/Material.h"
#include "engine/PlayerPrefs.h"
#include "engine/Renderer.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "foundation/Haptics.h"
#include "meta/CurrencyManager.h"
#include "meta/ProgressionManager.h"
#include "meta/Vault.h"
#include "run/CoinLogic.h"
#include "run/Player.h"
#include "run/Powerup.h"
#include "screens/UI_CurrencyFlyoutManager.h"
#include "screens/UI_HUD.h"

using namespace engine;
using namespace game;
using Consumable = ConsumablesManager::Consumable;

namespace {

class PickupsTest : public testing_support::CombatTest {
protected:
    Vault* vault = nullptr;
    UI_CurrencyFlyoutManager* flyouts = nullptr;
    UI_HUD* hud = nullptr;
    GameManager* game = nullptr;
    Player* player = nullptr;

    void SetUp() override {
        CombatTest::SetUp();
        PlayerPrefs::DeleteAll();
        GameObject* managers = scene().CreateGameObject("More");
        vault = Add<Vault>(managers, "Vault");
        vault->Init();
        flyouts = Add<UI_CurrencyFlyoutManager>(managers, "Flyouts");
        flyouts->Init();
        hud = Add<UI_HUD>(managers, "HUD");
        UI_HUD::instance = hud;
        game = Add<GameManager>(managers, "GameManager");
        GameManager::instance = game;
        player = scene().CreateGameObject("Player")->AddComponent<Player>();
        Player::instance = player;
        ProgressionManager::CurrentStandardEnemyHealth = 40;
        // A kit's cash pickup is worth five of these drops, so 5 x 12 gives the 60 expected
        // further down.
        ProgressionManager::CurrentAverageEnemyCashDrop = 12;
    }
    void TearDown() override {
        // The flag is static, so a test that turns haptics off would silence them for the tests
        // after it.
        GameManager::hapticsOff = false;
        PlayerPrefs::DeleteAll();
        CombatTest::TearDown();
    }

    Powerup* MakePickup(Consumable kind, double overrideCash = -1) {
        // All kinds but cash share the grenade template; the kind is then set on the component.
        GameObject* go = Instantiate(Template::Load(kind == Consumable::BonusCashPickup ? "Props/CashPickup"
                                                                                        : "Props/Powerup_Grenade"));
        go->transform()->SetPosition({0, 0, 10});
        auto* p = go->GetComponent<Powerup>();
        // The kind and the cash amount go in before InitProp, so that it works with the final
        // values. An override of -1 means that none is given.
        p->consumableType = kind;
        p->overrideCashAmount = overrideCash;
        p->InitProp();
        // Listed by hand because no spawner made the object. This is what lets a test check that a
        // taken pickup leaves the list.
        powerups->activeSpecialItems.emplace_back(go);
        return p;
    }
    // A runner's body walking into the pickup, with the tag it carries.
    void RunInto(Powerup* p, const std::string& tag) {
        GameObject* body = scene().CreateGameObject("Body");
        body->tag = tag;
        body->transform()->SetPosition(p->transform()->position());
        body->AddComponent<SphereCollider>()->radius = 0.5f;
        body->AddComponent<Rigidbody>()->isKinematic = true;
        Frames(3);
        // Each pickup is made at the same spot, so a body left active there would touch the next
        // one at once.
        body->SetActive(false);
    }
};

TEST_F(PickupsTest, ABonusCashPickupSendsItsCoinsWorthTheBossesSumOrFiveAverageDrops) {
    struct Case {
        const char* name;
        double overrideCash, total;
    };
    const Case cases[] = {{"thrown out by a boss", 300, 300}, {"on a kit", -1, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Ref shows whether the pickup was destroyed, which a raw pointer could not tell after
        // the frames in RunInto.
        Ref<Powerup> p = MakePickup(Consumable::BonusCashPickup, c.overrideCash);
        const double cash = CurrencyManager::CurrentStandardCurrency;
        RunInto(p.get(), "Player");
        EXPECT_FALSE(p);
        EXPECT_EQ(flyouts->LastCoinCount(), 10);
        EXPECT_DOUBLE_EQ(flyouts->LastTotal(), c.total);
        // Compared as a difference because the second case starts with the 300 that the first one
        // paid.
        EXPECT_DOUBLE_EQ(CurrencyManager::CurrentStandardCurrency - cash, c.total);
        EXPECT_EQ(AudioCues::PlayCount("UI_Purchase"), 1);
        // The play count adds up over the cases, and each of them expects exactly 1.
        AudioCues::Reset();
    }
    EXPECT_EQ(game->PowerupsThisRound(), 2);
    EXPECT_TRUE(powerups->activeSpecialItems.empty());
}

TEST_F(PickupsTest, AConsumablePickupGoesToTheVaultOrStaysWhenTheVaultIsFull) {
    Ref<Powerup> p = MakePickup(Consumable::Grenade);
    RunInto(p.get(), "Vehicle");   // the vehicle takes pickups as the runner does
    EXPECT_FALSE(p);
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(Consumable::Grenade), 1);
    EXPECT_EQ(hud->TextPopupsShown(), 1);
    EXPECT_EQ(game->PowerupsThisRound(), 1);
    EXPECT_EQ(HapticsDevice::Played().Size(), 1u);

    // The vault is filled with shields, not grenades: the capacity counts all kinds together, so a
    // grenade is refused although only one is held.
    ConsumablesManager::SetConsumableAmount(vault->ConsumableCapacity(), Consumable::Shield);
    Ref<Powerup> full = MakePickup(Consumable::Grenade);
    RunInto(full.get(), "Player");
    ASSERT_TRUE(full);   // not taken: no popup claims it, nothing counts it
    EXPECT_FALSE(full->propDestroyed);
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(Consumable::Grenade), 1);
    EXPECT_EQ(hud->TextPopupsShown(), 1);
    EXPECT_EQ(game->PowerupsThisRound(), 1);
}

TEST_F(PickupsTest, APickupPaysOnceAndPlaysNoHapticWhenHapticsAreOff) {
    GameManager::hapticsOff = true;
    Powerup* p = MakePickup(Consumable::FreezeGrenade);
    // Called directly and without a frame in between, so the pickup is still there for the second
    // call. That call must find it already taken and change nothing.
    p->TriggerPowerup();
    p->TriggerPowerup();   // touched again in the same frame
    EXPECT_EQ(ConsumablesManager::GetConsumableAmount(Consumable::FreezeGrenade), 1);
    EXPECT_EQ(game->PowerupsThisRound(), 1);
    EXPECT_EQ(HapticsDevice::Played().Size(), 0u);
    EXPECT_EQ(AudioCues::PlayCount("Powerup_Explo"), 1);
}

TEST_F(PickupsTest, ACoinFliesToItsPointWithinItsSpeedThenHomesOnThePlayer) {
    GameObject* go = scene().CreateGameObject("Coin");
    auto* coin = go->AddComponent<CoinLogic>();
    // The curve is flat at 0, so it bends the path nowhere and the distance depends on the speed
    // alone.
    coin->curve = AnimationCurve::Linear(0, 0, 1, 0);
    coin->SetTargetPos({0, 0, 1});
    Frames(6);   // 0.1 s at 5 units a second
    EXPECT_NEAR(go->transform()->position().z, 0.5f, 1e-3f);
    EXPECT_FALSE(coin->isTracking);
    // At 5 units a second the 1 unit takes 0.2 seconds or 12 frames. With 18 frames gone the coin
    // has arrived and must have switched to tracking.
    Frames(12);
    EXPECT_TRUE(coin->isTracking);
    const Vector3 at = go->transform()->position();
    Frames(6);
    // An upper bound and not an exact distance: 6 frames at no more than 8 units a second allow
    // 0.8 units.
    EXPECT_LE(Vector3::Distance(at, go->transform()->position()), 8 * 0.1f + 1e-3f);
}

}  // namespace
