/*
 * Keeps the record of finished tutorial steps and schedules the scripted events of a level. Init
 * loads the saved record and moves the scene's step data into a static dictionary, so it has to
 * run before either is read. During a run, InitLevelFtue arms a forced drop,
 * HandleSpawningEliteEnemy queues timers through FtueActionCr, CheckForcedDrop hands the drop to
 * the matching zombie, and LevelEnd stops the timers still listed in ftueIes. The step record goes
 * through SaveData, the drop flags through PrefsWrapper.
 */
#include "screens/FTUEManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemySpawner.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "foundation/OrvUtils.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/ChapterManager.h"
#include "run/EnumFields.h"
#include "run/GameManager.h"
#include "run/Player.h"
#include "ui/PanelID.h"
#include "ui/PanelManager.h"

namespace game {

HAVLOK_COMPONENT(FTUEManager)

void FTUEManager::FTUEData::Describe(engine::Fields<FTUEData>& f) {
    EnumField(f, "ftueState", &FTUEData::ftueState);
    f.Field("pauseOnShowText", &FTUEData::pauseOnShowText);
    f.Field("unpauseOnHideText", &FTUEData::unpauseOnHideText);
    f.Field("dataLocID", &FTUEData::dataLocID);
    f.Field("onComplete", &FTUEData::onComplete);
}

// The flag is keyed by level and spawn number, so two drops that share both also share the flag. A
// missing entry reads as not dropped.
bool FTUEManager::ForcedDrop::HasDropped() const {
    return PrefsWrapper::GetInt(SavedKeys::ForcedDropHasDropped(levelNumber, enemySpawnNumber), 0) == 1;
}

void FTUEManager::ForcedDrop::HasDropped(bool value) const {
    PrefsWrapper::SetInt(SavedKeys::ForcedDropHasDropped(levelNumber, enemySpawnNumber), value ? 1 : 0);
}

game::LootItem FTUEManager::ForcedDrop::LootItem() const {
    // Clamped before the cast so that scene data outside the enum still gives a real rarity: -1
    // becomes Common and 99 becomes Legendary.
    const int r = std::clamp(weaponRarity, static_cast<int>(Rarity::Common), static_cast<int>(Rarity::Legendary));
    return game::LootItem(static_cast<Rarity>(r), LootType::Weapon, EnumName(weaponType));
}

void FTUEManager::ForcedDrop::Describe(engine::Fields<ForcedDrop>& f) {
    f.Field("levelNumber", &ForcedDrop::levelNumber);
    f.Field("enemySpawnNumber", &ForcedDrop::enemySpawnNumber);
    EnumField(f, "weaponType", &ForcedDrop::weaponType);
    f.Field("weaponRarity", &ForcedDrop::weaponRarity);
}

void FTUEManager::Describe(engine::Fields<FTUEManager>& f) {
    f.Field("isFtueDisabled", &FTUEManager::isFtueDisabled);
    f.Field("allFTUEData", &FTUEManager::allFTUEData);
    f.Field("freeEpicChestLevel", &FTUEManager::freeEpicChestLevel);
    f.Field("freeLevelSelectAvailableLevel", &FTUEManager::freeLevelSelectAvailableLevel);
    f.Field("level2WeaponSpawn", &FTUEManager::level2WeaponSpawn);
    f.Field("level2WeaponRarity", &FTUEManager::level2WeaponRarity);
    f.Field("startSlowDist", &FTUEManager::startSlowDist);
    f.Field("endSlowDist", &FTUEManager::endSlowDist);
    f.Field("spawnLootFromLevel", &FTUEManager::spawnLootFromLevel);
    f.Field("level1NumKits", &FTUEManager::level1NumKits);
    f.Field("level2NumKits", &FTUEManager::level2NumKits);
    f.Field("forcedDrops", &FTUEManager::forcedDrops);
    f.Field("newEnemyStopSpawnDelay", &FTUEManager::newEnemyStopSpawnDelay);
    f.Field("newEnemySpawnDelay", &FTUEManager::newEnemySpawnDelay);
    f.Field("newEnemyRestartSpawnDelay", &FTUEManager::newEnemyRestartSpawnDelay);
}

// All or nothing: out is written only after the whole list has passed, so a failure leaves the
// caller's list as it was. Parsing runs with exceptions off, and malformed text comes back as a
// discarded document.
bool FTUEManager::ParseCompletedStates(const std::string& text, std::vector<FTUEState>& out) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    auto it = doc.find("completedStates");
    if (it == doc.end() || !it->is_array()) return false;
    std::vector<FTUEState> states;
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return false;
        long long n = v.get<long long>();
        // The number of entries is the upper bound, which holds because the states count up from 0
        // without gaps. With 25 entries, 24 is accepted and 25 rejects the whole text.
        if (n < 0 || n >= static_cast<long long>(EnumInfo<FTUEState>::entries.size())) return false;
        states.push_back(static_cast<FTUEState>(n));
    }
    out = std::move(states);
    return true;
}

// Writes the states as their numbers, for example {"completedStates":[0,3]} for SwapWeapon and
// PickupWeapon.
void FTUEManager::SaveCompletedStates() {
    nlohmann::json list = nlohmann::json::array();
    for (FTUEState s : completedFTUEStates) list.push_back(static_cast<int>(s));
    nlohmann::json doc = {{"completedStates", list}};
    SaveData::SetString(SavedKeys::ftueStatesComplete.key, doc.dump());
}

