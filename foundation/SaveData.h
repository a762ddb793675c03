/*
 * Gives the game static, typed access to its progress, money, settings and unlocks, all kept as
 * key and value pairs. The key constants take their text from SavedKeys, which also lists each
 * key's kind and what it reads while absent. General setters and getters work on any key, and the
 * named pairs below them cover one value each. The class declares no instance data; its only state
 * in memory is two static name lists, which start empty, so start-up has to fill the character
 * list before anything relies on it.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/SavedKeys.h"

namespace game {

// The saved game over the preferences. Setters flush at once, except the chapter progress,
// the last-played time and the QuestsComplete, MainPrizeCollected, FreeUpgradeGiven and
// FirstLevelUpGiven properties, which become durable with the next flush.
class SaveData {
public:
    // These constants copy only the key text of an entry. Its kind and default stay behind in
    // SavedKeys, so code that uses a constant with the general getters must supply the matching
    // type and default itself.
    static constexpr std::string_view KEY_RATEME_SHOWN = SavedKeys::RateMeShown.key;
    static constexpr std::string_view KEY_CURRENT_INVENTORY_ID = SavedKeys::CurrentInventoryID.key;
    static constexpr std::string_view HIGHSCORE_STRING = SavedKeys::HighScore.key;
    static constexpr std::string_view KEY_STICK_CONTROLS = SavedKeys::StickControls.key;
    static constexpr std::string_view CURRENCY_STRING = SavedKeys::Coins.key;
    static constexpr std::string_view PREMIUM_CURRENCY_STRING = SavedKeys::Premium_Currency.key;
    static constexpr std::string_view SCRAP_CURRENCY_STRING = SavedKeys::Scrap_Currency.key;
    static constexpr std::string_view KEY_PLAYER_UPGRADES = SavedKeys::PlayerUpgrades.key;
    static constexpr std::string_view KEY_CURRENT_JACKPOT = SavedKeys::CurrentJackpot.key;
    static constexpr std::string_view KEY_CURRENT_WEAPON = SavedKeys::CurrentWeapon.key;
    static constexpr std::string_view KEY_CURRENT_WEAPON_INDEX = SavedKeys::CurrentWeaponIndex.key;
    static constexpr std::string_view KEY_NO_ADS = SavedKeys::No_Ads.key;
    static constexpr std::string_view KEY_FPP_END_TIME = SavedKeys::FPPEndTime.key;
    static constexpr std::string_view KEY_FPP_PURCHASED = SavedKeys::FppPurchased.key;
    // An absent difficulty index reads 1, unlike most of the integer entries, which read 0.
    static constexpr std::string_view KEY_DIFFICULTY_INDEX = SavedKeys::DifficultyIndex.key;
    static constexpr std::string_view KEY_DIFFICULTY_KIT = SavedKeys::DifficultyKit.key;
    // The spelling "CurrentMilstone" is the stored key. Correcting it would make a new key and
    // leave values saved under the old one behind.
    static constexpr std::string_view KEY_CURRENT_MILESTONE = SavedKeys::CurrentMilstone.key;
    static constexpr std::string_view KEY_CURRENT_CHAPTER = SavedKeys::CurrentChapter.key;
    static constexpr std::string_view KEY_HIGHEST_CHAPTER = SavedKeys::HighestChapter.key;
    // Only the start of a key. Chapter 3 is stored under "NewCurrentSafeHouse_3", so asking for
    // this text alone does not find any chapter's level.
    static constexpr std::string_view KEY_CURRENTSAFEHOUSE = SavedKeys::NewCurrentSafeHouse_.key;  // + chapter
    static constexpr std::string_view KEY_CURRENTSAFEHOUSE_LEGACY = SavedKeys::CurrentSafeHouse.key;
    static constexpr std::string_view KEY_CURRENT_MAX_COINS = SavedKeys::CurrentMaxCoins.key;
    static constexpr std::string_view KEY_CURRENT_COIN_MULTIPLIER = SavedKeys::CurrentCoinMultipler.key;
    static constexpr std::string_view KEY_GAME_MUTED = SavedKeys::GameMuted.key;
    static constexpr std::string_view KEY_HAPTIC_STATE = SavedKeys::HapticState.key;
    static constexpr std::string_view KEY_TOTAL_PLAYER_DEATHS = SavedKeys::TotalPlayerDeaths.key;
    // Maps to the key "MilestoneIndex", which is separate from KEY_CURRENT_MILESTONE and its
    // "CurrentMilstone".
    static constexpr std::string_view KEY_DEATH_MILESTONE_INDEX = SavedKeys::MilestoneIndex.key;
    // Kept as "yyyyMMddHHmmss", not in the "MM/dd/yyyy HH:mm:ss" form of the other saved times, so
    // the two texts cannot share one parsing format.
    static constexpr std::string_view KEY_LAST_PLAYED_TIME = SavedKeys::LastPlayedTime.key;
    static constexpr std::string_view KEY_GAMEPLAY_TIMER = SavedKeys::GameplayTimer.key;
    static constexpr std::string_view KEY_RATE_BUTTON = SavedKeys::RateButton.key;
    static constexpr std::string_view KEY_SHARE_REWARD = SavedKeys::ShareReward.key;
    static constexpr std::string_view KEY_GAMES_PLAYED = SavedKeys::GamesPlayed.key;
    static constexpr std::string_view KEY_ITEM_ADS_WATCHED = SavedKeys::AdsWatched_.key;  // + item id
    static constexpr std::string_view KEY_QUESTS_COMPLETE = SavedKeys::QuestsComplete.key;
    static constexpr std::string_view KEY_MAIN_PRIZE_COLLECTED = SavedKeys::MainPrizeCollected.key;
    static constexpr std::string_view KEY_FREE_UPGRADE_GIVEN = SavedKeys::FreeUpgradeGiven.key;
    static constexpr std::string_view KEY_FIRST_LEVEL_UP_GIVEN = SavedKeys::FirstLevelUpGiven.key;
    // One text holds all names, each followed by ';', so two names read "A;B;". A name must not
    // contain ';' itself, or it would read back as two.
    static constexpr std::string_view KEY_UNLOCKED_CHARACTERS = SavedKeys::UnlockedCharacters.key;
    static constexpr std::string_view KEY_GENERATED_ELITES = SavedKeys::GeneratedElites.key;
    static constexpr std::string_view KEY_CURRENT_FREECHEST_RARITY = SavedKeys::FreeChestRarity.key;
    // A flag with its own key, "FreeChestRarity.SubGrenades". It must stay apart from the rarity
    // above, which is a text and reads "Rare" while absent.
    static constexpr std::string_view KEY_SUB_GRENADES = SavedKeys::SubGrenadesGiven.key;

    // Character or costume names; filled at start-up and by UnlockCharacter.
    static std::vector<std::string> unlockedCharacters;
    // Never filled: weapons are not unlocked one by one.
    static std::vector<std::string> unlockedWeapons;

    // Typed access by key; the setters flush.
    static void SetInt(std::string_view key, int value);
    // The store keeps one kind per key, so writing a key with a setter of another type replaces
    // the value its usual reader expects.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // The caller chooses the default; pass the one from the key's SavedKeys entry, such as 1 for
    // DifficultyIndex, so that all readers agree on a new save.
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // Tells an absent key from one that holds its default, which the getters cannot do. Keys built
    // from parts must be passed whole.
    static bool HasKey(std::string_view key);
    // Deletes every key, forgets the unlocked characters and flushes.
    static void ClearAllData();

    // Takes no value because the flag only goes one way, as with SetNoAds and SetFPPPurchased.
    static void SetRateMeAccepted();
    static bool RateMeAccepted();
    static void SetCurrentInventoryID(int id);
    static int GetInventoryID();
    static void SetHighscore(int score);
    static int GetHighscore();
    // Property: setting it flushes.
    static bool StickControls();
    static void StickControls(bool value);
    // Amounts travel as the decimal text of a double, and the owner of the currency parses and
    // formats them. An absent amount reads "0".
    static void SaveCurrency(std::string_view amount);
    static std::string GetCurrency();
    static void SavePremiumCurrency(std::string_view amount);
    static std::string GetPremiumCurrency();
    static void SaveScrapCurrency(std::string_view amount);
    static std::string GetScrapCurrency();
    static void SetPlayerUpgrades(std::string_view record);
    static std::string GetPlayerUpgrades();
    static void SetCurrentJackpot(float value);
    static float GetCurrentJackpot();
    static void SetCurrentWeapon(std::string_view weaponID);
    static std::string GetCurrentWeapon();
    static void SetCurrentWeaponIndex(int index);
    static int GetCurrentWeaponIndex();
    // Achievements are stored directly under their id with no prefix, so an id must not equal any
    // key in SavedKeys: an achievement called "Coins" would share the currency's key.
    static void SetAchievement(std::string_view id, std::string_view data);
    static std::string GetAchievement(std::string_view id);
    static void SetNoAds();
    static bool GetNoAds();
    static void SetFPPEndTime(std::string_view exactTime);
    static std::string GetFPPEndTime();
    static void SetFPPPurchased();
    static bool IsFPPPurchased();
    static void SetCurrentDifficultyIndex(int index);
    static int GetCurrentDifficultyIndex();
    static void SetCurrentKitDifficulty(int difficulty);
    static int GetCurrentKitDifficulty();
    // Has no matching getter; the entry is marked as not read.
    static void SetCurrentMilestone(int milestone);
    // Chapter progress is not flushed here.
    static void SetCurrentChapter(int chapter);
    static int GetCurrentChapter();
    static void SetHighestChapter(int chapter);
    static int GetHighestChapter();
    // Each chapter has its own level. Level 4 in chapter 2 is kept as 4 under
    // "NewCurrentSafeHouse_2" and leaves the other chapters as they were.
    static void SetCurrentSafeHouse(int chapter, int level);
    static int GetCurrentSafeHouse(int chapter);
    static void SetCurrentMaxCoins(float value);
    // Reads 200 while nothing is stored.
    static float GetCurrentMaxCoins();
    static void SetCurrentCoinsMultiplier(float value);
    // Reads 1 while nothing is stored, which leaves a multiplied amount unchanged.
    static float GetCurrentCoinMultiplier();
    // Pass 1 to mute. The value is a flag that is true only when it reads 1, so 2 or -1 would
    // count as not muted.
    static void SetMutedState(int muted);
    static bool IsGameMuted();
    // The sense is reversed: 1 switches haptics off and 0 leaves them on, which is also what an
    // absent key means.
    static void SetHapticState(int off);
    static bool AreHapticsOff();
    static void SetPlayerDeathCount(int count);
    static int GetTotalDeathCount();
    static void SetPlayerDeathMilestoneIndex(int index);
    static int GetPlayerDeathMilestone();
    // The current local time; not flushed here.
    static void UpdateLastPlayedTime();
    // Gives the current time when none is stored, so a new save shows almost no time away. The
    // stored text holds whole seconds.
    static engine::DateTime GetLastPlayedTime();
    static void SetGameplayTimer(float seconds);
    static float GetGameplayTimer();
    static void SetRateButtonCounter(int count);
    static int GetRateButtonCounter();
    // Stores now plus one day; an absent or empty text reads one second before now.
    static void SetIncentiveShareTime();
    // With nothing stored the result already lies in the past, so a wait measured against it has
    // run out on a new save.
    static engine::DateTime GetIncentiveShareTime();
    static void SetGamesPlayed(int count);
    static int GetGamesPlayed();
    static void SetItemAdsWatched(std::string_view itemID, int count);
    static int GetItemAdsWatched(std::string_view itemID);
    // Properties whose setters do not flush.
    static int QuestsComplete();
    // Called with a value this overload writes, and without one it reads. Several of these writes
    // can share one flush, for instance that of a later SaveCurrency; until then they are not
    // durable.
    static void QuestsComplete(int value);
    static bool MainPrizeCollected();
    static void MainPrizeCollected(bool value);
    static bool FreeUpgradeGiven();
    static void FreeUpgradeGiven(bool value);
    static bool FirstLevelUpGiven();
    static void FirstLevelUpGiven(bool value);

    static void LoadUnlockedCharacters();
    static void SaveUnlockedCharacters();
    static void UnlockCharacter(std::string_view name);
    // Characters and costumes share one list of plain names, so a character and a costume of the
    // same name cannot be told apart.
    static bool IsCharacterUnlocked(std::string_view name);
    // Moves a save of the older progression model (a "CurrentSafeHouse" above 0) onto the chapters, with a
    // welcome-back bonus; run last at every start-up, it acts once, since it clears that key.
    static void HandleOldSaves();

    // SavedKeys has an entry for unlocked characters but none for unlocked weapons.
    static void LoadUnlockedWeapons();
    static void UnlockWeapon(std::string_view name);
    static void SaveUnlockedWeapons();
    static bool IsWeaponUnlocked(std::string_view id);
};

}  // namespace game
