/*
 * Gives the game's saved values typed getters and setters over the preferences, with the key and
 * default taken from SavedKeys. Writes take one of two paths: this class's SetInt, SetFloat and
 * SetString flush at once, while setters that call PrefsWrapper leave the value pending until a
 * later flush. Reads go through PrefsWrapper, so a missing key or one of another kind gives the
 * default. Unlocked characters are held in a list in memory that is loaded from one text and
 * written back whole. HandleOldSaves converts a save from before the chapters and hands out its
 * bonuses.
 */
#include "foundation/SaveData.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "foundation/PrefsWrapper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "meta/ConsumablesManager.h"
#include "meta/CurrencyManager.h"
#include "meta/InventoryManager.h"
#include "meta/LootManager.h"
#include "meta/ProgressionManager.h"
#include "meta/UpgradeManager.h"
#include "run/ChapterManager.h"
#include "run/CustomControls.h"
#include "screens/UI_MainMenu.h"
#include "screens/UI_Store.h"
#include "ui/UIManager.h"

using engine::DateTime;
using engine::DeviceClock;
using engine::PlayerPrefs;
using engine::TimeSpan;

namespace game {
namespace {

// Saves the whole store, so values left pending by PrefsWrapper setters become durable along with
// the one just written.
void Flush() { PlayerPrefs::Save(); }

// A flag is true for exactly 1; a stored 2 or -1 reads as false. The key's default passes the same
// test.
bool ReadFlag(const SavedKey& key) { return PrefsWrapper::GetInt(key.key, key.intDefault) == 1; }
int ReadInt(const SavedKey& key) { return PrefsWrapper::GetInt(key.key, key.intDefault); }
float ReadFloat(const SavedKey& key) { return PrefsWrapper::GetFloat(key.key, key.floatDefault); }
// Text stored as empty comes back empty; the key's default stands in for a missing key or one of
// another kind.
std::string ReadText(const SavedKey& key) { return PrefsWrapper::GetString(key.key, key.textDefault); }

// Fixed-width decimal fields, as an exact date pattern reads them: digits only, no sign, no spaces.
bool Digits(std::string_view text, size_t at, size_t width, int& out) {
    // The caller must have checked that at + width lies within the text. After a failure out may
    // hold part of a number, so it must not be used.
    out = 0;
    for (size_t i = at; i < at + width; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return false;
        // Builds the number from the left: "07" gives 0, then 0 * 10 + 7 = 7. Fields here are at
        // most four digits wide, so an int cannot overflow.
        out = out * 10 + (c - '0');
    }
    return true;
}

// Digits admits no sign, so the time of day needs upper bounds alone. The year, month and day are
// left for TryCreate to accept or refuse.
std::optional<DateTime> Build(int year, int month, int day, int hour, int minute, int second) {
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::TryCreate(year, month, day, hour, minute, second);
}

// "MM/dd/yyyy HH:mm:ss"
std::string ExactText(const DateTime& t) {
    // The month comes first and each field is padded with zeros: 7 March 2024, 9:05 in the
    // morning, becomes "03/07/2024 09:05:00". ParseExactText relies on these fixed positions.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

std::optional<DateTime> ParseExactText(std::string_view s) {
    // The length is tested first, since the tests after it index straight into the text.
    if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int month, day, year, hour, minute, second;
    // The fields are unset until Digits fills them, and the chain stops at the first bad one;
    // returning here keeps the remaining ones from being read.
    if (!Digits(s, 0, 2, month) || !Digits(s, 3, 2, day) || !Digits(s, 6, 4, year) || !Digits(s, 11, 2, hour) ||
        !Digits(s, 14, 2, minute) || !Digits(s, 17, 2, second))
        return std::nullopt;
    return Build(year, month, day, hour, minute, second);
}

// "yyyyMMddHHmmss"
std::string LastPlayedText(const DateTime& t) {
    // The same moment as above becomes "20240307090500". With no separators the fixed widths are
    // what lets it be read back, and the order from year to second makes later times sort later as
    // text.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                  t.Second());
    return buf;
}

std::optional<DateTime> ParseLastPlayedText(std::string_view s) {
    // Four digits of year and five fields of two make 14. The length must match before Digits may
    // index, and "202437090500", with its month and day unpadded, is refused here.
    if (s.size() != 14) return std::nullopt;
    int year, month, day, hour, minute, second;
    if (!Digits(s, 0, 4, year) || !Digits(s, 4, 2, month) || !Digits(s, 6, 2, day) || !Digits(s, 8, 2, hour) ||
        !Digits(s, 10, 2, minute) || !Digits(s, 12, 2, second))
        return std::nullopt;
    return Build(year, month, day, hour, minute, second);
}

// Reports and nothing more: the caller returns the fallback, and the bad text stays stored until
// the next write to that key.
void ReportBadTime(std::string_view key, const std::string& text, const DateTime& fallback) {
    engine::Debug::LogError("Saved time \"" + std::string(key) + "\" = '" + text + "' does not parse; using " +
                            fallback.ToString());
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// Filled by LoadUnlockedCharacters, which has to run before the first UnlockCharacter: saving
// writes the whole list, so names not yet loaded would be lost from the stored text.
std::vector<std::string> SaveData::unlockedCharacters;
std::vector<std::string> SaveData::unlockedWeapons;

// Each call to one of these three setters costs a save of the store. A group of values that belong
// together can go through PrefsWrapper, followed by one flush.
void SaveData::SetInt(std::string_view key, int value) {
    PlayerPrefs::SetInt(key, value);
    Flush();
}

void SaveData::SetFloat(std::string_view key, float value) {
    PlayerPrefs::SetFloat(key, value);
    Flush();
}

void SaveData::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::SetString(key, value);
    Flush();
}

// Writes go straight to PlayerPrefs, but reads take the PrefsWrapper path, which logs a value of
// another kind and returns the default in its place.
int SaveData::GetInt(std::string_view key, int defaultValue) { return PrefsWrapper::GetInt(key, defaultValue); }

float SaveData::GetFloat(std::string_view key, float defaultValue) {
    return PrefsWrapper::GetFloat(key, defaultValue);
}

std::string SaveData::GetString(std::string_view key, std::string_view defaultValue) {
    return PrefsWrapper::GetString(key, defaultValue);
}

bool SaveData::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

void SaveData::ClearAllData() {
    PlayerPrefs::DeleteAll();
    // The list in memory has to go as well, or the next UnlockCharacter would write the deleted
    // names back.
    unlockedCharacters.clear();
    Flush();
}

void SaveData::SetRateMeAccepted() { SetInt(SavedKeys::RateMeShown.key, 1); }
bool SaveData::RateMeAccepted() { return ReadFlag(SavedKeys::RateMeShown); }

void SaveData::SetCurrentInventoryID(int id) { SetInt(SavedKeys::CurrentInventoryID.key, id); }
int SaveData::GetInventoryID() { return ReadInt(SavedKeys::CurrentInventoryID); }

void SaveData::SetHighscore(int score) { SetInt(SavedKeys::HighScore.key, score); }
int SaveData::GetHighscore() { return ReadInt(SavedKeys::HighScore); }

bool SaveData::StickControls() { return ReadFlag(SavedKeys::StickControls); }
void SaveData::StickControls(bool value) {
    SetInt(SavedKeys::StickControls.key, value ? 1 : 0);
    // The running controls keep their own copy of the setting, so it is changed together with the
    // stored one and the choice applies without a reload.
    CustomControls::stickControls = value;
}

// The three currencies are kept as text exactly as the caller formats it; nothing here checks that
// it is a number.
void SaveData::SaveCurrency(std::string_view amount) { SetString(SavedKeys::Coins.key, amount); }
std::string SaveData::GetCurrency() { return ReadText(SavedKeys::Coins); }
void SaveData::SavePremiumCurrency(std::string_view amount) { SetString(SavedKeys::Premium_Currency.key, amount); }
std::string SaveData::GetPremiumCurrency() { return ReadText(SavedKeys::Premium_Currency); }
void SaveData::SaveScrapCurrency(std::string_view amount) { SetString(SavedKeys::Scrap_Currency.key, amount); }
std::string SaveData::GetScrapCurrency() { return ReadText(SavedKeys::Scrap_Currency); }

void SaveData::SetPlayerUpgrades(std::string_view record) { SetString(SavedKeys::PlayerUpgrades.key, record); }
std::string SaveData::GetPlayerUpgrades() { return ReadText(SavedKeys::PlayerUpgrades); }

void SaveData::SetCurrentJackpot(float value) { SetFloat(SavedKeys::CurrentJackpot.key, value); }
float SaveData::GetCurrentJackpot() { return ReadFloat(SavedKeys::CurrentJackpot); }

void SaveData::SetCurrentWeapon(std::string_view weaponID) { SetString(SavedKeys::CurrentWeapon.key, weaponID); }
std::string SaveData::GetCurrentWeapon() { return ReadText(SavedKeys::CurrentWeapon); }
void SaveData::SetCurrentWeaponIndex(int index) { SetInt(SavedKeys::CurrentWeaponIndex.key, index); }
int SaveData::GetCurrentWeaponIndex() { return ReadInt(SavedKeys::CurrentWeaponIndex); }

// The id itself serves as the key, without a prefix, so it must differ from every other saved key.
void SaveData::SetAchievement(std::string_view id, std::string_view data) { SetString(id, data); }
std::string SaveData::GetAchievement(std::string_view id) { return GetString(id, ""); }

void SaveData::SetNoAds() {
    SetInt(SavedKeys::No_Ads.key, 1);
    // The flag is stored and flushed before the store screen is told, so the purchase is already
    // on record when the screen changes.
    UI_Store::DisableNoAds();
}
bool SaveData::GetNoAds() { return ReadFlag(SavedKeys::No_Ads); }

void SaveData::SetFPPEndTime(std::string_view exactTime) { SetString(SavedKeys::FPPEndTime.key, exactTime); }
std::string SaveData::GetFPPEndTime() { return ReadText(SavedKeys::FPPEndTime); }
void SaveData::SetFPPPurchased() { SetInt(SavedKeys::FppPurchased.key, 1); }
bool SaveData::IsFPPPurchased() { return ReadFlag(SavedKeys::FppPurchased); }

void SaveData::SetCurrentDifficultyIndex(int index) { SetInt(SavedKeys::DifficultyIndex.key, index); }
int SaveData::GetCurrentDifficultyIndex() { return ReadInt(SavedKeys::DifficultyIndex); }
void SaveData::SetCurrentKitDifficulty(int difficulty) { SetInt(SavedKeys::DifficultyKit.key, difficulty); }
int SaveData::GetCurrentKitDifficulty() { return ReadInt(SavedKeys::DifficultyKit); }
void SaveData::SetCurrentMilestone(int milestone) { SetInt(SavedKeys::CurrentMilstone.key, milestone); }

// The chapter and safe house setters do not flush. A caller that needs them to survive a sudden
// end must follow them with a flushing write.
void SaveData::SetCurrentChapter(int chapter) { PrefsWrapper::SetInt(SavedKeys::CurrentChapter.key, chapter); }
int SaveData::GetCurrentChapter() { return ReadInt(SavedKeys::CurrentChapter); }
void SaveData::SetHighestChapter(int chapter) { PrefsWrapper::SetInt(SavedKeys::HighestChapter.key, chapter); }
int SaveData::GetHighestChapter() { return ReadInt(SavedKeys::HighestChapter); }
void SaveData::SetCurrentSafeHouse(int chapter, int level) {
    // The key is built from the chapter, so each chapter keeps a level of its own; the getter
    // shares one default among them.
    PrefsWrapper::SetInt(SavedKeys::NewCurrentSafeHouse(chapter), level);
}
int SaveData::GetCurrentSafeHouse(int chapter) {
    return PrefsWrapper::GetInt(SavedKeys::NewCurrentSafeHouse(chapter), SavedKeys::NewCurrentSafeHouse_.intDefault);
}

void SaveData::SetCurrentMaxCoins(float value) { SetFloat(SavedKeys::CurrentMaxCoins.key, value); }
float SaveData::GetCurrentMaxCoins() { return ReadFloat(SavedKeys::CurrentMaxCoins); }
void SaveData::SetCurrentCoinsMultiplier(float value) { SetFloat(SavedKeys::CurrentCoinMultipler.key, value); }
float SaveData::GetCurrentCoinMultiplier() { return ReadFloat(SavedKeys::CurrentCoinMultipler); }

void SaveData::SetMutedState(int muted) { SetInt(SavedKeys::GameMuted.key, muted); }
bool SaveData::IsGameMuted() { return ReadFlag(SavedKeys::GameMuted); }
// The stored value means off: 1 silences haptics and 0 leaves them on, the reverse of what a
// caller might pass for a state.
void SaveData::SetHapticState(int off) { SetInt(SavedKeys::HapticState.key, off); }
bool SaveData::AreHapticsOff() { return ReadFlag(SavedKeys::HapticState); }

void SaveData::SetPlayerDeathCount(int count) { SetInt(SavedKeys::TotalPlayerDeaths.key, count); }
int SaveData::GetTotalDeathCount() { return ReadInt(SavedKeys::TotalPlayerDeaths); }
void SaveData::SetPlayerDeathMilestoneIndex(int index) { SetInt(SavedKeys::MilestoneIndex.key, index); }
int SaveData::GetPlayerDeathMilestone() { return ReadInt(SavedKeys::MilestoneIndex); }

// Left pending, without a flush. The text holds whole seconds, so fractions of the current time
// are dropped.
void SaveData::UpdateLastPlayedTime() {
    PrefsWrapper::SetString(SavedKeys::LastPlayedTime.key, LastPlayedText(DeviceClock::Now()));
}

DateTime SaveData::GetLastPlayedTime() {
    // Now is the answer both for a missing time and for one that does not parse, so a caller
    // measuring the time since last play finds about zero rather than a huge gap. Just the second
    // case is logged.
    DateTime now = DeviceClock::Now();
    std::string text = PrefsWrapper::GetString(SavedKeys::LastPlayedTime.key, "");
    if (text.empty()) return now;
    if (auto t = ParseLastPlayedText(text)) return *t;
    ReportBadTime(SavedKeys::LastPlayedTime.key, text, now);
    return now;
}

void SaveData::SetGameplayTimer(float seconds) { SetFloat(SavedKeys::GameplayTimer.key, seconds); }
float SaveData::GetGameplayTimer() { return ReadFloat(SavedKeys::GameplayTimer); }

void SaveData::SetRateButtonCounter(int count) { SetInt(SavedKeys::RateButton.key, count); }
int SaveData::GetRateButtonCounter() { return ReadInt(SavedKeys::RateButton); }

void SaveData::SetIncentiveShareTime() {
    // Stores a moment one day ahead, not the present one: called on 7 March 2024 at 09:05:00, it
    // writes "03/08/2024 09:05:00".
    SetString(SavedKeys::ShareReward.key, ExactText(DeviceClock::Now().AddDays(1)));
}

DateTime SaveData::GetIncentiveShareTime() {
    // One second in the past, so that without a usable stored time a caller comparing it with the
    // clock finds the wait already over.
    DateTime fallback = DeviceClock::Now().AddSeconds(-1);
    std::string text = PrefsWrapper::GetString(SavedKeys::ShareReward.key, "");
    if (text.empty()) return fallback;
    if (auto t = ParseExactText(text)) return *t;
    ReportBadTime(SavedKeys::ShareReward.key, text, fallback);
    return fallback;
}

void SaveData::SetGamesPlayed(int count) { SetInt(SavedKeys::GamesPlayed.key, count); }
int SaveData::GetGamesPlayed() { return ReadInt(SavedKeys::GamesPlayed); }

void SaveData::SetItemAdsWatched(std::string_view itemID, int count) {
    SetInt(SavedKeys::ItemAdsWatched(itemID), count);
}
int SaveData::GetItemAdsWatched(std::string_view itemID) {
    return PrefsWrapper::GetInt(SavedKeys::ItemAdsWatched(itemID), SavedKeys::AdsWatched_.intDefault);
}

// The overload without an argument reads and the one with an argument writes. Writes through these
// pairs stay pending until a later flush.
int SaveData::QuestsComplete() { return ReadInt(SavedKeys::QuestsComplete); }
void SaveData::QuestsComplete(int value) { PrefsWrapper::SetInt(SavedKeys::QuestsComplete.key, value); }
bool SaveData::MainPrizeCollected() { return ReadFlag(SavedKeys::MainPrizeCollected); }
void SaveData::MainPrizeCollected(bool value) {
    PrefsWrapper::SetInt(SavedKeys::MainPrizeCollected.key, value ? 1 : 0);
}
bool SaveData::FreeUpgradeGiven() { return ReadFlag(SavedKeys::FreeUpgradeGiven); }
void SaveData::FreeUpgradeGiven(bool value) { PrefsWrapper::SetInt(SavedKeys::FreeUpgradeGiven.key, value ? 1 : 0); }
bool SaveData::FirstLevelUpGiven() { return ReadFlag(SavedKeys::FirstLevelUpGiven); }
void SaveData::FirstLevelUpGiven(bool value) {
    PrefsWrapper::SetInt(SavedKeys::FirstLevelUpGiven.key, value ? 1 : 0);
}

// Adds to the list without clearing it, and skips empty and known names, so a second load changes
// nothing. For "a;b;" the pieces are "a", "b" and an empty one at start 4, the text's size, where
// substr is still valid; start then becomes 5 and the loop ends.
void SaveData::LoadUnlockedCharacters() {
    std::string text = ReadText(SavedKeys::UnlockedCharacters);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        if (!name.empty() && !Contains(unlockedCharacters, name)) unlockedCharacters.push_back(std::move(name));
        start = end + 1;
    }
}

void SaveData::SaveUnlockedCharacters() {
    std::string text;
    // Each name is closed by a semicolon, so a name must not contain one: "a;b" would load as two
    // characters.
    for (const std::string& name : unlockedCharacters) text += name + ";";
    SetString(SavedKeys::UnlockedCharacters.key, text);
}

void SaveData::UnlockCharacter(std::string_view name) {
    // Keeps the list free of duplicates and spares a save when nothing changes.
    if (Contains(unlockedCharacters, name)) return;
    unlockedCharacters.emplace_back(name);
    SaveUnlockedCharacters();
}

bool SaveData::IsCharacterUnlocked(std::string_view name) { return Contains(unlockedCharacters, name); }

void SaveData::LoadUnlockedWeapons() {}
void SaveData::UnlockWeapon(std::string_view name) {}
void SaveData::SaveUnlockedWeapons() {}
bool SaveData::IsWeaponUnlocked(std::string_view id) { return Contains(unlockedWeapons, id); }

void SaveData::HandleOldSaves() {
    // A safe house above 0 under the old key marks a save that still needs converting. The next
    // write sets it to 0, so later calls return here and the gifts are not handed out twice.
    if (ReadInt(SavedKeys::CurrentSafeHouse) <= 0) return;

    PrefsWrapper::SetInt(SavedKeys::CurrentSafeHouse.key, 0);
    PrefsWrapper::SetString(SavedKeys::GeneratedElites.key, "");   // the elites are generated anew
    SetHighestChapter(1);
    SetCurrentChapter(1);

    using Consumable = ConsumablesManager::Consumable;
    for (Consumable c : {Consumable::Grenade, Consumable::FreezeGrenade, Consumable::Mercenary,
                         Consumable::FieryBullets, Consumable::Shield})
        ConsumablesManager::AddConsumableAmount(3, c, false);

    for (auto& [id, weapon] : *InventoryManager::GetCurrentItems(InventoryItemType::Weapon)) weapon.currentItemLevel = 1;
    // The lookup entries are copies; the saved list must drop its levels too, or they return at the next start.
    if (InventoryManager* inventory = InventoryManager::instance.get())
        for (InventoryItem& weapon : inventory->currentInventory.weapons) weapon.currentItemLevel = 1;
    // Must follow both loops, so that the levels are already 1 when the inventory is saved.
    InventoryManager::SaveInventory();

    // Stores an empty text rather than removing the key, so GetPlayerUpgrades returns "" and not
    // the key's default.
    PrefsWrapper::SetString(SavedKeys::PlayerUpgrades.key, "");

    ChapterManager* chapters = ChapterManager::instance.get();
    if (chapters) {
        // The stored chapter was set above; the live manager is moved too, so that the current
        // session agrees with the save. Without a manager the conversion still goes on.
        chapters->currentChapterIndex = 1;
        chapters->currentSafeHouseIndex = 0;
    } else {
        engine::Debug::LogError("[SaveData] No chapter manager to move the old save onto the chapters");
    }

    // The bonus: the sixth cash pack at the first level of chapter 2.
    const UI_Store* store = UI_Store::instance.get();
    // Stays 1 when the pack cannot be read, so the player still gets the plain upgrade cost.
    double packMultiplier = 1;
    if (store && store->cashPackPurchaseInfo.size() > 5)
        packMultiplier = store->cashPackPurchaseInfo[5].currencyPackMulti;
    else
        engine::Debug::LogError("[SaveData] No sixth cash pack on a store screen; the old save gets the bonus cash "
                                "without the pack's multiplier");
    // Worked out after the chapter indexes have moved, since the cost belongs to the current safe
    // house. A cost of 200 with a multiplier of 3 adds 600.
    CurrencyManager::AddCurrency(ProgressionManager::GetCurrentSafeHouseUpgradeCost() * packMultiplier);

    // And a legendary chest, flying in from the store button.
    LootManager* loot = LootManager::instance.get();
    if (loot) {
        // Just the starting point of the flight: it keeps its initial value when the store or
        // camera is missing, and the chest is given all the same.
        engine::Vector3 from;
        const engine::Camera* camera = UIManager::CameraUI();
        if (store && camera)
            from = camera->WorldToScreenPoint(store->transform()->position());
        else
            engine::Debug::LogWarning("[SaveData] No store screen or interface camera; the old save's chest flies "
                                      "in from the screen's corner");
        loot->AddToCurrentLoot(from, LootManager::PopulateLegendaryIAPChest());
    } else {
        engine::Debug::LogError("[SaveData] No loot manager; the old save's legendary chest was not given");
    }
    // Raised whichever branches were taken above, so it tells that the conversion ran, not that
    // each gift arrived.
    UI_MainMenu::gotBonusFromOldSave = true;

    UpgradeManager::Reset();
    // This write flushes, and with it the pending PrefsWrapper values from above, the cleared old
    // key among them. Further changes to the save belong before this point.
    SetString(SavedKeys::FreeChestRarity.key, "Rare");
    Flush();
}

}  // namespace game
