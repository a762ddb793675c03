/*
 * Builds the full text of saved keys that depend on a chapter, slot, quest, item or screen, and
 * lists all entries for code that walks the whole table. Each builder puts its changing parts
 * behind the fixed start held by the matching entry, so writer and reader reach the same value
 * only if both pass the same parts. Nothing here reads or writes the preferences.
 */
#include "foundation/SavedKeys.h"

#include <array>

namespace game {
namespace {

// Appends the parts from left to right with nothing between them; separators must be passed as
// parts. Numbers have to go through std::to_string first, since append does not take an int.
template <class... Parts>
std::string Join(Parts... parts) {
    std::string key;
    (key.append(parts), ...);
    return key;
}

}  // namespace

std::string SavedKeys::NewCurrentSafeHouse(int chapter) {
    return Join(NewCurrentSafeHouse_.key, std::to_string(chapter));
}
// Slot 0 gives "ConsumableLoadoutSlot0". An absent slot reads -1, which keeps it apart from a
// stored 0.
std::string SavedKeys::ConsumableLoadout(int slot) { return Join(ConsumableLoadoutSlot.key, std::to_string(slot)); }
// "Grenade" gives "Vault.Consumable.Grenade", so the vault's count stays apart from the owned
// count under the plain key "Grenade".
std::string SavedKeys::VaultConsumable(std::string_view consumableName) {
    return Join(Vault_Consumable.key, consumableName);
}
// The ending "Of" is needed because TotalAchieved already names the entry, and a class cannot give
// a data member and a function the same name.
std::string SavedKeys::TotalAchievedOf(std::string_view questId) { return Join(TotalAchieved.key, questId); }
std::string SavedKeys::SideQuestCollectedOf(std::string_view questId) {
    return Join(SideQuestCollected.key, questId);
}
std::string SavedKeys::SideQuestCompletionShownOf(std::string_view questId) {
    return Join(SideQuestCompletionShown.key, questId);
}
std::string SavedKeys::NextRefreshOf(int slot) { return Join(NextRefresh.key, std::to_string(slot)); }
// An absent index reads -1, so a slot without a quest differs from one holding quest index 0.
std::string SavedKeys::CurrentQuestIndexOf(int slot) { return Join(S_CurrentQuestIndex.key, std::to_string(slot)); }
// The "_" keeps number pairs apart: level 1 with spawn 23 ends in "1_23" and level 12 with spawn 3
// in "12_3", where both would otherwise end in "123".
std::string SavedKeys::ForcedDropHasDropped(int levelNumber, int enemySpawnNumber) {
    return Join(ForcedDrop_HasDropped.key, std::to_string(levelNumber), std::string_view("_"),
                std::to_string(enemySpawnNumber));
}
// Parts "Menu", "Button" and "Shop" give "SimpleFTUE_Shown_Menu/Button/Shop". Renaming any of the
// three makes a new key, so the flag reads as not shown again.
std::string SavedKeys::SimpleFTUEShown(std::string_view parentName, std::string_view objectName,
                                       std::string_view screenName) {
    return Join(SimpleFTUE_Shown.key, parentName, std::string_view("/"), objectName, std::string_view("/"),
                screenName);
}
std::string SavedKeys::IAPAdsWatched(std::string_view productId) {
    return Join(IAPPurchaseButton_AdsWatched.key, productId);
}
std::string SavedKeys::ItemAdsWatched(std::string_view itemID) { return Join(AdsWatched_.key, itemID); }

std::span<const SavedKey> SavedKeys::All() {
    // Static storage keeps the array alive after the call, which the returned span relies on. The
    // array size follows from the list, so a new entry in the header must also be added here, at
    // the same place; leaving it out still compiles.
    static constexpr std::array all{
        CurrentChapter,
        HighestChapter,
        NewCurrentSafeHouse_,
        ChapterManager_UnlockChapterOnUpdate,
        CurrentSafeHouse,
        HighScore,
        GamesPlayed,
        GameplayTimer,
        CurrentJackpot,
        PreviousDeathVal,
        TotalHavlokDistance,
        TotalPlayerDeaths,
        MilestoneIndex,
        LastPlayedTime,
        TutorialGroup,
        FirstTouch,
        FirstAd,
        FirstInteraction,
        LastInterstitialEndTime,
        FPPEndTime,
        VIPShown1,
        VIPShown2,
        ControlsUpdate,
        GameMuted,
        HapticState,
        StickControls,
        CurrentWeapon,
        CurrentWeaponIndex,
        DifficultyIndex,
        DifficultyKit,
        CurrentMilstone,
        UnlockedCharacters,
        StoredGlobalPlayTime,
        CurrentLanguage,
        GeneratedElites,
        Coins,
        Premium_Currency,
        Scrap_Currency,
        Player_Level,
        Player_XP,
        CurrentPendingUpgrade,
        PlayerUpgrades,
        CurrentInventoryID,
        SavedInventory,
        SavedInventoryUnreadable,
        CurrentPrimaryWeapon,
        CurrentSecondaryWeapon,
        CurrentGrenades,
        Grenade,
        FreezeGrenade,
        Mercenary,
        FieryBullets,
        Shield,
        ConsumableLoadoutSlot,
        Vault_Cash,
        Vault_Level,
        Vault_PendingUpgrade,
        Vault_UpgradeEndTime,
        Vault_ExistingPlayerChecked,
        Vault_Consumable,
        CurrentCostume,
        TotalAchieved,
        SideQuestCollected,
        SideQuestCompletionShown,
        NextRefresh,
        S_CurrentQuestIndex,
        CurrentMasterQuests,
        IsPreRefactorPlayer,
        NewProgressionSystemChecked2,
        CurrentLootItem,
        ftueStatesComplete,
        ForcedDrop_HasDropped,
        SimpleFTUE_Shown,
        CurrentCommonTimer,
        CurrentEpicTimer,
        CurrentVIPTimer,
        FreeChestRarity,
        SubGrenadesGiven,
        FirstNotif,
        UI_MainMenu_EpicAdsWatched,
        Pregame_RoundsEntered,
        SamplePackBought,
        QuestsComplete,
        FreeUpgradeGiven,
        FirstLevelUpGiven,
        RateMeShown,
        No_Ads,
        FppPurchased,
        IAPManager_SubscriptionAdExpiry,
        IAPPurchaseButton_AdsWatched,
        UA_FirstLaunchTime,
        UA_InterstitialsWatched,
        UA_RewardedAdsWatched,
        af_dies,
        EuConsentPrompted2,
        EuConsentGiven,
        PermissionAccepted,
        PermissionCheckRequired,
        FirstLogin,
        CrossPromoVersion,
        CrossPromoPanel,
        AfterFirstRound,
        Rate_AppID,
        Region,
        Reg,
        CurrentMaxCoins,
        CurrentCoinMultipler,
        RateButton,
        ShareReward,
        AdsWatched_,
        MainPrizeCollected,
    };
    // Entries with builtFromParts set hold only the start of their keys, so a caller matching
    // stored keys must compare those by prefix and the others in full.
    return all;
}

}  // namespace game
