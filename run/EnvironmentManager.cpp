/*
 * Builds a level as a chain of kits and keeps progress, lighting and weather in step with it. Init
 * turns the data lists into maps, SpawnInitialKits lays the start house and the first kits, and
 * Update does the rest during play. Crossing a kit's end removes the oldest kit and adds one from
 * currentProgressionData, until the list runs out and that pointer moves to the next level's
 * stage. Arrival at the house then moves the chapter on, so between those two moments the pointer
 * is a level ahead of the chapter manager.
 */
#include "run/EnvironmentManager.h"

#include <algorithm>
#include <set>

#include "engine/Animator.h"
#include "engine/AudioCues.h"
#include "engine/AudioMixer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Light.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "foundation/EnumInfo.h"
#include "foundation/OrvUtils.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "foundation/UlmUtils.h"
#include "run/CameraRig.h"
#include "run/ChapterManager.h"
#include "run/DesignManager.h"
#include "run/ExplosiveProp.h"
#include "run/GameManager.h"
#include "run/Kit.h"
#include "run/MainCamera.h"
#include "run/Player.h"
#include "run/Powerup.h"
#include "screens/FTUEManager.h"
#include "screens/UI_Distance.h"
#include "screens/UI_MainMenu.h"
#include "services/UAManager.h"

