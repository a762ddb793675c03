#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"

namespace game {

// Copies the tuning values of the remote settings service into typed caches and tells the game when they
// change. Readers always pass a default, so the game runs the same when the service has nothing. The first
// copy survives scene loads; later copies remove themselves.
class RemoteSettingsHandler final : public engine::Component {
public:
    // The name of each key is its remote key text.
    enum class Keys_Ints : int {
        EnemyHealth = 0,
        InterstitialCooldown = 1,
        MaxOfflineHours = 2,
        Timeuntilratemelater = 3,
        FPPLevel = 4,
        DailyQuestsTimerShort = 5,
        DailyQuestsTimerMedium = 6,
        DailyQuestsTimerLong = 7,
        Hardcurrencypack1 = 8,
        Hardcurrencypack2 = 9,
        Hardcurrencypack3 = 10,
        Hardcurrencypack4 = 11,
        Hardcurrencypack5 = 12,
        Hardcurrencypack6 = 13,
        Scrapcurrencypack1 = 14,
        Scrapcurrencypack2 = 15,
        Scrapcurrencypack3 = 16,
        Scrapcurrencypack4 = 17,
        Scrapcurrencypack5 = 18,
        Softcurrencypack1 = 19,
        Softcurrencypack2 = 20,
        Softcurrencypack3 = 21,
        Softcurrencypack4 = 22,
        Softcurrencypack5 = 23,
        vorlith_grenadepack_1 = 24,
        vorlith_grenadepack_2 = 25,
        vorlith_grenadepack_3 = 26,
        vorlith_grenadepack_4 = 27,
        RateMe = 28,
        InterstitialRounds = 29,
        RewardedAdCooldown = 30,
    };
    enum class Keys_Floats : int {
        PlayerMovementSpeed = 0,
        EnemyBaseSpeedMin = 1,
        EnemyBaseSpeedMax = 2,
        PowerupMinimumTime = 3,
        PowerupMaximumTime = 4,
        CrateMinimumTime = 5,
        CrateMaximumTime = 6,
        XPGainMultiplier = 7,
        BloodMoonFrequency = 8,
        BloodMoonHealthMultiplierMax = 9,
        BloodMoonHealthMultiplierMin = 10,
        CashDropMultiplier = 11,
        ScrapDropMultiplier = 12,
        MininmumOfflineTime = 13,
        FPPDuration = 14,
        EmbelmDropRates = 15,
        PlayerTraitUpgradeCostCurve = 16,
        DamageUpgradeIncrement = 17,
        Upgrade2UpgradeIncrement = 18,
        CritUpgradeIncrement = 19,
        ChanceOfLoot = 20,
        PercentageChanceStandardLoot = 21,
        PercentageChanceTankLoot = 22,
        PercentageChanceExplodingLoot = 23,
        PercentageChanceCritterLoot = 24,
        PercentageChanceEliteLoot = 25,
    };
    enum class Keys_Bools : int {
        InterstitialEnabled = 0,
    };
    enum class Keys_Strings : int {};

    static inline std::map<Keys_Ints, int> intRemoteData;
    static inline std::map<Keys_Floats, float> floatRemoteData;
    static inline std::map<Keys_Strings, std::string> stringRemoteData;
    static inline std::map<Keys_Bools, bool> boolRemoteData;
    static inline bool IsSynced = false;
    static inline engine::Callback<> UpdateRemoteVariables;
    static inline bool instanceCreated = false;

    void Init();
    static void HandleRemoteUpdate();
    static void PopulateDictionaries();
    static void RecheckRemoteVars();

    static int GetInt(Keys_Ints key, int defaultValue);
    static float GetFloat(Keys_Floats key, float defaultValue);
    static std::string GetString(Keys_Strings key, const std::string& defaultValue);
    static bool GetBool(Keys_Bools key, bool defaultValue);

    // The one checked read of a remote number, for every manager that bounds one. An absent key gives
    // `current` (as GetFloat does); NaN and both infinities are refused and keep `current`; a finite value outside
    // [lo, hi] is clamped. Each refusal or clamp logs one warning of one shape, named by `owner`:
    //   "[owner] Remote Key <value> is not a finite number; keeping <current>"
    //   "[owner] Remote Key <value> is out of range <lo> to <hi>; using <clamped>"
    // A manager that adds a bounded remote number reads it through these in its remote-update handler.
    static float GetFloatInRange(Keys_Floats key, float current, float lo, float hi, std::string_view owner);
    static int GetIntInRange(Keys_Ints key, int current, int lo, int hi, std::string_view owner);
    // Whether the service sent a value for the key (a pair of bounds is ordered only when both came).
    static bool HasFloat(Keys_Floats key) { return floatRemoteData.count(key) > 0; }

    // The settings restart: the subscribers go, the caches stay.
    static void DeInit();

    std::string TypeName() const override { return "RemoteSettingsHandler"; }

private:
    // The copy that ran Init first; a dead one (a torn-down scene) lets a new copy take over.
    static inline engine::Ref<RemoteSettingsHandler> firstInstance;
    // The service's updates reach this copy while it lives; a copy that takes over never doubles them.
    engine::Connection serviceConnection;
};

}  // namespace game

