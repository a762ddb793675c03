#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"
#include "meta/Attributes.h"

namespace game {

// The attributes the player buys levels of with cash.
enum class AttributeType : int { Damage = 0, Cash = 1, Crit = 2 };

// One upgrade step's tuning record; nothing in this game uses it.
class UpgradeInfo {
public:
    float upgradeIncrementPercentage = 0;
    float maxUpgradePercentage = 0;
    int linearUpgradeAmount = 10;
    float UpgradeIncrementPercentage() const { return upgradeIncrementPercentage * 0.01f; }
};

// The bought attribute levels, saved as one JSON record: their prices on the cash curve, whether they are
// affordable, the average next price, and the record of a purchase (the upgrades screen takes the cash).
class UpgradeManager final : public engine::Component {
public:
    static inline engine::Ref<UpgradeManager> instance;
    static inline Attributes attributes;
    static inline double CurrentAverageUpgradeCost = 0;
    static inline const std::array<AttributeType, 3> allAtributes{AttributeType::Damage, AttributeType::Cash,
                                                                  AttributeType::Crit};

    static int DamageCounter() { return attributes.damageCounter; }
    static int CashCounter() { return attributes.cashCounter; }
    static int CriticalCounter() { return attributes.criticalCounter; }

    void Init();
    static void LoadAndDeserialze();
    static void SerializeAndSave();
    // Throws std::invalid_argument("Attribute not found!") for a value outside the three.
    static int GetLevel(AttributeType type);
    static double GetUpgradeCost(AttributeType type);
    static bool IsUpgradeAffordable(AttributeType type);
    // Damage, Cash, then Crit.
    static bool IsAnyUpgradeAffordable();
    // Records one bought level, saves it and reports it; the cash is the caller's to take.
    static void UpgradeAttribute(AttributeType type);
    static void SetUpgrades(int damage, int cash, int crit);
    static void RecalculateAverageUpgradeCost();
    // All four counters to 0, not saved.
    static void Reset();

    // Nothing reads or writes these.
    float DamageMultiplier = 0;
    float UpgradeTwoMultiplier = 0;
    float DroneUpgradeMultiplier = 0;
    float CriticalMultiplier = 0;

    std::string TypeName() const override { return "UpgradeManager"; }

private:
    // False for text that is not an attribute record.
    static bool ParseAttributes(const std::string& text, Attributes& out);
};

}  // namespace game

template <>
struct game::EnumInfo<game::AttributeType> {
    using A = game::AttributeType;
    static constexpr std::string_view fullName = "AttributeType";
    static constexpr std::array<EnumEntry<A>, 3> entries{{
        {"Damage", A::Damage},
        {"Cash", A::Cash},
        {"Crit", A::Crit},
    }};
};