namespace game {

HAVLOK_COMPONENT(EnvironmentManager)

namespace {
// A barrel or a pickup starts whole, at a standard zombie's health.
void InitSpecialProp(engine::GameObject* prop) {
    if (!prop) return;
    if (auto* barrel = prop->GetComponent<ExplosiveProp>()) barrel->InitProp();
    if (auto* pickup = prop->GetComponent<Powerup>()) pickup->InitProp();
}

int ChapterIndex() { return ChapterManager::instance ? ChapterManager::instance->currentChapterIndex : 0; }
int LevelIndex() { return ChapterManager::instance ? ChapterManager::instance->currentSafeHouseIndex : 0; }
int GlobalLevel() {
    return ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
}
int Level1NumKits() { return FTUEManager::instance ? FTUEManager::instance->level1NumKits : 1; }
int Level2NumKits() { return FTUEManager::instance ? FTUEManager::instance->level2NumKits : 2; }
// Levels 1 and 2 of the first chapter in tutorial group 1 are short.
bool ShortTutorialLevel(int chapter, int level) {
    // Level 0 passes this test too, so SetTotalDistance and StartIndex check for the very first
    // level before they ask here; with the branches swapped it would get the kit count of level 2.
    return GameManager::TutorialGroup() == 1 && chapter == 0 && level <= 2;
}
float PlayerZ() { return Player::instance ? Player::instance->GetNodePositon().z : 0.0f; }

// The standard identifier of the attribution service's level-achieved event.
constexpr const char* kLevelAchievedEvent = "af_level_achieved";
}  // namespace

void EnvironmentManager::Describe(engine::Fields<EnvironmentManager>& f) {
    f.Field("isLightingTest", &EnvironmentManager::isLightingTest);
    f.Field("explosivePrefabs", &EnvironmentManager::explosivePrefabs);
    f.Field("powerupPrefabs", &EnvironmentManager::powerupPrefabs);
    f.Field("cashPickupPrefab", &EnvironmentManager::cashPickupPrefab);
    f.Field("lightRotationOffset", &EnvironmentManager::lightRotationOffset);
    f.Field("mainMenuLightingData", &EnvironmentManager::mainMenuLightingData);
    f.Field("distanceToLerp", &EnvironmentManager::distanceToLerp);
    f.Field("defaultAmbientColour", &EnvironmentManager::defaultAmbientColour);
    f.Field("snapshotNormal", &EnvironmentManager::snapshotNormal);
    f.Field("snapshotBloodMoon", &EnvironmentManager::snapshotBloodMoon);
    f.Field("kitParent", &EnvironmentManager::kitParent);
    f.Field("kitsToSpawnAhead", &EnvironmentManager::kitsToSpawnAhead);
    f.Field("standardKitLength", &EnvironmentManager::standardKitLength);
    f.Field("standardHavlokEntryDistance", &EnvironmentManager::standardHavlokEntryDistance);
    f.Field("havlokStandingOffset", &EnvironmentManager::havlokStandingOffset);
    f.Field("allEnvironmentKitData", &EnvironmentManager::allEnvironmentKitData);
    f.Field("allProgressionChunks", &EnvironmentManager::allProgressionChunks);
}

// ---- Start-up ----

void EnvironmentManager::Init() {
    if (!instance) instance = this;
    // The maps must be filled before CheckTables and the preload, which both walk them.
    // ChapterManager has to exist by now as well: without it the chapter check is skipped and no
    // current stage is found.
    PopulateEnvironmentKitData();
    PopulateProgressionChunkData();
    CheckTables();
    // Every kit the chapters name, parsed once now (the template cache keeps them), so that a level start
    // reads no file.
    for (const auto& [type, data] : environmentKitData)
        for (const std::string& name : data.environmentKitNames) engine::Template::LoadResource("Kits/" + name);
    // Kept once, so placing and removing kits in a run never grows the list.
    currentActiveKits.reserve(static_cast<size_t>(std::max(kitsToSpawnAhead, 1)) + 2);
    currentSafeHouseProgression = 0;
    bloodMoonThisZone = false;
    SetLightingValues();
    currentProgressionData = StageOfCurrentLevel();
    if (currentProgressionData) SetTotalDistance(*currentProgressionData);
}

void EnvironmentManager::DeInit() {
    // emplace does not overwrite, so the static maps have to be emptied before Init runs again, or
    // the old records would stay. A stage still held by currentProgressionData survives this, as
    // its shared pointer keeps the record alive.
    environmentKitData = {};
    progressionChunkData = {};
}

void EnvironmentManager::PopulateEnvironmentKitData() {
    for (const EnvironmentKitData& data : allEnvironmentKitData)
        if (!environmentKitData.emplace(data.environmentType, data).second)
            engine::Debug::LogError("[EnvironmentManager] Kit type " + EnumName(data.environmentType) +
                                    " is listed twice in the kit data; the first entry is used");
}

void EnvironmentManager::PopulateProgressionChunkData() {
    // A repeated chunkName keeps the first record and, unlike a repeated kit type, logs nothing.
    for (const ProgressionChunk& chunk : allProgressionChunks)
        progressionChunkData.emplace(chunk.chunkName, std::make_shared<const ProgressionChunk>(chunk));
}

void EnvironmentManager::CheckTables() const {
    auto error = [](const std::string& what) { engine::Debug::LogError("[EnvironmentManager] " + what); };
    if (kitsToSpawnAhead < 1)
        error("kitsToSpawnAhead is " + std::to_string(kitsToSpawnAhead) +
              ": a level needs at least two kits placed; 1 kit ahead is used");
    for (const auto& [type, data] : environmentKitData)
        if (data.kitChances.size() < data.environmentKitNames.size())
            error("Kit type " + EnumName(type) + " has " + std::to_string(data.environmentKitNames.size()) +
                  " kits but " + std::to_string(data.kitChances.size()) + " weights; the rest weigh 0");
    std::set<ProgressionTypes> missing;
    for (const auto& [name, chunk] : progressionChunkData) {
        if (chunk->stageProgression.size() < 2)
            error("Stage " + EnumName(name) + " lists " + std::to_string(chunk->stageProgression.size()) +
                  " kits; a stage needs at least a kit and its house");
        for (ProgressionTypes t : chunk->stageProgression)
            if (!environmentKitData.contains(t) && missing.insert(t).second)
                error("Kit type " + EnumName(t) + " is listed by a stage but has no kit data");
    }
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters) return;
    for (size_t c = 0; c < chapters->chapters.size(); ++c) {
        const auto& levels = chapters->chapters[c].progressionChunks;
        for (size_t l = 0; l < levels.size(); ++l) {
            auto it = progressionChunkData.find(levels[l]);
            if (it == progressionChunkData.end()) {
                error("Chapter " + std::to_string(c) + " level " + std::to_string(l) + " names stage " +
                      EnumName(levels[l]) + ", which has no record");
                continue;
            }
            const int length = static_cast<int>(it->second->stageProgression.size());
            const bool first = c == 0 && l == 0;
            const int kits = first ? Level1NumKits() : Level2NumKits();
            // The same sum as in StartIndex, but not clamped. A stage of 4 entries with 2 tutorial
            // kits gives 4 - 2 - 1 = 1 and passes; one of 2 entries gives -1 and is logged.
            if ((first || (c == 0 && l <= 2)) && length - kits - 1 < 0)
                error("Stage " + EnumName(levels[l]) + " of chapter 0 level " + std::to_string(l) + " is too short for " +
                      std::to_string(kits) + " tutorial kits; its placing starts at 0");
        }
    }
}

