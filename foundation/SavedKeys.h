#pragma once
#include <span>
#include <string>
#include <string_view>

namespace game {

// How a saved value is kept in the preferences.
enum class SavedKind {
    Int,
    Float,
    String,
    Flag,            // int; true only when it reads 1
    Amount,          // string: the decimal text of a double, parsed by its owner
    Timestamp,       // string "MM/dd/yyyy HH:mm:ss", invariant culture
    LastPlayedTime,  // string "yyyyMMddHHmmss", invariant culture
    NameList,        // string: each name followed by ';'
    Record,          // string: JSON of a plain record, read and written by its owner
};

// What a reader gets while the key is absent.
enum class AbsentRule {
    Value,     // the default held by the entry
    Computed,  // worked out by the reader when it reads (the current time, a draw, the installed language...)
    NotRead,   // nothing reads the value; it is written only, or only its presence is tested
};

// One key of the saved game. A key built from parts holds the fixed start of it; SavedKeys builds the rest.
struct SavedKey {
    std::string_view key;
    SavedKind kind = SavedKind::Int;
    AbsentRule absent = AbsentRule::Value;
    int intDefault = 0;
    float floatDefault = 0;
    std::string_view textDefault;
    bool builtFromParts = false;

    static constexpr SavedKey Int(std::string_view key, int absent, SavedKind kind = SavedKind::Int) {
        return {key, kind, AbsentRule::Value, absent, 0, {}, false};
    }
    static constexpr SavedKey Flag(std::string_view key, int absent = 0) { return Int(key, absent, SavedKind::Flag); }
    static constexpr SavedKey Float(std::string_view key, float absent) {
        return {key, SavedKind::Float, AbsentRule::Value, 0, absent, {}, false};
    }
    static constexpr SavedKey Text(std::string_view key, SavedKind kind, std::string_view absent) {
        return {key, kind, AbsentRule::Value, 0, 0, absent, false};
    }
    static constexpr SavedKey Rule(std::string_view key, SavedKind kind, AbsentRule absent) {
        return {key, kind, absent, 0, 0, {}, false};
    }
    constexpr SavedKey Prefix() const {
        SavedKey k = *this;
        k.builtFromParts = true;
        return k;
    }
};

// Every key the game keeps in the preferences, with its kind and what it reads while absent.
// Each key belongs to the component that writes it.
class SavedKeys {
public:
    // Progress and run.
    static constexpr SavedKey CurrentChapter = SavedKey::Int("CurrentChapter", 0);
    static constexpr SavedKey HighestChapter = SavedKey::Int("HighestChapter", 0);
    static constexpr SavedKey NewCurrentSafeHouse_ = SavedKey::Int("NewCurrentSafeHouse_", 0).Prefix();
    static constexpr SavedKey ChapterManager_UnlockChapterOnUpdate =
        SavedKey::Int("ChapterManager.UnlockChapterOnUpdate", 0);
    static constexpr SavedKey CurrentSafeHouse = SavedKey::Int("CurrentSafeHouse", 0);  // older progression model
    static constexpr SavedKey HighScore = SavedKey::Int("HighScore", 0);
    static constexpr SavedKey GamesPlayed = SavedKey::Int("GamesPlayed", 0);
    static constexpr SavedKey GameplayTimer = SavedKey::Float("GameplayTimer", 0);
    static constexpr SavedKey CurrentJackpot = SavedKey::Float("CurrentJackpot", 0);
    static constexpr SavedKey PreviousDeathVal = SavedKey::Float("PreviousDeathVal", 0);
    static constexpr SavedKey TotalHavlokDistance = SavedKey::Float("TotalHavlokDistance", 0);
    static constexpr SavedKey TotalPlayerDeaths = SavedKey::Int("TotalPlayerDeaths", 0);
    static constexpr SavedKey MilestoneIndex = SavedKey::Int("MilestoneIndex", 0);
    static constexpr SavedKey LastPlayedTime =
        SavedKey::Rule("LastPlayedTime", SavedKind::LastPlayedTime, AbsentRule::Computed);  // now
    static constexpr SavedKey TutorialGroup =
        SavedKey::Rule("TutorialGroup", SavedKind::Int, AbsentRule::Computed);  // drawn once
    static constexpr SavedKey FirstTouch = SavedKey::Flag("FirstTouch");
    static constexpr SavedKey FirstAd = SavedKey::Flag("FirstAd");
    static constexpr SavedKey FirstInteraction = SavedKey::Flag("FirstInteraction");
    static constexpr SavedKey LastInterstitialEndTime =
        SavedKey::Rule("LastInterstitialEndTime", SavedKind::Timestamp, AbsentRule::Computed);  // now, written back
    static constexpr SavedKey FPPEndTime = SavedKey::Text("FPPEndTime", SavedKind::Timestamp, "");
    static constexpr SavedKey VIPShown1 = SavedKey::Rule("VIPShown1", SavedKind::Flag, AbsentRule::NotRead);
    static constexpr SavedKey VIPShown2 = SavedKey::Rule("VIPShown2", SavedKind::Flag, AbsentRule::NotRead);
    static constexpr SavedKey ControlsUpdate = SavedKey::Flag("ControlsUpdate");