template <>
struct game::EnumInfo<game::RemoteSettingsHandler::Keys_Ints> {
    using K = game::RemoteSettingsHandler::Keys_Ints;
    static constexpr std::string_view fullName = "RemoteSettingsHandler+Keys_Ints";
    static constexpr std::array<EnumEntry<K>, 31> entries{{
        {"EnemyHealth", K::EnemyHealth},
        {"InterstitialCooldown", K::InterstitialCooldown},
        {"MaxOfflineHours", K::MaxOfflineHours},
        {"Timeuntilratemelater", K::Timeuntilratemelater},
        {"FPPLevel", K::FPPLevel},
        {"DailyQuestsTimerShort", K::DailyQuestsTimerShort},
        {"DailyQuestsTimerMedium", K::DailyQuestsTimerMedium},
        {"DailyQuestsTimerLong", K::DailyQuestsTimerLong},
        {"Hardcurrencypack1", K::Hardcurrencypack1},
        {"Hardcurrencypack2", K::Hardcurrencypack2},
        {"Hardcurrencypack3", K::Hardcurrencypack3},
        {"Hardcurrencypack4", K::Hardcurrencypack4},
        {"Hardcurrencypack5", K::Hardcurrencypack5},
        {"Hardcurrencypack6", K::Hardcurrencypack6},
        {"Scrapcurrencypack1", K::Scrapcurrencypack1},
        {"Scrapcurrencypack2", K::Scrapcurrencypack2},
        {"Scrapcurrencypack3", K::Scrapcurrencypack3},
        {"Scrapcurrencypack4", K::Scrapcurrencypack4},
        {"Scrapcurrencypack5", K::Scrapcurrencypack5},
        {"Softcurrencypack1", K::Softcurrencypack1},
        {"Softcurrencypack2", K::Softcurrencypack2},
        {"Softcurrencypack3", K::Softcurrencypack3},
        {"Softcurrencypack4", K::Softcurrencypack4},
        {"Softcurrencypack5", K::Softcurrencypack5},
        {"vorlith_grenadepack_1", K::vorlith_grenadepack_1},
        {"vorlith_grenadepack_2", K::vorlith_grenadepack_2},
        {"vorlith_grenadepack_3", K::vorlith_grenadepack_3},
        {"vorlith_grenadepack_4", K::vorlith_grenadepack_4},
        {"RateMe", K::RateMe},
        {"InterstitialRounds", K::InterstitialRounds},
        {"RewardedAdCooldown", K::RewardedAdCooldown},
    }};
};

template <>
struct game::EnumInfo<game::RemoteSettingsHandler::Keys_Floats> {
    using K = game::RemoteSettingsHandler::Keys_Floats;
    static constexpr std::string_view fullName = "RemoteSettingsHandler+Keys_Floats";
    static constexpr std::array<EnumEntry<K>, 26> entries{{
        {"PlayerMovementSpeed", K::PlayerMovementSpeed},
        {"EnemyBaseSpeedMin", K::EnemyBaseSpeedMin},
        {"EnemyBaseSpeedMax", K::EnemyBaseSpeedMax},
        {"PowerupMinimumTime", K::PowerupMinimumTime},
        {"PowerupMaximumTime", K::PowerupMaximumTime},
        {"CrateMinimumTime", K::CrateMinimumTime},
        {"CrateMaximumTime", K::CrateMaximumTime},
        {"XPGainMultiplier", K::XPGainMultiplier},
        {"BloodMoonFrequency", K::BloodMoonFrequency},
        {"BloodMoonHealthMultiplierMax", K::BloodMoonHealthMultiplierMax},
        {"BloodMoonHealthMultiplierMin", K::BloodMoonHealthMultiplierMin},
        {"CashDropMultiplier", K::CashDropMultiplier},
        {"ScrapDropMultiplier", K::ScrapDropMultiplier},
        {"MininmumOfflineTime", K::MininmumOfflineTime},
        {"FPPDuration", K::FPPDuration},
        {"EmbelmDropRates", K::EmbelmDropRates},
        {"PlayerTraitUpgradeCostCurve", K::PlayerTraitUpgradeCostCurve},
        {"DamageUpgradeIncrement", K::DamageUpgradeIncrement},
        {"Upgrade2UpgradeIncrement", K::Upgrade2UpgradeIncrement},
        {"CritUpgradeIncrement", K::CritUpgradeIncrement},
        {"ChanceOfLoot", K::ChanceOfLoot},
        {"PercentageChanceStandardLoot", K::PercentageChanceStandardLoot},
        {"PercentageChanceTankLoot", K::PercentageChanceTankLoot},
        {"PercentageChanceExplodingLoot", K::PercentageChanceExplodingLoot},
        {"PercentageChanceCritterLoot", K::PercentageChanceCritterLoot},
        {"PercentageChanceEliteLoot", K::PercentageChanceEliteLoot},
    }};
};

template <>
struct game::EnumInfo<game::RemoteSettingsHandler::Keys_Bools> {
    using K = game::RemoteSettingsHandler::Keys_Bools;
    static constexpr std::string_view fullName = "RemoteSettingsHandler+Keys_Bools";
    static constexpr std::array<EnumEntry<K>, 1> entries{{
        {"InterstitialEnabled", K::InterstitialEnabled},
    }};
};

template <>
struct game::EnumInfo<game::RemoteSettingsHandler::Keys_Strings> {
    using K = game::RemoteSettingsHandler::Keys_Strings;
    static constexpr std::string_view fullName = "RemoteSettingsHandler+Keys_Strings";
    static constexpr std::array<EnumEntry<K>, 0> entries{};
};