// ---- Stages ----

EnvironmentManager::ChunkRef EnvironmentManager::StageOfGlobalLevel(int level) {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters) return nullptr;
    int levelInChapter = 0, chapterIndex = 0;
    const ChapterManager::Chapter* chapter = chapters->FindChapterOfLevel(level, levelInChapter, chapterIndex);
    if (!chapter || chapter->progressionChunks.empty()) return nullptr;
    // Past the last chapter's end the last level stands in.
    levelInChapter = std::clamp(levelInChapter, 0, chapter->LevelCount() - 1);
    auto it = progressionChunkData.find(chapter->progressionChunks[static_cast<size_t>(levelInChapter)]);
    return it == progressionChunkData.end() ? nullptr : it->second;
}

EnvironmentManager::ChunkRef EnvironmentManager::StageOfCurrentLevel() { return StageOfGlobalLevel(GlobalLevel()); }

// The length is nominal: it counts standard kit lengths, not the real size of the kits placed.
// With the default values an ordinary stage of 8 entries has 7 kits before its house, giving 10 +
// 10 + 40 * 7 = 300; a short level with 2 kits gives 100.
void EnvironmentManager::SetTotalDistance(const ProgressionChunk& _currentData) {
    // The old length has to be saved before it is overwritten, as
    // PlayerDistanceFromSafeHouse(true) reads it. Each call shifts it, even a second call for the
    // same level.
    totalZoneLengthPreviousZone = totalSafeHouseDistance;
    const int length = static_cast<int>(_currentData.stageProgression.size());
    const int chapter = ChapterIndex(), level = LevelIndex();
    int n;
    if (chapter == 0 && level == 0)
        n = length - Level1NumKits() - 2;
    else if (ShortTutorialLevel(chapter, level))
        n = Level2NumKits();
    else
        n = length - 1;
    totalSafeHouseDistance = havlokStandingOffset + (standardHavlokEntryDistance + standardKitLength * static_cast<float>(n));
}

// Short levels play the tail of the stage's list, so they still end at its house. With 8 entries
// and 2 kits the start is 8 - 2 - 1 = 5: entries 5 and 6 are the kits and 7 is the house.
int EnvironmentManager::StartIndex(int stageLength) const {
    const int chapter = ChapterIndex(), level = LevelIndex();
    int a = 0;
    if (chapter == 0 && level == 0)
        a = stageLength - Level1NumKits() - 1;
    else if (ShortTutorialLevel(chapter, level))
        a = stageLength - Level2NumKits() - 1;
    return std::max(a, 0);
}

// ---- Building a level ----

