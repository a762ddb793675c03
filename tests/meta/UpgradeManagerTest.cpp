/*
 * Covers the three bought attributes, Damage, Cash and Crit: loading their counters from SaveData,
 * pricing the next level, and recording a purchase. Each counter drives only its own price, and a
 * purchase changes the counter, the average price, the analytics queue and the save together.
 * Tests call Start after preparing the save, because Init is what reads it.
 */
#include <cmath>
#include <string>

#include "EconomyFixture.h"
#include "foundation/SaveData.h"
#include "meta/CurrencyManager.h"
#include "meta/UpgradeManager.h"
#include "services/UAManager.h"

using namespace game;

namespace {

class UpgradeManagerTest : public EconomyTest {
protected:
    UpgradeManager* Start() {
        // Clears the static instance, so that the manager created below takes its place.
        UpgradeManager::instance.reset();
        auto* m = scene().CreateGameObject("Upgrades")->AddComponent<UpgradeManager>();
        m->Init();
        return m;
    }
    // Returns the latest event of that name, or null if there is none. The pointer leads into the
    // queue, so use it before more events are queued.
    static const UAManager::AnalyticsEvent* Last(const std::string& name) {
        const UAManager::AnalyticsEvent* found = nullptr;
        for (const auto& e : UAManager::queuedEvents)
            if (e.name == name) found = &e;
        return found;
    }
};

TEST_F(UpgradeManagerTest, TheLegacyCashCounterMovesOverAndTheRecordIsSavedBack) {
    // The four old levels move to the Cash counter and the old field drops to 0, so loading the
    // record again cannot count them twice. Init writes the result back without waiting for a
    // purchase.
    SaveData::SetPlayerUpgrades(R"({"damageCounter":2,"cashCounter":0,"criticalCounter":1,"upgradeTwoCounter":4})");
    Start();
    EXPECT_EQ(UpgradeManager::DamageCounter(), 2);
    EXPECT_EQ(UpgradeManager::CashCounter(), 4);
    EXPECT_EQ(UpgradeManager::CriticalCounter(), 1);
    EXPECT_EQ(SaveData::GetPlayerUpgrades(),
              R"({"damageCounter":2,"cashCounter":4,"criticalCounter":1,"upgradeTwoCounter":0})");
}

TEST_F(UpgradeManagerTest, PricesFollowTheCashCurveAndAPurchaseIsRecordedAndReported) {
    StandAt(3);
    Start();
    const double c = 100;   // the fixture's base price
    for (AttributeType a : UpgradeManager::allAtributes) EXPECT_NEAR(UpgradeManager::GetUpgradeCost(a), 1.05 * c, 1e-3);
    EXPECT_NEAR(UpgradeManager::CurrentAverageUpgradeCost, 1.05 * c, 1e-3);

    UpgradeManager::UpgradeAttribute(AttributeType::Damage);
    UpgradeManager::UpgradeAttribute(AttributeType::Damage);
    // The next price is 100 x 1.05^(bought + 1): 105 with nothing bought, 115.76 after two. The
    // average becomes (115.76 + 105 + 105) / 3 = 108.59.
    EXPECT_NEAR(UpgradeManager::GetUpgradeCost(AttributeType::Damage), std::pow(1.05, 3) * c, 1e-3);
    EXPECT_NEAR(UpgradeManager::GetUpgradeCost(AttributeType::Cash), 1.05 * c, 1e-3);
    EXPECT_NEAR(UpgradeManager::CurrentAverageUpgradeCost, (std::pow(1.05, 3) + 2 * 1.05) * c / 3, 1e-3);
    const UAManager::AnalyticsEvent* bought = Last("AttributeUpgraded");
    ASSERT_TRUE(bought);
    EXPECT_EQ(std::get<std::string>(bought->params.at(0)), "Damage");
    const UAManager::AnalyticsEvent* level = Last("af_level");
    ASSERT_TRUE(level);
    EXPECT_EQ(std::get<std::string>(level->params.at(0)), "3");
    // Saved: the next session has them.
    UpgradeManager::Reset();
    Start();
    EXPECT_EQ(UpgradeManager::DamageCounter(), 2);
}

TEST_F(UpgradeManagerTest, AffordabilityLooksAtTheCheapestNextPrice) {
    Start();
    // One Crit level raises its next price to 110.25 while the other two stay at 105. So 104 buys
    // nothing, and 105.01 buys Damage but not Crit.
    UpgradeManager::UpgradeAttribute(AttributeType::Crit);
    CurrencyManager::CurrentStandardCurrency = 104;
    EXPECT_FALSE(UpgradeManager::IsAnyUpgradeAffordable());
    CurrencyManager::CurrentStandardCurrency = 105.01;
    EXPECT_TRUE(UpgradeManager::IsAnyUpgradeAffordable());
    EXPECT_TRUE(UpgradeManager::IsUpgradeAffordable(AttributeType::Damage));
    EXPECT_FALSE(UpgradeManager::IsUpgradeAffordable(AttributeType::Crit));
}

}  // namespace
