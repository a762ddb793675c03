/*
 * Tracks which chapter and level the player is on and answers questions about the chapter data.
 * Init loads the progress from the save and fits it to the chapters that exist; OnLevelBeaten then
 * moves it forward and writes each step back. Levels are counted from 0 within a chapter, and two
 * methods convert between that and a count running across all chapters. Most lookups tolerate a
 * missing manager or a bad index by returning an empty or default value.
 */
#include "run/ChapterManager.h"

#include <algorithm>

#include "enemies/EnemyManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/EnumFields.h"

namespace game {

HAVLOK_COMPONENT(ChapterManager)

namespace {

// Without a roster boss levels play as elite levels, the roster's own default.
bool BossesEnabled() { return EnemyManager::instance && EnemyManager::instance->bossesEnabled; }

}  // namespace

// ---- Chapter ----

int ChapterManager::Chapter::NumberOfLevels() const {
    // Vehicle levels are left out, so 10 levels with 2 vehicle levels count as 8, matching the
    // numbers shown by GetDisplayLevelNumber.
    return LevelCount() - static_cast<int>(vehicleIndices.size());
}

GameMode ChapterManager::Chapter::GetLevelGamemode(int level) const {
    bool vehicle = std::find(vehicleIndices.begin(), vehicleIndices.end(), level) != vehicleIndices.end();
    return vehicle ? GameMode::Vehicle : GameMode::Standard;
}

// Numbers only the standard levels, from 1. With vehicleIndices 2 and 5, level 3 has one vehicle
// level before it and shows 3 - 1 + 1 = 3, while level 5 shows the bonus text.
std::string ChapterManager::Chapter::GetDisplayLevelNumber(int level) const {
    int vehiclesBefore = 0;
    for (int index : vehicleIndices) {
        if (index < level) {
            ++vehiclesBefore;
            continue;
        }
        if (index == level) return "BONUS LEVEL!";
        // Stopping at the first larger index relies on vehicleIndices being in ascending order;
        // with 5 before 2, level 3 would show 4.
        break;
    }
    return std::to_string(level - vehiclesBefore + 1);
}

std::string ChapterManager::Chapter::GetDisplayLevelMax() const { return std::to_string(NumberOfLevels()); }

Weapon::Model ChapterManager::Chapter::GetVehicleWeapon(int level) const {
    auto it = std::find(vehicleIndices.begin(), vehicleIndices.end(), level);
    if (it == vehicleIndices.end()) {
        engine::Debug::LogError("Getting vehicle weapon for non-vehicle level!");
        return Weapon::Model::Vehicle_Chaingun;
    }
    // vehicleWeapons runs parallel to vehicleIndices: with indices 2 and 5, level 5 takes weapon
    // 1. The two lists must be edited together.
    size_t at = static_cast<size_t>(it - vehicleIndices.begin());
    if (at >= vehicleWeapons.size()) {
        engine::Debug::LogError("[ChapterManager] Vehicle level " + std::to_string(level) +
                                " has no weapon in vehicleWeapons; using Vehicle_Chaingun");
        return Weapon::Model::Vehicle_Chaingun;
    }
    return vehicleWeapons[at];
}

// With bosses off, the boss level counts as a miniboss level as well; IsBossLevel is then false
// for it.
bool ChapterManager::Chapter::GetIsMinibossLevel(int level) const {
    if (BossesEnabled()) return level == eliteIndex;
    return level == eliteIndex || level == bossIndex;
}

std::vector<Rarity> ChapterManager::Chapter::GetRaritiesWithNoDrops() const {
    std::vector<Rarity> missing;
    // Goes through the rarities rather than the loot, so each missing one is listed once.
    for (Rarity r : EnumValues<Rarity>()) {
        bool dropped = std::any_of(loot.begin(), loot.end(), [r](const ZoneLootItem& row) { return row.rarity == r; });
        if (!dropped) missing.push_back(r);
    }
    return missing;
}

std::vector<ZoneLootItem> ChapterManager::Chapter::GetWeaponsWithRarity(Rarity rarity) const {
    std::vector<ZoneLootItem> rows;
    for (const ZoneLootItem& row : loot)
        if (row.rarity == rarity) rows.push_back(row);
    return rows;
}

std::string ChapterManager::Chapter::GetForcedOkitForLevel(int level) const {
    // The first entry for a level wins if there are several; an empty string means nothing is
    // forced.
    for (const OkitSetWithLevelIndex& entry : forcedOkits)
        if (entry.levelIndex == level) return entry.okitSet;
    return {};
}

// ---- Manager ----

void ChapterManager::Init() {
    if (!instance) instance = this;

    highestChapterIndex = SaveData::GetHighestChapter();
    currentChapterIndex = SaveData::GetCurrentChapter();
    // The current chapter may not lie beyond the highest one reached, and the correction is saved
    // at once.
    if (currentChapterIndex > highestChapterIndex) {
        currentChapterIndex = highestChapterIndex;
        SaveData::SetCurrentChapter(currentChapterIndex);
    }
    // A positive value here overrides both indices read above with 1, the second chapter, and
    // saves them.
    if (PrefsWrapper::GetInt(SavedKeys::CurrentSafeHouse.key, SavedKeys::CurrentSafeHouse.intDefault) > 0) {
        currentChapterIndex = 1;
        highestChapterIndex = 1;
        SaveData::SetCurrentChapter(currentChapterIndex);
        SaveData::SetHighestChapter(highestChapterIndex);
    }

    // A save from a game with more chapters (or a damaged one) is kept as it is; play stays inside the data.
    int last = std::max(ChapterCount() - 1, 0);
    if (chapters.empty()) engine::Debug::LogError("[ChapterManager] No chapters are set");
    auto clamp = [&](int& index, const char* what) {
        // Changes only the index in memory; nothing is written to the save.
        int clamped = std::clamp(index, 0, last);
        if (clamped != index)
            engine::Debug::LogWarning("[ChapterManager] Saved " + std::string(what) + " " + std::to_string(index) +
                                      " is outside the chapters; using " + std::to_string(clamped));
        index = clamped;
    };
    clamp(highestChapterIndex, "highest chapter");
    clamp(currentChapterIndex, "current chapter");

    // Must come after the clamping, since the level is looked up by the final chapter index.
    currentSafeHouseIndex = LoadSafeHouseIndex(currentChapterIndex);
}

// Reads a chapter's saved level and fits it to the chapter: a saved 12 in a chapter of 10 levels
// gives 9. An unknown chapter gives 0.
int ChapterManager::LoadSafeHouseIndex(int chapterIndex) const {
    int saved = SaveData::GetCurrentSafeHouse(chapterIndex);
    if (chapterIndex < 0 || chapterIndex >= ChapterCount()) return 0;
    int last = std::max(chapters[chapterIndex].LevelCount() - 1, 0);
    int clamped = std::clamp(saved, 0, last);
    if (clamped != saved)
        engine::Debug::LogWarning("[ChapterManager] Saved level " + std::to_string(saved) + " of chapter " +
                                  std::to_string(chapterIndex) + " is outside its levels; using " +
                                  std::to_string(clamped));
    return clamped;
}

// Returns a copy, so changes made to the result do not reach the manager.
ChapterManager::Chapter ChapterManager::CurrentChapter() {
    ChapterManager* m = instance.get();
    if (!m) {
        engine::Debug::LogError("[ChapterManager] No chapter manager; using an empty chapter");
        return {};
    }
    if (m->currentChapterIndex < 0 || m->currentChapterIndex >= m->ChapterCount()) {
        engine::Debug::LogError("[ChapterManager] Chapter " + std::to_string(m->currentChapterIndex) +
                                " does not exist; using an empty chapter");
        return {};
    }
    return m->chapters[m->currentChapterIndex];
}

// Avoids the copy and logs nothing. The pointer goes into the chapters vector, so it must not be
// kept across a change to that list.
const ChapterManager::Chapter* ChapterManager::CurrentChapterOrNull() {
    const ChapterManager* m = instance.get();
    if (!m || m->currentChapterIndex < 0 || m->currentChapterIndex >= m->ChapterCount()) return nullptr;
    return &m->chapters[static_cast<size_t>(m->currentChapterIndex)];
}

int ChapterManager::ChapterIndependentSafeHouseIndex() const {
    return GetLevelFromChapterSpecificLevel(currentSafeHouseIndex, currentChapterIndex);
}

// Adds the lengths of all earlier chapters. With chapters of 5, 7 and 10 levels, level 3 of
// chapter 2 becomes 3 + 5 + 7 = 15. Chapter 0 or below leaves the level unchanged.
int ChapterManager::GetLevelFromChapterSpecificLevel(int level, int chapterIndex) const {
    if (chapterIndex <= 0) return level;
    int end = std::min(chapterIndex, ChapterCount());
    for (int c = 0; c < end; ++c) level += chapters[c].LevelCount();
    return level;
}

// Reverses GetLevelFromChapterSpecificLevel by taking off chapter lengths until the rest fits.
// With lengths 5, 7 and 10, level 15 goes to 10, then 3, which lies in chapter 2. Both output
// values are set on every path, even when null is returned.
const ChapterManager::Chapter* ChapterManager::FindChapterOfLevel(int level, int& levelInChapter,
                                                                  int& chapterIndex) const {
    levelInChapter = level;
    chapterIndex = 0;
    if (chapters.empty()) {
        engine::Debug::LogError("[ChapterManager] No chapters are set; using an empty chapter");
        return nullptr;
    }
    for (int c = 0; c < ChapterCount(); ++c) {
        if (levelInChapter - chapters[c].LevelCount() < 0) {
            chapterIndex = c;
            return &chapters[c];
        }
        levelInChapter -= chapters[c].LevelCount();
    }
    // A level past the end stays with the last chapter and keeps the remainder: with 22 levels in
    // all, level 25 gives levelInChapter 3.
    chapterIndex = ChapterCount() - 1;
    return &chapters.back();
}

ChapterManager::Chapter ChapterManager::GetChapterOfLevel(int level, int& levelInChapter, int& chapterIndex) const {
    const Chapter* c = FindChapterOfLevel(level, levelInChapter, chapterIndex);
    return c ? *c : Chapter{};
}

ChapterManager::Chapter ChapterManager::GetChapterOfLevel(int level, int& levelInChapter) const {
    // Left without a value because FindChapterOfLevel writes it before anything reads it.
    int chapterIndex;
    return GetChapterOfLevel(level, levelInChapter, chapterIndex);
}

ChapterManager::Chapter ChapterManager::GetChapterOfLevel(int level) const {
    int levelInChapter, chapterIndex;
    return GetChapterOfLevel(level, levelInChapter, chapterIndex);
}

bool ChapterManager::IsBossLevel() {
    ChapterManager* m = instance.get();
    // With bosses disabled no level is a boss level, whatever bossIndex says.
    if (!BossesEnabled() || !m) return false;
    if (m->currentChapterIndex < 0 || m->currentChapterIndex >= m->ChapterCount()) return false;
    return m->currentSafeHouseIndex == m->chapters[m->currentChapterIndex].bossIndex;
}

// Switches chapter and saves the choice but does not raise highestChapterIndex. A chapter already
// reached resumes at its saved level, and one beyond that starts at level 0.
void ChapterManager::SetChapter(int chapterIndex) {
    if (chapterIndex < 0 || chapterIndex >= ChapterCount()) {
        engine::Debug::LogError("[ChapterManager] SetChapter: chapter " + std::to_string(chapterIndex) +
                                " does not exist");
        return;
    }
    currentChapterIndex = chapterIndex;
    SaveData::SetCurrentChapter(currentChapterIndex);
    if (currentChapterIndex > highestChapterIndex)
        currentSafeHouseIndex = 0;
    else
        currentSafeHouseIndex = LoadSafeHouseIndex(currentChapterIndex);
}

void ChapterManager::OnLevelBeaten() {
    // An invalid chapter counts as having no levels, so the code below treats it as finished.
    int levels = (currentChapterIndex >= 0 && currentChapterIndex < ChapterCount())
                     ? chapters[currentChapterIndex].LevelCount()
                     : 0;
    // In a chapter of 10 levels, beating index 8 moves on to 9, while beating 9 ends the chapter.
    if (currentSafeHouseIndex + 1 < levels) {
        ++currentSafeHouseIndex;
        SaveData::SetCurrentSafeHouse(currentChapterIndex, currentSafeHouseIndex);
        return;
    }

    // Reset before the branches below, so whichever chapter comes next starts at its first level.
    currentSafeHouseIndex = 0;
    SaveData::SetCurrentSafeHouse(currentChapterIndex, 0);
    // With five chapters, finishing index 3 stores 4 as the chapter to unlock and leaves the
    // current chapter at 3; finishing index 2 can still lead on to 3.
    if (currentChapterIndex >= ChapterCount() - 2) {
        // The last entry of the list is never entered: the chapter repeats and the next one waits for an update.
        UnlockChapterOnUpdate(currentChapterIndex + 1);
    } else if (currentChapterIndex == highestChapterIndex) {
        // Reached only when the newest open chapter was beaten; an earlier one just moves on to
        // its successor.
        UnlockNewChapter();
    } else {
        ++currentChapterIndex;
        SaveData::SetCurrentChapter(currentChapterIndex);
        // Replaying an earlier chapter leads into the next one from its start, also after a restart.
        SaveData::SetCurrentSafeHouse(currentChapterIndex, 0);
    }
}

// Opens the chapter after the highest one and makes it current. It leaves currentSafeHouseIndex
// alone, which OnLevelBeaten has already set to 0.
void ChapterManager::UnlockNewChapter() {
    int next = highestChapterIndex + 1;
    if (next >= ChapterCount()) {
        engine::Debug::LogError("[ChapterManager] UnlockNewChapter: chapter " + std::to_string(next) +
                                " does not exist");
        return;
    }
    // Done before currentChapterIndex changes, so it resets the chapter being left.
    SaveData::SetCurrentSafeHouse(currentChapterIndex, 0);
    currentChapterIndex = next;
    highestChapterIndex = next;
    SaveData::SetCurrentChapter(currentChapterIndex);
    SaveData::SetHighestChapter(highestChapterIndex);
    // Set only on a real unlock, after both indices have been saved.
    chapterUnlockScreenPending = true;
}

// Reads the stored chapter index; the overload taking a value writes it under the same key.
int ChapterManager::UnlockChapterOnUpdate() const {
    return PrefsWrapper::GetInt(SavedKeys::ChapterManager_UnlockChapterOnUpdate.key,
                                SavedKeys::ChapterManager_UnlockChapterOnUpdate.intDefault);
}

void ChapterManager::UnlockChapterOnUpdate(int value) {
    PrefsWrapper::SetInt(SavedKeys::ChapterManager_UnlockChapterOnUpdate.key, value);
}

// ---- Fields ----

void ChapterManager::OkitSetWithLevelIndex::Describe(engine::Fields<OkitSetWithLevelIndex>& f) {
    f.Field("levelIndex", &OkitSetWithLevelIndex::levelIndex);
    f.Field("okitSet", &OkitSetWithLevelIndex::okitSet);
}

void ChapterManager::VehiclePodium::Describe(engine::Fields<VehiclePodium>& f) {
    EnumField(f, "vehicleWeapon", &VehiclePodium::vehicleWeapon);
    f.Field("podiumPrefab", &VehiclePodium::podiumPrefab);
}

void ChapterManager::Chapter::Describe(engine::Fields<Chapter>& f) {
    EnumField(f, "chapterType", &Chapter::chapterType);
    EnumField(f, "chapterName", &Chapter::chapterName);
    f.Field("podium", &Chapter::podium);
    f.Field("progressionChunks", &Chapter::progressionChunks);
    f.Field("forcedOkits", &Chapter::forcedOkits);
    f.Field("eliteIndex", &Chapter::eliteIndex);
    f.Field("bossIndex", &Chapter::bossIndex);
    f.Field("vehicleIndices", &Chapter::vehicleIndices);
    f.Field("vehicleWeapons", &Chapter::vehicleWeapons);
    f.Field("allowedEnemies", &Chapter::allowedEnemies);
    f.Field("allowedElements", &Chapter::allowedElements);
    f.Field("bossPrefab", &Chapter::bossPrefab);
    f.Field("bossFightStartKit", &Chapter::bossFightStartKit);
    f.Field("bossTwoThirdsHealthKit", &Chapter::bossTwoThirdsHealthKit);
    f.Field("bossOneThirdHealthKit", &Chapter::bossOneThirdHealthKit);
    f.Field("loot", &Chapter::loot);
}

void ChapterManager::Describe(engine::Fields<ChapterManager>& f) {
    f.Field("chapters", &ChapterManager::chapters);
    f.Field("tutorialPodiums", &ChapterManager::tutorialPodiums);
    f.Field("vehiclePodiums", &ChapterManager::vehiclePodiums);
    // Init overwrites this and the next two indices from the save, so values set through these
    // fields last only until then.
    f.Field("currentChapterIndex", &ChapterManager::currentChapterIndex);
    f.Field("highestChapterIndex", &ChapterManager::highestChapterIndex);
    f.Field("currentSafeHouseIndex", &ChapterManager::currentSafeHouseIndex);
    f.Field("chapterUnlockScreenPending", &ChapterManager::chapterUnlockScreenPending);
    f.Field("allChapterIds", &ChapterManager::allChapterIds);
}

}  // namespace game