void EnvironmentManager::SpawnInitialKits() {
    RemoveExistingKits();
    currentProgressionData = StageOfCurrentLevel();
    if (!currentProgressionData || currentProgressionData->stageProgression.size() < 2) {
        engine::Debug::LogError("[EnvironmentManager] The current level has no stage to build");
        return;
    }
    const ProgressionChunk& stage = *currentProgressionData;
    const int g = GlobalLevel();
    const bool first = ChapterIndex() == 0 && LevelIndex() == 0;
    ChunkRef previous = StageOfGlobalLevel(first ? g : g - 1);
    if (!previous) previous = currentProgressionData;
    // A level opens in the house where the last one ended, so its type is the last entry of the
    // previous stage. The first level has no previous one and uses its own last entry, as does a
    // stage with useEndHavlokAtStart set.
    const ProgressionTypes house =
        stage.useEndHavlokAtStart ? stage.stageProgression.back() : previous->stageProgression.back();

    LoadChunkKits(stage.stageProgression, house);
    allKitsSpawned = false;
    // The start house goes first: SpawnKit stores it in currentHavlokKit, whose back gate is
    // opened next. Once the stage's own house is placed, currentHavlokKit refers to that one
    // instead.
    SpawnKit(GetKitToSpawn(house), true);
    OpenHavlokBackGate();

    const int length = static_cast<int>(stage.stageProgression.size());
    const int start = StartIndex(length);
    const int ahead = std::max(kitsToSpawnAhead, 1);
    // Entries past the list's end repeat the one before the house. With 8 entries, a start of 6
    // and 3 kits ahead this places entries 6, 7 and 6 again, so the track goes on beyond the
    // house. The progression then ends at 9, which the first crossing reads as a finished list.
    for (int i = 0, a = start; i < ahead; ++i, ++a)
        SpawnKit(GetKitToSpawn(stage.stageProgression[static_cast<size_t>(a < length ? a : length - 2)]), false);
    currentSafeHouseProgression = start + ahead;

    SetTotalDistance(stage);
    bloodMoonThisZone = false;
    bloodMoonActive = false;
    CheckForPFX();
    SetCurrentAndNextColourData();
    currentKit = currentActiveKits.size() > 1 ? currentActiveKits[1] : nullptr;
    SetLightingValues();
}

// Rebuilds the pool for one level, with a single entry per kit type however often the stage lists
// it. The start house is added separately because it may come from the previous stage and be
// absent from this list.
void EnvironmentManager::LoadChunkKits(const std::vector<ProgressionTypes>& environments, ProgressionTypes prevSafehouse) {
    currentKitPool.clear();
    UlmUtils::ClearMemory();
    OrvUtils::CollectGarbage();
    for (ProgressionTypes t : environments) LoadChunkKit(t);
    LoadChunkKit(prevSafehouse);
}

void EnvironmentManager::LoadChunkKit(ProgressionTypes pt) {
    if (currentKitPool.contains(pt)) return;
    auto data = environmentKitData.find(pt);
    std::vector<engine::Template>& pool = currentKitPool[pt];
    if (data == environmentKitData.end()) return;   // reported when a kit of it is asked for
    for (const std::string& name : data->second.environmentKitNames)
        pool.push_back(engine::Template::LoadResource("Kits/" + name));
}

// Draws one template of the type by weight. Names and chances pair up by index, so a template that
// failed to load keeps its place in the pool and is skipped here; dropping it at load time would
// shift the weights after it. With names A, B, C and chances 50, 30, a failed B leaves A at 50 and
// C at 0. If the draw yields nothing the result is an empty template, for which SpawnKit returns
// null.
engine::Template EnvironmentManager::GetKitToSpawn(ProgressionTypes _type) {
    auto data = environmentKitData.find(_type);
    if (data == environmentKitData.end()) {
        engine::Debug::LogError(
            "You're trying to spawn an Environment that doesn't have data yet! Check 'Environment Kit Data'! Kit type " +
            EnumName(_type));
        return {};
    }
    auto pool = currentKitPool.find(_type);
    if (pool == currentKitPool.end()) {
        LoadChunkKit(_type);
        pool = currentKitPool.find(_type);
    }
    currentKitProbability.Clear();
    const std::vector<float>& chances = data->second.kitChances;
    for (size_t i = 0; i < pool->second.size(); ++i) {
        // A template that did not load is never drawn.
        if (!pool->second[i]) continue;
        currentKitProbability.Add(pool->second[i]);
        currentKitProbability.weightings.back() = i < chances.size() ? chances[i] : 0.0f;
    }
    currentKitProbability.ValidateWeightings();
    return currentKitProbability.GetRandom().value_or(engine::Template());
}

