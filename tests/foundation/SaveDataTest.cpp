/*
 * Checks which save writes reach disk, which defaults come back when a key is absent or holds the
 * wrong kind of value, and the exact text in which times, lists and composed keys are stored. A
 * typical test writes through SaveData, calls Kill to drop whatever was only in memory, then reads
 * back through the getters or through PlayerPrefs for the raw text. The store, the device clock
 * and the unlocked lists are static state shared by the whole process, so the fixture resets them
 * around each test. The key tests at the end work on SavedKeys alone and need no open store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using game::PrefsWrapper;
using game::SaveData;
using game::SavedKey;
using game::SavedKeys;

namespace {

// Gives each test an open, empty store in a folder of its own. Tests that need a known time call
// FreezeLocal themselves.
class SaveDataTest : public ::testing::Test {
protected:
    // The order matters: a store left open is closed before the new folder is opened, and
    // ClearAllData comes last because it works on the open store.
    void SetUp() override {
        std::random_device rd;
        // The process id and the random number keep folder names apart, both between test
        // processes running together and between tests of one process.
        folder = fs::temp_directory_path() /
                 ("havlok-savedata-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        DeviceClock::Reset();
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
        SaveData::ClearAllData();
    }
    // The store is closed before its folder is deleted, so nothing is still using the file when it
    // goes.
    void TearDown() override {
        SaveData::unlockedCharacters.clear();
        PlayerPrefs::Close();
        DeviceClock::Reset();
        // With an error_code, remove_all reports a failed cleanup through ec instead of throwing
        // out of TearDown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The application dies: whatever was not flushed is gone, the file is read back.
    void Kill() {
        // Close does not flush, which is what makes this a kill and not a clean exit.
        // SaveData::unlockedCharacters is not touched here, so after a Kill it still holds what
        // was in memory; look at the stored string to see what reached disk.
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder);
    }
    // The tests pass a DateTime of Local kind and expect the same wall-clock digits back from the
    // saved texts, whatever time zone the machine is in.
    void FreezeLocal(const DateTime& local) { DeviceClock::SetUtcNow(local); }

    fs::path folder;
};

// One row of the table below: a setter call, the key it should write and whether that write is
// flushed at once.
struct Write {
    const char* what;
    std::function<void()> write;
    // Spelled as a literal, not taken from SavedKeys, so a changed key name fails its row. Values
    // already saved under the old name would no longer be found.
    std::string key;
    // True if the setter saves to disk itself; false if the value stays in memory until something
    // else flushes.
    bool flushes;
};

// Pins the split between setters that flush and setters that do not. A new setter belongs in this
// table with the behaviour it is meant to have.
TEST_F(SaveDataTest, OnlyTheFlushingSettersSurviveAKill) {
    // Keys with a variable part show how it is appended: SetCurrentSafeHouse(3, 4) stores 4 under
    // NewCurrentSafeHouse_3, and SetItemAdsWatched("crate", 2) stores 2 under AdsWatched_crate.
    const std::vector<Write> writes = {
        {"SetInt", [] { SaveData::SetInt("Custom", 3); }, "Custom", true},
        {"SetFloat", [] { SaveData::SetFloat("Custom", 0.5f); }, "Custom", true},
        {"SetString", [] { SaveData::SetString("Custom", "x"); }, "Custom", true},
        {"SetRateMeAccepted", [] { SaveData::SetRateMeAccepted(); }, "RateMeShown", true},
        {"SetCurrentInventoryID", [] { SaveData::SetCurrentInventoryID(7); }, "CurrentInventoryID", true},
        {"SetHighscore", [] { SaveData::SetHighscore(12); }, "HighScore", true},
        {"StickControls", [] { SaveData::StickControls(true); }, "StickControls", true},
        {"SaveCurrency", [] { SaveData::SaveCurrency("10"); }, "Coins", true},
        {"SavePremiumCurrency", [] { SaveData::SavePremiumCurrency("1"); }, "Premium_Currency", true},
        {"SaveScrapCurrency", [] { SaveData::SaveScrapCurrency("2"); }, "Scrap_Currency", true},
        {"SetPlayerUpgrades", [] { SaveData::SetPlayerUpgrades("{}"); }, "PlayerUpgrades", true},
        {"SetCurrentJackpot", [] { SaveData::SetCurrentJackpot(2); }, "CurrentJackpot", true},
        {"SetCurrentWeapon", [] { SaveData::SetCurrentWeapon("Pistol"); }, "CurrentWeapon", true},
        {"SetCurrentWeaponIndex", [] { SaveData::SetCurrentWeaponIndex(0); }, "CurrentWeaponIndex", true},
        {"SetAchievement", [] { SaveData::SetAchievement("ach_1", "done"); }, "ach_1", true},
        {"SetNoAds", [] { SaveData::SetNoAds(); }, "No_Ads", true},
        {"SetFPPEndTime", [] { SaveData::SetFPPEndTime("01/02/2024 03:04:05"); }, "FPPEndTime", true},
        {"SetFPPPurchased", [] { SaveData::SetFPPPurchased(); }, "FppPurchased", true},
        {"SetCurrentDifficultyIndex", [] { SaveData::SetCurrentDifficultyIndex(1); }, "DifficultyIndex", true},
        {"SetCurrentKitDifficulty", [] { SaveData::SetCurrentKitDifficulty(0); }, "DifficultyKit", true},
        {"SetCurrentMilestone", [] { SaveData::SetCurrentMilestone(0); }, "CurrentMilstone", true},
        {"SetCurrentMaxCoins", [] { SaveData::SetCurrentMaxCoins(5); }, "CurrentMaxCoins", true},
        {"SetCurrentCoinsMultiplier", [] { SaveData::SetCurrentCoinsMultiplier(2); }, "CurrentCoinMultipler", true},
        {"SetMutedState", [] { SaveData::SetMutedState(0); }, "GameMuted", true},
        {"SetHapticState", [] { SaveData::SetHapticState(0); }, "HapticState", true},
        {"SetPlayerDeathCount", [] { SaveData::SetPlayerDeathCount(4); }, "TotalPlayerDeaths", true},
        {"SetPlayerDeathMilestoneIndex", [] { SaveData::SetPlayerDeathMilestoneIndex(1); }, "MilestoneIndex", true},
        {"SetGameplayTimer", [] { SaveData::SetGameplayTimer(60); }, "GameplayTimer", true},
        {"SetRateButtonCounter", [] { SaveData::SetRateButtonCounter(1); }, "RateButton", true},
        {"SetIncentiveShareTime", [] { SaveData::SetIncentiveShareTime(); }, "ShareReward", true},
        {"SetGamesPlayed", [] { SaveData::SetGamesPlayed(3); }, "GamesPlayed", true},
        {"SetItemAdsWatched", [] { SaveData::SetItemAdsWatched("crate", 2); }, "AdsWatched_crate", true},
        {"UnlockCharacter", [] { SaveData::UnlockCharacter("Ranger"); }, "UnlockedCharacters", true},
        {"SetCurrentChapter", [] { SaveData::SetCurrentChapter(2); }, "CurrentChapter", false},
        {"SetHighestChapter", [] { SaveData::SetHighestChapter(2); }, "HighestChapter", false},
        {"SetCurrentSafeHouse", [] { SaveData::SetCurrentSafeHouse(3, 4); }, "NewCurrentSafeHouse_3", false},
        {"UpdateLastPlayedTime", [] { SaveData::UpdateLastPlayedTime(); }, "LastPlayedTime", false},
        {"QuestsComplete", [] { SaveData::QuestsComplete(5); }, "QuestsComplete", false},
        {"MainPrizeCollected", [] { SaveData::MainPrizeCollected(true); }, "MainPrizeCollected", false},
        {"FreeUpgradeGiven", [] { SaveData::FreeUpgradeGiven(true); }, "FreeUpgradeGiven", false},
        {"FirstLevelUpGiven", [] { SaveData::FirstLevelUpGiven(true); }, "FirstLevelUpGiven", false},
        {"PrefsWrapper::SetInt", [] { PrefsWrapper::SetInt("Own", 1); }, "Own", false},
        {"PrefsWrapper::SetString", [] { PrefsWrapper::SetString("Own", "a"); }, "Own", false},
        {"PrefsWrapper::SetFloat", [] { PrefsWrapper::SetFloat("Own", 1); }, "Own", false},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.what);
        // Several rows share the keys Custom and Own. Without this clear, a value flushed by
        // SetInt would let the SetFloat row pass even if SetFloat wrote nothing.
        SaveData::ClearAllData();
        w.write();
        // Proves the write landed under the expected key before the kill. Otherwise a row with
        // flushes false would also pass when its key was simply wrong.
        ASSERT_TRUE(SaveData::HasKey(w.key));
        Kill();
        EXPECT_EQ(SaveData::HasKey(w.key), w.flushes);
    }
}

// A flush writes the whole store, not just the key being set: SetHighscore carries the earlier
// chapter and safe house values to disk with it.
TEST_F(SaveDataTest, AnUnflushedWriteRidesOnTheNextFlush) {
    SaveData::SetCurrentChapter(3);
    SaveData::SetCurrentSafeHouse(3, 6);
    SaveData::SetHighscore(40);
    Kill();
    EXPECT_EQ(SaveData::GetCurrentChapter(), 3);
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(3), 6);
    // Index 2 was never written and reads 0, so the value stored for index 3 does not leak into
    // other indexes.
    EXPECT_EQ(SaveData::GetCurrentSafeHouse(2), 0);
    EXPECT_EQ(SaveData::GetHighscore(), 40);
}

// Compares the getters with the defaults declared in SavedKeys, so the two cannot drift apart
// unnoticed, and requires that reading absent keys logs nothing.
TEST_F(SaveDataTest, AnEmptyStoreReadsTheFirstRunDefaults) {
    // The time getters fall back to the current time, so the clock has to stand still for the
    // comparisons further down to be exact.
    FreezeLocal(DateTime(2024, 5, 6, 10, 20, 30, DateTimeKind::Local));
    LogCapture log;
    struct IntRead {
        // A reference, so a row must name a key object that outlives the table, not a temporary.
        const SavedKey& key;
        std::function<int()> read;
    };
    // Flag getters are cast to int to compare with intDefault. Lambdas also wrap getters that need
    // an argument, and names such as QuestsComplete that serve as both setter and getter, where a
    // bare name would not tell std::function which one to take.
    const std::vector<IntRead> ints = {
        {SavedKeys::CurrentInventoryID, SaveData::GetInventoryID},
        {SavedKeys::HighScore, SaveData::GetHighscore},
        {SavedKeys::CurrentWeaponIndex, SaveData::GetCurrentWeaponIndex},
        {SavedKeys::DifficultyIndex, SaveData::GetCurrentDifficultyIndex},
        {SavedKeys::DifficultyKit, SaveData::GetCurrentKitDifficulty},
        {SavedKeys::CurrentChapter, SaveData::GetCurrentChapter},
        {SavedKeys::HighestChapter, SaveData::GetHighestChapter},
        {SavedKeys::NewCurrentSafeHouse_, [] { return SaveData::GetCurrentSafeHouse(0); }},
        {SavedKeys::TotalPlayerDeaths, SaveData::GetTotalDeathCount},
        {SavedKeys::MilestoneIndex, SaveData::GetPlayerDeathMilestone},
        {SavedKeys::RateButton, SaveData::GetRateButtonCounter},
        {SavedKeys::GamesPlayed, SaveData::GetGamesPlayed},
        {SavedKeys::AdsWatched_, [] { return SaveData::GetItemAdsWatched("crate"); }},
        {SavedKeys::QuestsComplete, [] { return SaveData::QuestsComplete(); }},
        {SavedKeys::RateMeShown, [] { return int(SaveData::RateMeAccepted()); }},
        {SavedKeys::StickControls, [] { return int(SaveData::StickControls()); }},
        {SavedKeys::No_Ads, [] { return int(SaveData::GetNoAds()); }},
        {SavedKeys::FppPurchased, [] { return int(SaveData::IsFPPPurchased()); }},
        {SavedKeys::GameMuted, [] { return int(SaveData::IsGameMuted()); }},
        {SavedKeys::HapticState, [] { return int(SaveData::AreHapticsOff()); }},
        {SavedKeys::MainPrizeCollected, [] { return int(SaveData::MainPrizeCollected()); }},
        {SavedKeys::FreeUpgradeGiven, [] { return int(SaveData::FreeUpgradeGiven()); }},
        {SavedKeys::FirstLevelUpGiven, [] { return int(SaveData::FirstLevelUpGiven()); }},
    };
    for (const IntRead& r : ints) EXPECT_EQ(r.read(), r.key.intDefault) << r.key.key;
    // The loop would still pass if a default changed in SavedKeys, because both sides would move
    // together. Literal checks like this one pin the number itself; here the default is 1, not 0.
    EXPECT_EQ(SaveData::GetCurrentDifficultyIndex(), 1);

    struct FloatRead {
        const SavedKey& key;
        std::function<float()> read;
    };
    const std::vector<FloatRead> floats = {
        {SavedKeys::CurrentJackpot, SaveData::GetCurrentJackpot},
        {SavedKeys::CurrentMaxCoins, SaveData::GetCurrentMaxCoins},
        {SavedKeys::CurrentCoinMultipler, SaveData::GetCurrentCoinMultiplier},
        {SavedKeys::GameplayTimer, SaveData::GetGameplayTimer},
    };
    // The floats are compared exactly: the getter has to hand back the declared default without
    // rounding.
    for (const FloatRead& r : floats) EXPECT_EQ(r.read(), r.key.floatDefault) << r.key.key;
    EXPECT_EQ(SaveData::GetCurrentMaxCoins(), 200.0f);
    EXPECT_EQ(SaveData::GetCurrentCoinMultiplier(), 1.0f);

    struct TextRead {
        const SavedKey& key;
        std::function<std::string()> read;
    };
    // The currencies are stored as text, so their defaults are checked as strings and an untouched
    // balance reads "0" rather than an empty text.
    const std::vector<TextRead> texts = {
        {SavedKeys::Coins, SaveData::GetCurrency},
        {SavedKeys::Premium_Currency, SaveData::GetPremiumCurrency},
        {SavedKeys::Scrap_Currency, SaveData::GetScrapCurrency},
        {SavedKeys::PlayerUpgrades, SaveData::GetPlayerUpgrades},
        {SavedKeys::CurrentWeapon, SaveData::GetCurrentWeapon},
        {SavedKeys::FPPEndTime, SaveData::GetFPPEndTime},
    };
    for (const TextRead& r : texts) EXPECT_EQ(r.read(), r.key.textDefault) << r.key.key;
    EXPECT_EQ(SaveData::GetCurrency(), "0");
    // Achievement keys are supplied by the caller and have no row in the table above; an unknown
    // one reads as empty.
    EXPECT_EQ(SaveData::GetAchievement("ach_1"), "");

    // With nothing saved, the last played time is the present, so the time elapsed since then
    // comes out as zero.
    EXPECT_EQ(SaveData::GetLastPlayedTime(), DeviceClock::Now());
    // The share time falls back to one second before now, here 10:20:29, so a comparison with the
    // current time finds it already past.
    EXPECT_EQ(SaveData::GetIncentiveShareTime(), DeviceClock::Now().AddSeconds(-1));
    SaveData::LoadUnlockedCharacters();
    EXPECT_TRUE(SaveData::unlockedCharacters.empty());
    EXPECT_FALSE(SaveData::IsWeaponUnlocked("Pistol"));
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

// Flags are stored as ints and only exactly 1 counts as true. This differs from the C++ conversion
// to bool, where 2 and -1 would be true as well.
TEST_F(SaveDataTest, FlagsAreTrueOnlyForOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        // SetNoAds takes no argument, so the raw SetInt is used to put values other than 1 under
        // its key.
        SaveData::SetInt("No_Ads", c.stored);
        SaveData::SetHapticState(c.stored);
        SaveData::SetMutedState(c.stored);
        EXPECT_EQ(SaveData::GetNoAds(), c.expected) << c.stored;
        EXPECT_EQ(SaveData::AreHapticsOff(), c.expected) << c.stored;
        EXPECT_EQ(SaveData::IsGameMuted(), c.expected) << c.stored;
        // The setter stores the number as given, without turning it into 0 or 1. The fallback -9
        // is none of the cases, so a missing key could not pass for a stored value.
        EXPECT_EQ(SaveData::GetInt("HapticState", -9), c.stored);
    }
}

// A value is not converted between kinds: the text "12" under HighScore reads as the default 0,
// not as 12, and an error names the key.
TEST_F(SaveDataTest, AValueOfTheWrongKindIsReportedAndReadsTheDefault) {
    PlayerPrefs::SetString("HighScore", "12");
    PlayerPrefs::SetInt("Coins", 500);
    PlayerPrefs::SetString("CurrentJackpot", "1.5");
    PlayerPrefs::SetFloat("DifficultyIndex", 3.0f);
    // Saving and reopening makes the getters work on what was read from the file, so the test also
    // covers that the kind of a value survives there: 3.0f must come back as a float and not as
    // the int 3.
    PlayerPrefs::Save();
    Kill();
    LogCapture log;
    EXPECT_EQ(SaveData::GetHighscore(), 0);
    EXPECT_EQ(SaveData::GetCurrency(), "0");
    EXPECT_EQ(SaveData::GetCurrentJackpot(), 0.0f);
    EXPECT_EQ(SaveData::GetCurrentDifficultyIndex(), 1);
    for (const char* key : {"\"HighScore\"", "\"Coins\"", "\"CurrentJackpot\"", "\"DifficultyIndex\""})
        EXPECT_TRUE(log.Contains(LogLevel::Error, key)) << key;
    // Stored zeros and empty texts are values, not damage.
    log.Clear();
    // These writes replace values of the wrong kind, so a setter can repair a damaged key. The
    // fallbacks passed below differ from the stored values, which tells a stored zero or empty
    // text from a missing one.
    SaveData::SetInt("HighScore", 0);
    SaveData::SetString("Coins", "");
    SaveData::SetFloat("CurrentJackpot", 0.0f);
    EXPECT_EQ(SaveData::GetInt("HighScore", 5), 0);
    EXPECT_EQ(SaveData::GetString("Coins", "0"), "");
    EXPECT_EQ(SaveData::GetFloat("CurrentJackpot", 5.0f), 0.0f);
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

// A file that cannot be parsed must not stop the game from starting, and must not be overwritten
// either: it is set aside under another name.
TEST_F(SaveDataTest, ADamagedStoreStartsFromDefaultsAndIsKept) {
    SaveData::SetHighscore(9);
    // The store is closed first, so the truncated JSON written next is what the following Open
    // finds.
    PlayerPrefs::Close();
    { std::ofstream(folder / PlayerPrefs::FileName, std::ios::trunc) << R"({"format": 1, "prefs": {"HighScore": )"; }
    // The capture starts before Open because the damage is reported while the file is being read.
    LogCapture log;
    PlayerPrefs::Open(folder);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "damaged"));
    EXPECT_EQ(SaveData::GetHighscore(), 0);
    EXPECT_EQ(SaveData::GetCurrentDifficultyIndex(), 1);
    // rfind with position 0 is a starts-with test. Whatever follows the prefix is left open; only
    // the number of files set aside is checked.
    int asideCount = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++asideCount;
    EXPECT_EQ(asideCount, 1);
}

// The two saved times use different texts. The last played time is fourteen digits from year to
// second; the share time is month/day/year with a 24-hour clock, and is stored one day ahead.
TEST_F(SaveDataTest, TimesRoundTripInTheirExactForms) {
    // The 250 milliseconds are there to show that they are dropped: the time read back ends at
    // second 9.
    FreezeLocal(DateTime(2024, 3, 5, 7, 8, 9, 250, DateTimeKind::Local));
    SaveData::UpdateLastPlayedTime();
    EXPECT_EQ(PlayerPrefs::GetString("LastPlayedTime"), "20240305070809");
    EXPECT_EQ(SaveData::GetLastPlayedTime(), DateTime(2024, 3, 5, 7, 8, 9));

    SaveData::SetIncentiveShareTime();
    // The month comes first: 5 March plus one day is written as 03/06/2024.
    EXPECT_EQ(PlayerPrefs::GetString("ShareReward"), "03/06/2024 07:08:09");
    Kill();
    EXPECT_EQ(SaveData::GetIncentiveShareTime(), DateTime(2024, 3, 6, 7, 8, 9));

    // The day after runs over the month and the year.
    FreezeLocal(DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind::Local));
    SaveData::SetIncentiveShareTime();
    EXPECT_EQ(PlayerPrefs::GetString("ShareReward"), "01/01/2024 23:59:59");
}

// Parsing is strict for both formats. A text that does not fit exactly gives the same fallback as
// a missing key, but with an error naming the key.
TEST_F(SaveDataTest, MalformedTimesAreReportedAndFallBack) {
    FreezeLocal(DateTime(2024, 5, 6, 10, 20, 30, DateTimeKind::Local));
    const DateTime now = DeviceClock::Now();
    // In order: 13 digits, 15 digits, punctuation, month 13, 30 February, hour 24, a leading
    // space, and a letter O in place of a zero. The last two are 14 characters long, so checking
    // the length is not enough.
    for (const char* text : {"2024050610203", "202405061020301", "2024-05-06 10:20", "20241306102030",
                             "20240230102030", "20240506242030", " 2024050610203", "2024O506102030"}) {
        // A new capture for each text, so an error logged for an earlier one cannot satisfy the
        // check for this one.
        LogCapture log;
        PrefsWrapper::SetString("LastPlayedTime", text);
        EXPECT_EQ(SaveData::GetLastPlayedTime(), now) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "LastPlayedTime")) << text;
    }
    // In order: month and day without leading zeros, no seconds, year first, month 13, 30
    // February, a trailing space, second 60, and dashes for slashes.
    for (const char* text : {"5/6/2024 10:20:30", "05/06/2024 10:20", "2024-05-06 10:20:30",
                             "13/06/2024 10:20:30", "02/30/2024 10:20:30", "05/06/2024 10:20:30 ",
                             "05/06/2024 10:20:60", "05-06-2024 10:20:30"}) {
        LogCapture log;
        SaveData::SetString("ShareReward", text);
        EXPECT_EQ(SaveData::GetIncentiveShareTime(), now.AddSeconds(-1)) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "ShareReward")) << text;
    }
    // An empty text is the same as none, and is not damage.
    LogCapture log;
    SaveData::SetString("ShareReward", "");
    EXPECT_EQ(SaveData::GetIncentiveShareTime(), now.AddSeconds(-1));
    EXPECT_TRUE(log.Entries().empty());
}

// Follows the semicolon-separated list from stored text to memory and back, including repeated
// loads and the wipe.
TEST_F(SaveDataTest, UnlockedCharactersLoadOnceAndSaveWithSeparators) {
    SaveData::SetString("UnlockedCharacters", "Alpha;;Beta;Alpha;Gamma");
    SaveData::LoadUnlockedCharacters();
    // Loading twice must not append the names again. The empty entry between the two semicolons
    // and the second Alpha are dropped as well.
    SaveData::LoadUnlockedCharacters();
    EXPECT_EQ(SaveData::unlockedCharacters, (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));

    // Beta is already in the list, so nothing is written and the stored text keeps its untidy
    // form.
    SaveData::UnlockCharacter("Beta");
    EXPECT_EQ(SaveData::GetString("UnlockedCharacters", ""), "Alpha;;Beta;Alpha;Gamma");  // untouched
    // A new name rewrites the whole text from memory, which also removes the empty entry and the
    // duplicate. Each name is followed by a semicolon, the last one included.
    SaveData::UnlockCharacter("Delta");
    Kill();
    EXPECT_EQ(SaveData::GetString("UnlockedCharacters", ""), "Alpha;Beta;Gamma;Delta;");
    EXPECT_TRUE(SaveData::IsCharacterUnlocked("Delta"));
    // Names are matched with regard to case.
    EXPECT_FALSE(SaveData::IsCharacterUnlocked("delta"));

    // The wipe empties the list in memory as well as the store, and it reaches disk by itself: the
    // key is still gone after the Kill.
    SaveData::ClearAllData();
    EXPECT_TRUE(SaveData::unlockedCharacters.empty());
    Kill();
    EXPECT_FALSE(SaveData::HasKey("UnlockedCharacters"));
    EXPECT_FALSE(SaveData::HasKey("HighScore"));
}

// Pins that the weapon calls have no effect: a weapon reads as locked even after UnlockWeapon, and
// the list stays empty. Code that needs weapon ownership cannot rely on them.
TEST_F(SaveDataTest, UnlockingWeaponsDoesNothing) {
    SaveData::UnlockWeapon("Pistol");
    SaveData::SaveUnlockedWeapons();
    SaveData::LoadUnlockedWeapons();
    EXPECT_FALSE(SaveData::IsWeaponUnlocked("Pistol"));
    EXPECT_TRUE(SaveData::unlockedWeapons.empty());
}

// insert returns false in second when the key is already in the set, so a duplicate fails and is
// named in the message.
TEST(SavedKeysTest, EveryKeyIsListedOnce) {
    std::set<std::string_view> seen;
    for (const SavedKey& k : SavedKeys::All()) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
    // The crate's rarity name and the VIP grant's flag must not share a key: they hold different kinds.
    EXPECT_NE(SaveData::KEY_CURRENT_FREECHEST_RARITY, SaveData::KEY_SUB_GRENADES);
}

// There is no common separator: some keys join their parts with an underscore, some with a dot or
// slash, and some with nothing, as in NextRefresh0. Each builder has to keep its own form for
// stored values to be found.
TEST(SavedKeysTest, KeysBuiltFromParts) {
    const std::vector<std::pair<std::string, std::string>> built = {
        {SavedKeys::NewCurrentSafeHouse(12), "NewCurrentSafeHouse_12"},
        {SavedKeys::ConsumableLoadout(2), "ConsumableLoadoutSlot2"},
        {SavedKeys::VaultConsumable("Shield"), "Vault.Consumable.Shield"},
        {SavedKeys::TotalAchievedOf("KillZombies"), "TotalAchievedKillZombies"},
        {SavedKeys::SideQuestCollectedOf("q1"), "SideQuestCollectedq1"},
        {SavedKeys::SideQuestCompletionShownOf("q1"), "SideQuestCompletionShownq1"},
        {SavedKeys::NextRefreshOf(0), "NextRefresh0"},
        {SavedKeys::CurrentQuestIndexOf(1), "S_CurrentQuestIndex1"},
        {SavedKeys::ForcedDropHasDropped(3, 14), "ForcedDrop.HasDropped_3_14"},
        {SavedKeys::SimpleFTUEShown("Canvas", "Button", "Hint"), "SimpleFTUE_Shown_Canvas/Button/Hint"},
        {SavedKeys::IAPAdsWatched("havlok_noads"), "IAPPurchaseButton.AdsWatchedhavlok_noads"},
        {SavedKeys::ItemAdsWatched("crate"), "AdsWatched_crate"},
    };
    for (const auto& [key, expected] : built) EXPECT_EQ(key, expected);
}

}  // namespace