    // Settings and first-run values.
    static constexpr SavedKey GameMuted = SavedKey::Flag("GameMuted");
    static constexpr SavedKey HapticState = SavedKey::Flag("HapticState");  // 1 = haptics off
    static constexpr SavedKey StickControls = SavedKey::Flag("StickControls");
    static constexpr SavedKey CurrentWeapon = SavedKey::Text("CurrentWeapon", SavedKind::String, "");
    static constexpr SavedKey CurrentWeaponIndex = SavedKey::Int("CurrentWeaponIndex", 0);
    static constexpr SavedKey DifficultyIndex = SavedKey::Int("DifficultyIndex", 1);
    static constexpr SavedKey DifficultyKit = SavedKey::Int("DifficultyKit", 0);
    static constexpr SavedKey CurrentMilstone = SavedKey::Rule("CurrentMilstone", SavedKind::Int, AbsentRule::NotRead);
    static constexpr SavedKey UnlockedCharacters = SavedKey::Text("UnlockedCharacters", SavedKind::NameList, "");
    static constexpr SavedKey StoredGlobalPlayTime = SavedKey::Text("StoredGlobalPlayTime", SavedKind::String, "0");
    static constexpr SavedKey CurrentLanguage =
        SavedKey::Rule("CurrentLanguage", SavedKind::Int, AbsentRule::Computed);  // the installed language

    // Enemies.
    static constexpr SavedKey GeneratedElites = SavedKey::Text("GeneratedElites", SavedKind::Record, "");