Kit* EnvironmentManager::SpawnKit(const engine::Template& _kitToSpawn, bool _firstKit) {
    if (!_kitToSpawn) return nullptr;
    engine::GameObject* go = engine::Instantiate(_kitToSpawn, kitParent.get());
    Kit* kit = go ? go->GetComponent<Kit>() : nullptr;
    if (!kit) {
        engine::Debug::LogError("[EnvironmentManager] Kit template " + _kitToSpawn.path() + " has no Kit");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    kit->DetermineFogPlay();
    if (kit->isSafeHouse) currentHavlokKit = kit;
    if (kit->kitController) kit->kitController->Play("Idle", 0, 0);

    // In a vehicle a kit can get a cash pickup; otherwise the explosive is tried first and the
    // powerup if that fails, so a kit gets one special item at most. With both chances at 20 and
    // no other bar, that makes 20% explosives and 80% * 20% = 16% powerups.
    if (Player::instance && Player::instance->IsInVehicle()) {
        if (kit->CanSpawnSpecial() && cashPickupPrefab) {
            kit->activeSpecialItem = engine::Instantiate(cashPickupPrefab, kit->SelectSpecialLocation());
            InitSpecialProp(kit->activeSpecialItem.get());
        }
    } else if (!TrySpawnExplosive(kit)) {
        TrySpawnPowerup(kit);
    }

    engine::Vector3 position;
    if (_firstKit)
        position = engine::Vector3(0, 0, -kit->HavlokCenterOffset());
    else if (!currentActiveKits.empty() && currentActiveKits.back() && currentActiveKits.back()->endNode)
        position = currentActiveKits.back()->endNode->position();
    // Each kit overlaps the one before a little, so no seam shows.
    position.z -= 0.02f;
    // The position came from the last kit in the list, so the new kit is added after it is placed.
    // The 0.02 overlaps add up: the third kit of a chain sits 0.06 back from plain end-to-end
    // placing.
    kit->transform()->SetPosition(position);
    currentActiveKits.emplace_back(kit);
    go->name = _kitToSpawn.name();
    return kit;
}

void EnvironmentManager::OpenHavlokBackGate() {
    if (currentHavlokKit) currentHavlokKit->OpenBackGate();
}

// ---- Special props ----

namespace {
// One template drawn from the list, made on a locator of the kit the draw chose, and set up.
void PlaceProp(Kit& kit, const std::vector<engine::Template>& prefabs) {
    // The list must not be empty, as the draw indexes straight into it; both callers check this
    // first.
    const engine::Template& prop =
        prefabs[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(prefabs.size())))];
    kit.activeSpecialItem = engine::Instantiate(prop, kit.SelectSpecialLocation());
    InitSpecialProp(kit.activeSpecialItem.get());
}

// A roll of 0..99 below the chance, in percent.
bool ChanceHolds(float chance) { return chance > static_cast<float>(engine::Random::Range(0, 100)); }
}  // namespace

// True means an item was placed, which keeps SpawnKit from trying a powerup as well. A chance of
// 20 holds for rolls 0 to 19, which is 20 in 100; 0 never holds and 100 always does.
bool EnvironmentManager::TrySpawnExplosive(Kit* _kit) {
    if (!_kit || !_kit->CanSpawnSpecial()) return false;
    if (!ChanceHolds(DesignManager::instance ? DesignManager::instance->chanceOfExplosiveProp : 20.0f) ||
        explosivePrefabs.empty())
        return false;
    PlaceProp(*_kit, explosivePrefabs);
    return true;
}

bool EnvironmentManager::TrySpawnPowerup(Kit* _kit) {
    if (!_kit || !_kit->CanSpawnSpecial()) return false;
    const int spawnFrom = FTUEManager::instance ? FTUEManager::instance->spawnLootFromLevel : 7;
    // Level indexes count from 0, spawnLootFromLevel from 1. With the fallback of 7, indexes 0 to
    // 5 of the first chapter get no powerup and index 6 is the first that can; later chapters pass
    // this test.
    if (ChapterIndex() == 0 && LevelIndex() + 1 < spawnFrom) return false;
    if (GameManager::currentGameMode == GameMode::Vehicle) return false;
    if (!ChanceHolds(DesignManager::instance ? DesignManager::instance->chanceOfPowerup : 20.0f) ||
        powerupPrefabs.empty())
        return false;
    PlaceProp(*_kit, powerupPrefabs);
    return true;
}

// ---- Each frame ----

void EnvironmentManager::Update() {
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    // Lighting comes before UpdateProgression, so the colours and distances of a rollover are
    // first used in the next frame. The highlight flag comes last, to see the tint this frame's
    // steps have left.
    LerpLighting();
    UpdateProgression();
    CheckForBloodMoonActivation();
    UpdateHighlightFlag();
}

