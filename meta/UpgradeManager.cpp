/*
 * Keeps the bought levels of damage, cash and crit in one shared record, prices the next level of
 * each, and saves the record as JSON text. Init loads the record before it works out the average
 * price, since the prices depend on the levels. A purchase goes through UpgradeAttribute, which
 * raises a counter, refreshes the average, saves and reports. The state is static, so the price
 * and affordability queries work without an instance but give meaningful answers only after
 * loading.
 */
#include "meta/UpgradeManager.h"

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/SaveData.h"
#include "meta/CurrencyManager.h"
#include "meta/ProgressionManager.h"
#include "run/ChapterManager.h"
#include "services/UAManager.h"

namespace game {

HAVLOK_COMPONENT(UpgradeManager)

namespace {
// A counter of the record: a whole number in the int range; absent members keep their defaults.
bool ReadCounter(const nlohmann::json& doc, const char* name, int& out) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    // Accepts 3 but refuses 3.0 and "3": the JSON value itself must be an integer.
    if (!it->is_number_integer()) return false;
    // Read as 64 bits first so that the range can be tested before narrowing: 3000000000 is
    // refused here instead of turning into some other int.
    long long v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

void UpgradeManager::Init() {
    if (!instance) instance = this;
    LoadAndDeserialze();
    RecalculateAverageUpgradeCost();
}

bool UpgradeManager::ParseAttributes(const std::string& text, Attributes& out) {
    // The false argument turns off exceptions: malformed text gives a discarded value, which the
    // next line tests for.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    Attributes a;
    // The counters go into a local record first, so one bad counter makes the whole text fail and
    // leaves out untouched.
    if (!ReadCounter(doc, "damageCounter", a.damageCounter) || !ReadCounter(doc, "cashCounter", a.cashCounter) ||
        !ReadCounter(doc, "criticalCounter", a.criticalCounter) ||
        !ReadCounter(doc, "upgradeTwoCounter", a.upgradeTwoCounter))
        return false;
    out = a;
    return true;
}

void UpgradeManager::LoadAndDeserialze() {
    const std::string text = SaveData::GetPlayerUpgrades();
    Attributes loaded;
    if (!text.empty() && !ParseAttributes(text, loaded)) {
        // The saved text is left as it is until the next purchase writes a record.
        engine::Debug::LogError("[UpgradeManager] Unreadable attribute upgrades '" + text + "'; starting from 0");
        attributes = Attributes{};
        return;
    }
    // A positive upgradeTwoCounter takes the place of the cash level and is then cleared: cash 2
    // with upgradeTwo 5 becomes cash 5 with upgradeTwo 0. The save below stores the result, so the
    // next load does not repeat the move over later cash purchases.
    if (loaded.upgradeTwoCounter > 0) {
        loaded.cashCounter = loaded.upgradeTwoCounter;
        loaded.upgradeTwoCounter = 0;
    }
    attributes = loaded;
    SerializeAndSave();
}

void UpgradeManager::SerializeAndSave() {
    // Member order as the record declares it.
    nlohmann::ordered_json doc;
    doc["damageCounter"] = attributes.damageCounter;
    doc["cashCounter"] = attributes.cashCounter;
    doc["criticalCounter"] = attributes.criticalCounter;
    doc["upgradeTwoCounter"] = attributes.upgradeTwoCounter;
    SaveData::SetPlayerUpgrades(doc.dump());
}

int UpgradeManager::GetLevel(AttributeType type) {
    switch (type) {
        case AttributeType::Damage: return attributes.damageCounter;
        case AttributeType::Cash: return attributes.cashCounter;
        case AttributeType::Crit: return attributes.criticalCounter;
    }
    throw std::invalid_argument("Attribute not found!");
}

double UpgradeManager::GetUpgradeCost(AttributeType type) {
    // Prices the level about to be bought, not the one owned: at level 4 the cost of level 5 is
    // asked for.
    return ProgressionManager::GetUpgradeCashCost(GetLevel(type) + 1);
}

bool UpgradeManager::IsUpgradeAffordable(AttributeType type) { return CurrencyManager::CanAfford(GetUpgradeCost(type)); }

bool UpgradeManager::IsAnyUpgradeAffordable() {
    for (AttributeType type : allAtributes)
        if (IsUpgradeAffordable(type)) return true;
    return false;
}

void UpgradeManager::UpgradeAttribute(AttributeType type) {
    switch (type) {
        case AttributeType::Crit: ++attributes.criticalCounter; break;
        case AttributeType::Cash: ++attributes.cashCounter; break;
        case AttributeType::Damage: ++attributes.damageCounter; break;
    }
    // Must follow the increment, because the price of the raised attribute has just moved on by
    // one level.
    RecalculateAverageUpgradeCost();
    UAManager::SendAnalyticsEvent("AttributeUpgraded", "Type", UAManager::Value(EnumName(type)));
    SerializeAndSave();
    const int level = ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
    UAManager::SendAnalyticsEvent("af_level", "af_level", UAManager::Value(std::to_string(level)));
}

void UpgradeManager::SetUpgrades(int damage, int cash, int crit) {
    // Starts from a fresh record so that no old upgradeTwoCounter is saved along; a positive one
    // would replace the cash level on the next load.
    attributes = Attributes{};
    attributes.damageCounter = damage;
    attributes.cashCounter = cash;
    attributes.criticalCounter = crit;
    SerializeAndSave();
}

void UpgradeManager::RecalculateAverageUpgradeCost() {
    double sum = 0;
    for (AttributeType type : allAtributes) sum += GetUpgradeCost(type);
    // The divisor is the number of entries in allAtributes and has to change with it. Next prices
    // of 10, 20 and 60 give an average of 30.
    CurrentAverageUpgradeCost = sum / 3;
}

void UpgradeManager::Reset() {
    attributes.damageCounter = 0;
    attributes.cashCounter = 0;
    attributes.criticalCounter = 0;
    attributes.upgradeTwoCounter = 0;
}

}  // namespace game