    // Meta economy.
    static constexpr SavedKey Coins = SavedKey::Text("Coins", SavedKind::Amount, "0");
    static constexpr SavedKey Premium_Currency = SavedKey::Text("Premium_Currency", SavedKind::Amount, "0");
    static constexpr SavedKey Scrap_Currency = SavedKey::Text("Scrap_Currency", SavedKind::Amount, "0");
    static constexpr SavedKey Player_Level = SavedKey::Int("Player_Level", 1);
    static constexpr SavedKey Player_XP = SavedKey::Text("Player_XP", SavedKind::Amount, "0");
    static constexpr SavedKey CurrentPendingUpgrade =
        SavedKey::Rule("CurrentPendingUpgrade", SavedKind::Flag, AbsentRule::NotRead);
    static constexpr SavedKey PlayerUpgrades = SavedKey::Text("PlayerUpgrades", SavedKind::Record, "");
    static constexpr SavedKey CurrentInventoryID = SavedKey::Int("CurrentInventoryID", 0);
    static constexpr SavedKey SavedInventory = SavedKey::Text("SavedInventory", SavedKind::Record, "");
    // An unreadable SavedInventory, kept aside when the starting items replace it.
    static constexpr SavedKey SavedInventoryUnreadable =
        SavedKey::Text("SavedInventory.Unreadable", SavedKind::Record, "");
    static constexpr SavedKey CurrentPrimaryWeapon = SavedKey::Int("CurrentPrimaryWeapon", 0);
    static constexpr SavedKey CurrentSecondaryWeapon = SavedKey::Int("CurrentSecondaryWeapon", 0);
    static constexpr SavedKey CurrentGrenades = SavedKey::Int("CurrentGrenades", 0);  // an older build's count
    // Owned consumables, one key per consumable name.
    static constexpr SavedKey Grenade = SavedKey::Int("Grenade", 0);
    static constexpr SavedKey FreezeGrenade = SavedKey::Int("FreezeGrenade", 0);
    static constexpr SavedKey Mercenary = SavedKey::Int("Mercenary", 0);
    static constexpr SavedKey FieryBullets = SavedKey::Int("FieryBullets", 0);
    static constexpr SavedKey Shield = SavedKey::Int("Shield", 0);
    static constexpr SavedKey ConsumableLoadoutSlot = SavedKey::Int("ConsumableLoadoutSlot", -1).Prefix();
    static constexpr SavedKey Vault_Cash = SavedKey::Text("Vault.Cash", SavedKind::Amount, "0.0");
    static constexpr SavedKey Vault_Level = SavedKey::Int("Vault.Level", 0);
    static constexpr SavedKey Vault_PendingUpgrade = SavedKey::Flag("Vault.PendingUpgrade");
    static constexpr SavedKey Vault_UpgradeEndTime = SavedKey::Text("Vault.UpgradeEndTime", SavedKind::Timestamp, "");
    static constexpr SavedKey Vault_ExistingPlayerChecked = SavedKey::Flag("Vault.ExistingPlayerChecked");
    static constexpr SavedKey Vault_Consumable = SavedKey::Int("Vault.Consumable.", 0).Prefix();
    static constexpr SavedKey CurrentCostume =
        SavedKey::Rule("CurrentCostume", SavedKind::String, AbsentRule::Computed);  // the first costume's id
    static constexpr SavedKey TotalAchieved = SavedKey::Int("TotalAchieved", 0).Prefix();
    static constexpr SavedKey SideQuestCollected = SavedKey::Flag("SideQuestCollected").Prefix();
    static constexpr SavedKey SideQuestCompletionShown = SavedKey::Flag("SideQuestCompletionShown").Prefix();
    static constexpr SavedKey NextRefresh = SavedKey::Text("NextRefresh", SavedKind::Timestamp, "").Prefix();
    static constexpr SavedKey S_CurrentQuestIndex = SavedKey::Int("S_CurrentQuestIndex", -1).Prefix();
    static constexpr SavedKey CurrentMasterQuests = SavedKey::Int("CurrentMasterQuests", 0);
    static constexpr SavedKey IsPreRefactorPlayer = SavedKey::Flag("IsPreRefactorPlayer");
    static constexpr SavedKey NewProgressionSystemChecked2 = SavedKey::Flag("NewProgressionSystemChecked2");

    // Screens and tutorial.
    static constexpr SavedKey CurrentLootItem = SavedKey::Text("CurrentLootItem", SavedKind::Record, "");
    static constexpr SavedKey ftueStatesComplete = SavedKey::Text("ftueStatesComplete", SavedKind::Record, "");
    static constexpr SavedKey ForcedDrop_HasDropped = SavedKey::Flag("ForcedDrop.HasDropped_").Prefix();
    static constexpr SavedKey SimpleFTUE_Shown = SavedKey::Flag("SimpleFTUE_Shown_").Prefix();
    // The crate timers: the main menu decides what an absent or unreadable text stands for.
    static constexpr SavedKey CurrentCommonTimer =
        SavedKey::Rule("CurrentCommonTimer", SavedKind::Timestamp, AbsentRule::Computed);
    static constexpr SavedKey CurrentEpicTimer =
        SavedKey::Rule("CurrentEpicTimer", SavedKind::Timestamp, AbsentRule::Computed);
    static constexpr SavedKey CurrentVIPTimer =
        SavedKey::Rule("CurrentVIPTimer", SavedKind::Timestamp, AbsentRule::Computed);
    static constexpr SavedKey FreeChestRarity = SavedKey::Text("FreeChestRarity", SavedKind::String, "Rare");
    // The VIP grant's once-only bonus-grenade flag. The store keeps one kind per key, so the flag has a key
    // of its own instead of sharing the crate's rarity name, which would overwrite one with the other.
    static constexpr SavedKey SubGrenadesGiven = SavedKey::Flag("FreeChestRarity.SubGrenades");
    static constexpr SavedKey FirstNotif = SavedKey::Rule("FirstNotif", SavedKind::Flag, AbsentRule::NotRead);
    static constexpr SavedKey UI_MainMenu_EpicAdsWatched = SavedKey::Int("UI_MainMenu.EpicAdsWatched", 0);
    static constexpr SavedKey Pregame_RoundsEntered = SavedKey::Int("Pregame_RoundsEntered", 0);
    static constexpr SavedKey SamplePackBought = SavedKey::Flag("SamplePackBought");
    static constexpr SavedKey QuestsComplete = SavedKey::Int("QuestsComplete", 0);
    static constexpr SavedKey FreeUpgradeGiven = SavedKey::Flag("FreeUpgradeGiven");
    static constexpr SavedKey FirstLevelUpGiven = SavedKey::Flag("FirstLevelUpGiven");
    static constexpr SavedKey RateMeShown = SavedKey::Flag("RateMeShown");