// First notices arrival at the house, then moves the chain on when the player passes the end of
// the kit at index 1. Index 0 is the kit behind the player, kept until then. One call crosses one
// kit at most.
void EnvironmentManager::UpdateProgression() {
    const float z = PlayerZ();
    if (Kit* kit = currentKit.get(); kit && kit->isSafeHouse && !kit->HavlokCleared() && kit->entryPoint &&
                                     z >= kit->entryPoint->position().z) {
        // Set here and tested above, so a house triggers one arrival although the player is past
        // its entry point for many frames.
        kit->HavlokCleared(true);
        HavlokReached();
    }

    if (currentActiveKits.size() < 2 || !currentActiveKits[1] || !currentActiveKits[1]->endNode) return;
    if (z < currentActiveKits[1]->endNode->position().z) return;

    if (Player::instance) Player::instance->HavlokTriggered(false);
    // Removing before spawning keeps the list within the room Init reserved for it.
    PopKit(0);
    currentKit = currentActiveKits.size() > 1 ? currentActiveKits[1] : nullptr;
    const ProgressionChunk* stage = currentProgressionData.get();
    const int length = stage ? static_cast<int>(stage->stageProgression.size()) : 0;
    // With 8 entries, a start of 0 and 3 kits ahead, the progression begins at 3. Five crossings
    // place entries 3 to 7 and bring it to 8; the sixth finds the list used up and rolls over,
    // with the house already placed. The chapter manager still stands on the played level, so the
    // next stage is found at g + 1.
    if (currentSafeHouseProgression >= length) {
        allKitsSpawned = true;
        currentSafeHouseProgression = 0;
        const int g = GlobalLevel();
        // The local stage pointer still means the stage just played, but allKitsSpawned keeps the
        // spawn below from reading it. From here the two colour sets differ, and LerpLighting has
        // something to blend.
        if (ChunkRef next = StageOfGlobalLevel(g + 1)) currentProgressionData = next;
        if (ChunkRef played = StageOfGlobalLevel(g)) currentColourData = played->chunkProgressionLighting;
        if (currentProgressionData) {
            nextColourData = currentProgressionData->chunkProgressionLighting;
            SetTotalDistance(*currentProgressionData);
        }
    }
    if (!allKitsSpawned && stage)
        SpawnKit(GetKitToSpawn(stage->stageProgression[static_cast<size_t>(currentSafeHouseProgression)]), false);
    ++currentSafeHouseProgression;
}

// The order matters: the beaten chapter and level are read first, OnLevelBeaten then moves the
// chapter on, and GlobalLevel after it gives the new level. Weather and colours are set later
// still, so they belong to the stage ahead.
void EnvironmentManager::HavlokReached() {
    Player* player = Player::instance.get();
    if (player && player->HavlokTriggered()) return;
    // The level just beaten, as it was before the chapter moves on.
    const int beatenChapter = ChapterIndex(), beatenLevel = LevelIndex();

    // The legendary trial weapon is given up here once the inventory offers one.
    if (ChapterManager::instance) ChapterManager::instance->OnLevelBeaten();
    const int g = GlobalLevel();
    UAManager::CheckForAndSendHavlokCompleteEvent(g + 1);
    UAManager::SendAnalyticsEvent("Havlok_Complete", "Havlok_Index", g);
    UI_MainMenu::NewHavlokUnlocked(true);
    UAManager::SendAnalyticsEvent(kLevelAchievedEvent, "af_level", std::to_string(g));
    if (currentHavlokKit) currentHavlokKit->OpenFrontGate();
    if (player && currentKit) player->EnterHavlok(currentKit->middlePoint.get(), beatenChapter, beatenLevel);
    EndBloodMoon(false);
    // EndBloodMoon returns at once when no blood moon is active, so the sound and the mix are also
    // reset here, whatever its state.
    engine::AudioCues::StopSound("BloodMoon_Lp");
    engine::AudioCues::StopSound("SFX_Humvee_Laser_Loop");
    engine::AudioCues::StopSound("SFX_Humvee_Tesla_ChargeUp");
    if (snapshotNormal) snapshotNormal->TransitionTo(0.1f);
    bloodMoonThisZone = false;
    CheckForPFX();
    SetCurrentAndNextColourData();
    SaveData::SetFloat(SavedKeys::PreviousDeathVal.key, 0);
    if (UI_Distance::instance) UI_Distance::instance->SetCurrentZoneText();
}