void FTUEManager::Init() {
    // The first manager to get here stays the instance while it exists.
    if (!instance) instance = this;

    const std::string saved = SaveData::GetString(SavedKeys::ftueStatesComplete.key, "");
    if (saved.empty()) {
        completedFTUEStates.clear();
        SaveCompletedStates();
    } else if (!ParseCompletedStates(saved, completedFTUEStates)) {
        // Keep the text as it is: a later completion rewrites it, and nothing already finished is replayed
        // twice by a reset here.
        engine::Debug::LogError("[FTUEManager] Unreadable completed steps '" + saved + "'; starting with none");
        completedFTUEStates.clear();
    }

    // The first entry for a state wins, also over one from a later Init, because the dictionary is
    // static. The scene's list is moved from and then emptied, so step data must be read from the
    // dictionary afterwards.
    for (auto& data : allFTUEData) ftueDataDictionary.try_emplace(data.ftueState, std::move(data));
    allFTUEData.clear();
}

// Drops the pending completion action and whatever it captured. The completed list and the
// dictionary stay.
void FTUEManager::DeInit() { onComplete = nullptr; }

bool FTUEManager::FtueActive() {
    const PanelManager* panels = PanelManager::Instance.get();
    return panels && panels->IsScreenEnabled(PanelID::FTUE);
}

bool FTUEManager::IsStateComplete(FTUEState state) {
    return std::find(completedFTUEStates.begin(), completedFTUEStates.end(), state) != completedFTUEStates.end();
}

void FTUEManager::CompleteFTUEState(FTUEState state) {
    // The save below runs even if the state was already there; the check just keeps the list free
    // of a second copy.
    if (!IsStateComplete(state)) completedFTUEStates.push_back(state);
    SaveCompletedStates();
}

void FTUEManager::FtueActionCr(float delay, std::function<void()> action) {
    // Asked anew by the timer rather than captured as a value, so a pause that begins later is
    // noticed too.
    auto notInRun = [] { return !GameManager::IsCurrentGameState(GameState::InGame); };
    // A delay of 6 fires after 3 seconds of play. The handle is kept so that LevelEnd can cancel
    // the action.
    ftueIes.push_back(StartCoroutine(OrvUtils::PausableTimerLoop(delay * 0.5f, nullptr, std::move(action), notInRun)));
}

void FTUEManager::InitLevelFtue(int chapterIndex, int levelIndex) {
    // The timers of the list before keep running unless LevelEnd stopped them.
    ftueIes = {};
    // Cleared ahead of the chapter check, so it applies to levels of all chapters.
    if (Player::instance) Player::instance->damageInvulnrability = false;
    if (chapterIndex != 0) return;
    EnemySpawner::spawnCounter = 0;
    currentEnemySpawnForcedDrop.reset();
    // levelNumber counts from 1 and levelIndex from 0, so index 1 arms a drop set for level 2. If
    // several match, the last in the list is armed.
    for (const ForcedDrop& drop : forcedDrops)
        if (!drop.HasDropped() && drop.levelNumber == levelIndex + 1) currentEnemySpawnForcedDrop = drop;
    // The first chapter's scripted steps come with the tutorial.
}

void FTUEManager::HandleSpawningEliteEnemy() {
    const EnemyManager* roster = EnemyManager::instance.get();
    if (!roster) return;
    auto stop = [] { EnemySpawnManager::FtueSpawnDisable(true); };
    auto resume = [] { EnemySpawnManager::FtueSpawnDisable(false); };
    // An elite level takes precedence: a new variant unlocked for the same level is not introduced
    // here.
    if (roster->IsEliteLevelCurrently()) {
        FtueActionCr(newEnemyStopSpawnDelay, stop);
        // Through the halving in FtueActionCr, a newEnemySpawnDelay of 3 brings the elite after (3
        // + 5) / 2 = 4 seconds of play. Spawning resumes on a timer of the same length.
        FtueActionCr(newEnemySpawnDelay + 5, [] {
            if (EnemySpawnManager::instance) EnemySpawnManager::instance->SpawnElite();
        });
        FtueActionCr(newEnemySpawnDelay + 5, resume);
    } else if (roster->newVariantUnlock) {
        // Copied now, so the delayed action does not depend on what the roster's newVariantUnlock
        // points to by then.
        const engine::Template prefab = roster->newVariantUnlock->prefab;
        FtueActionCr(newEnemyStopSpawnDelay, stop);
        FtueActionCr(newEnemySpawnDelay, [prefab] {
            // Set before the spawn call, which is what the override is meant for.
            enemySpawnOverride = prefab;
            if (EnemySpawnManager::instance)
                EnemySpawnManager::instance->SpawnNewEnemyVariant(EnemyManager::TypeOfTemplate(prefab) == EnemyType::Speed);
        });
        FtueActionCr(newEnemyRestartSpawnDelay, resume);
    }
}

void FTUEManager::LevelEnd() {
    for (const engine::Coroutine& timer : ftueIes) StopCoroutine(timer);
    ftueIes.clear();
}

void FTUEManager::CheckForcedDrop(Enemy* spawnedEnemy, int enemySpawnNumber) {
    if (!spawnedEnemy || !currentEnemySpawnForcedDrop) return;
    if (currentEnemySpawnForcedDrop->enemySpawnNumber != enemySpawnNumber) return;
    // Players who have got beyond the first chapter no longer receive the drop when they replay
    // its levels.
    if (ChapterManager::instance && ChapterManager::instance->highestChapterIndex != 0) return;
    spawnedEnemy->ForcedDrop(currentEnemySpawnForcedDrop->LootItem());
    // Saved as soon as the zombie carries the drop, not when the loot is collected, so the next
    // InitLevelFtue no longer arms it.
    currentEnemySpawnForcedDrop->HasDropped(true);
}

}  // namespace game