    // Services.
    static constexpr SavedKey No_Ads = SavedKey::Flag("No_Ads");
    static constexpr SavedKey FppPurchased = SavedKey::Flag("FppPurchased");
    static constexpr SavedKey IAPManager_SubscriptionAdExpiry =
        SavedKey::Text("IAPManager.SubscriptionAdExpiry", SavedKind::Timestamp, "");
    static constexpr SavedKey IAPPurchaseButton_AdsWatched = SavedKey::Int("IAPPurchaseButton.AdsWatched", 0).Prefix();
    static constexpr SavedKey UA_FirstLaunchTime = SavedKey::Text("UA_FirstLaunchTime", SavedKind::Timestamp, "");
    static constexpr SavedKey UA_InterstitialsWatched = SavedKey::Int("UA_InterstitialsWatched", 0);
    static constexpr SavedKey UA_RewardedAdsWatched = SavedKey::Int("UA_RewardedAdsWatched", 0);
    static constexpr SavedKey af_dies = SavedKey::Int("af_dies", 0);
    static constexpr SavedKey EuConsentPrompted2 = SavedKey::Flag("EuConsentPrompted2");
    static constexpr SavedKey EuConsentGiven = SavedKey::Flag("EuConsentGiven");
    static constexpr SavedKey PermissionAccepted = SavedKey::Flag("PermissionAccepted", 1);
    static constexpr SavedKey PermissionCheckRequired = SavedKey::Flag("PermissionCheckRequired", 1);
    static constexpr SavedKey FirstLogin = SavedKey::Flag("FirstLogin", 1);
    static constexpr SavedKey CrossPromoVersion = SavedKey::Int("CrossPromoVersion", 0);  // -1 after a cache clear
    static constexpr SavedKey CrossPromoPanel = SavedKey::Int("CrossPromoPanel", 0);
    static constexpr SavedKey AfterFirstRound = SavedKey::Rule("AfterFirstRound", SavedKind::Flag, AbsentRule::NotRead);
    static constexpr SavedKey Rate_AppID = SavedKey::Text("Rate_AppID", SavedKind::String, "");
    static constexpr SavedKey Region = SavedKey::Text("Region", SavedKind::String, "");
    static constexpr SavedKey Reg = SavedKey::Rule("Reg", SavedKind::String, AbsentRule::NotRead);

    // Keys of operations that nothing calls. Achievements are kept under their own ids (strings, empty).
    static constexpr SavedKey CurrentMaxCoins = SavedKey::Float("CurrentMaxCoins", 200);
    static constexpr SavedKey CurrentCoinMultipler = SavedKey::Float("CurrentCoinMultipler", 1);
    static constexpr SavedKey RateButton = SavedKey::Int("RateButton", 0);
    static constexpr SavedKey ShareReward =
        SavedKey::Rule("ShareReward", SavedKind::Timestamp, AbsentRule::Computed);  // one second before now
    static constexpr SavedKey AdsWatched_ = SavedKey::Int("AdsWatched_", 0).Prefix();
    static constexpr SavedKey MainPrizeCollected = SavedKey::Flag("MainPrizeCollected");

    // Keys built from parts.
    static std::string NewCurrentSafeHouse(int chapter);
    static std::string ConsumableLoadout(int slot);
    static std::string VaultConsumable(std::string_view consumableName);
    static std::string TotalAchievedOf(std::string_view questId);
    static std::string SideQuestCollectedOf(std::string_view questId);
    static std::string SideQuestCompletionShownOf(std::string_view questId);
    static std::string NextRefreshOf(int slot);
    static std::string CurrentQuestIndexOf(int slot);
    // "ForcedDrop.HasDropped_{level}_{spawn}"
    static std::string ForcedDropHasDropped(int levelNumber, int enemySpawnNumber);
    static std::string SimpleFTUEShown(std::string_view parentName, std::string_view objectName,
                                       std::string_view screenName);
    static std::string IAPAdsWatched(std::string_view productId);
    static std::string ItemAdsWatched(std::string_view itemID);

    // Every entry above, in the order listed.
    static std::span<const SavedKey> All();
};

}  // namespace game