// ---- Distances ----

float EnvironmentManager::PlayerDistanceFromSafeHouse(bool _eor) const {
    // Progress within the level is the player's z less previousHavlokTotal. With a mark of 1000, a
    // length of 300 and the player at 1120, 300 - 120 = 180 remains; beyond the full length the
    // result stays 0.
    const float length = _eor ? totalZoneLengthPreviousZone : totalSafeHouseDistance;
    return std::max(0.0f, length - (PlayerZ() - previousHavlokTotal));
}

void EnvironmentManager::SetPreviousHavlokTotal(float _position, bool _havlokReached) {
    if (_havlokReached) {
        // The stretch since the last mark has to be added before the mark moves: from 300 to 640
        // the saved total grows by 340. With _havlokReached false, just the mark moves.
        const std::string_view key = SavedKeys::TotalHavlokDistance.key;
        SaveData::SetFloat(key, SaveData::GetFloat(key, 0) + (_position - previousHavlokTotal));
    }
    previousHavlokTotal = _position;
}

float EnvironmentManager::TotalZoneLength() { return instance ? instance->totalSafeHouseDistance : 0.0f; }

// This is the z mark that distances are measured from; the length saved from the level before is
// TotalZoneLengthPreviousZone.
float EnvironmentManager::TotalPreviousZoneLength() { return instance ? instance->previousHavlokTotal : 0.0f; }

// ---- Removing kits ----

void EnvironmentManager::PopKit(int _index) {
    if (_index < 0 || _index >= static_cast<int>(currentActiveKits.size())) return;
    auto it = currentActiveKits.begin() + _index;
    if (Kit* kit = it->get()) {
        kit->ResetKit();
        engine::Destroy(kit->gameObject());
    }
    currentActiveKits.erase(it);
}

void EnvironmentManager::RemoveExistingKits() {
    // Back to front, so an erase does not shift the kits still to be removed.
    for (int i = static_cast<int>(currentActiveKits.size()) - 1; i >= 0; --i) PopKit(i);
    currentActiveKits.clear();
}

void EnvironmentManager::UnloadObjectPools() {
    RemoveExistingKits();
    currentKitPool.clear();
    UlmUtils::ClearMemory();
    OrvUtils::CollectGarbage();
}

// ---- Lighting, fog and weather ----

engine::Light* EnvironmentManager::Sun() const {
    return Player::instance ? Player::instance->directionalLight.get() : nullptr;
}

void EnvironmentManager::ApplyLighting(const EnvironmentColourData& d) {
    if (engine::Light* sun = Sun()) {
        sun->color = d.lightingColour;
        sun->intensity = d.lightingIntensity;
    }
    if (lightRotationOffset) lightRotationOffset->SetLocalRotation(engine::Quaternion::Euler(d.offsetRotation));
    engine::RenderSettings::fogColor = d.fogColour;
    engine::RenderSettings::fogStartDistance = d.fogStart;
    engine::RenderSettings::fogEndDistance = d.fogEnd;
}

void EnvironmentManager::SetLightingValues() {
    if (!currentProgressionData) currentProgressionData = StageOfCurrentLevel();
    if (!currentProgressionData) return;
    const EnvironmentColourData& d = currentProgressionData->chunkProgressionLighting;
    ApplyLighting(d);
    if (engine::Light* sun = Sun()) sun->shadowResolution = engine::LightShadowResolution::FromQualitySettings;
    // Both values are set together, so UpdateHighlightFlag does not take this jump for a change.
    currentZoneHighlight = previousHighlight = d.highlightColour;
    engine::RenderSettings::ambientLight = isLightingTest ? d.ambientColour : defaultAmbientColour;
}

// The first set follows the stage pointer, the second the chapter manager. At a level start and
// after an arrival both name the same stage, so the sets match and LerpLighting blends between
// equal values.
void EnvironmentManager::SetCurrentAndNextColourData() {
    if (currentProgressionData) currentColourData = currentProgressionData->chunkProgressionLighting;
    if (ChunkRef current = StageOfCurrentLevel()) nextColourData = current->chunkProgressionLighting;
}

void EnvironmentManager::LerpLighting() {
    const float d = PlayerDistanceFromSafeHouse(false);
    if (d > distanceToLerp) return;
    // The blend grows from 0 at distanceToLerp to 1 at the house: with 50, a distance of 20 gives
    // 1 - 20 / 50 = 0.6. A distanceToLerp of 0 would mean dividing by zero, so it gives 1
    // directly.
    const float a = distanceToLerp > 0 ? 1 - d / distanceToLerp : 1.0f;
    const EnvironmentColourData& c = currentColourData;
    const EnvironmentColourData& n = nextColourData;
    engine::Light* sun = Sun();
    if (sun) sun->color = engine::Color::Lerp(c.lightingColour, n.lightingColour, a);
    engine::RenderSettings::fogColor = engine::Color::Lerp(c.fogColour, n.fogColour, a);
    engine::RenderSettings::fogStartDistance = engine::Mathf::Lerp(c.fogStart, n.fogStart, a);
    engine::RenderSettings::fogEndDistance = engine::Mathf::Lerp(c.fogEnd, n.fogEnd, a);
    // Per Euler component, so a blend from -120 to 240 degrees turns the long way round.
    if (lightRotationOffset)
        lightRotationOffset->SetLocalRotation(
            engine::Quaternion::Euler(engine::Vector3::Lerp(c.offsetRotation, n.offsetRotation, a)));
    currentZoneHighlight = engine::Color::Lerp(c.highlightColour, n.highlightColour, a);
    if (sun) sun->intensity = engine::Mathf::Lerp(c.lightingIntensity, n.lightingIntensity, a);
}

void EnvironmentManager::UpdateHighlightFlag() {
    // The tint is compared with that of the last pass and then stored, so the flag falls again
    // once the tint holds still. A tint written through CurrentZoneHighlight counts as a change
    // too.
    shouldChangeHiglight = !(currentZoneHighlight == previousHighlight);
    previousHighlight = currentZoneHighlight;
}

void EnvironmentManager::CheckForPFX() {
    CameraRig* rig = CameraRig::instance.get();
    if (!rig) return;
    const ProgressionChunk* stage = currentProgressionData.get();
    // The rig is called in both cases; for a stage without effects it gets an empty template.
    if (stage && !stage->possiblePFX.empty())
        rig->SpawnNewPFX(stage->possiblePFX[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(stage->possiblePFX.size())))]);
    else
        rig->SpawnNewPFX(engine::Template());
}

// Leaves the stage pointer, the highlight and the ambient light as they are. The shadow resolution
// set to High here goes back to the quality settings in SetLightingValues, which SpawnInitialKits
// calls last.
void EnvironmentManager::SetMainMenuLighting() {
    const EnvironmentColourData& m = mainMenuLightingData;
    if (engine::Light* sun = Sun()) {
        sun->color = m.lightingColour;
        sun->intensity = m.lightingIntensity;
        sun->shadowResolution = engine::LightShadowResolution::High;
    }
    // The menu character's tint joins here once the backdrop shows a character.
    engine::RenderSettings::fogColor = m.fogColour;
    engine::RenderSettings::fogStartDistance = m.fogStart;
    engine::RenderSettings::fogEndDistance = m.fogEnd;
    if (lightRotationOffset) lightRotationOffset->SetLocalRotation(engine::Quaternion::Euler(m.offsetRotation));
}

void EnvironmentManager::CheckForBloodMoonActivation() {
    // Nothing grants a stage its blood moon, so the phase never starts.
    if (!bloodMoonThisZone || bloodMoonActive) return;
    if (Player::instance && Player::instance->HavlokTriggered()) return;
}

void EnvironmentManager::EndBloodMoon(bool _immediate) {
    // With no blood moon active the call does nothing, so HavlokReached can make it at each
    // arrival.
    if (!bloodMoonActive) return;
    bloodMoonActive = false;
    if (MainCamera* camera = MainCamera::instance.get()) camera->StopBloodMoonEffects(_immediate);
    if (snapshotNormal) snapshotNormal->TransitionTo(0.1f);
    engine::AudioCues::StopSound("BloodMoon_Lp");
}

}  // namespace game
