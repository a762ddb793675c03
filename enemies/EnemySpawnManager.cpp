/*
 * Decides when, where and as what zombies enter a run. At level start SpawnInitialEnemies picks
 * the level's tuning and type set and may place a first layout. After that Update, once per frame,
 * chooses between premade layouts (Okits) and timed spawns, with currentlyOnPremadeKit as the
 * switch between them, and also sets off the waves before the house and the boss. A timed spawn
 * draws a spawner and then a type by weight; the weights come from the tuning curves at
 * currentHavlokProgress, so progress has to be refreshed before they are set. Layout zombies are
 * taken straight from EnemyManager, the others go through an EnemySpawner.
 */
#include "enemies/EnemySpawnManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAvoidanceManager.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemySpawner.h"
#include "enemies/ZombieUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "run/ChapterManager.h"
#include "run/Damageable.h"
#include "run/EnumFields.h"
#include "run/EnvironmentManager.h"
#include "run/FollowPlayer.h"
#include "run/GameManager.h"
#include "run/Kit.h"
#include "run/Player.h"
#include "screens/UI_HUD.h"

namespace game {

HAVLOK_COMPONENT(EnemySpawnManager)

namespace {

constexpr const char* kTag = "[EnemySpawnManager] ";
// Marks a type with no pending cooldown. Minus infinity lies before any game time, so such a type
// can spawn at once.
constexpr float kNoEntry = -std::numeric_limits<float>::infinity();
// How often the spawn period follows the density curve along the stage.
constexpr float kFrequencyChangeInterval = 2;
// Layout zombies look down the negative z axis, against the direction in which the stage is
// measured.
const engine::Vector3 kVec3Back{0, 0, -1};

// The enum value is the slot in the per-type lookup arrays, so it has to stay within their range.
int Index(EnemyType t) { return static_cast<int>(t); }

// May be null. The two helpers below then answer 0, which reads as the first level of the first
// chapter.
const ChapterManager* Chapters() { return ChapterManager::instance.get(); }
int ChapterIndex() { return Chapters() ? Chapters()->currentChapterIndex : 0; }
int LevelIndex() { return Chapters() ? Chapters()->currentSafeHouseIndex : 0; }

GameMode LevelMode() {
    const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
    return chapter ? chapter->GetLevelGamemode(LevelIndex()) : GameMode::Standard;
}

// Searches from the back and skips handles that no longer resolve. Callers test the result for
// isSafeHouse and measure the house and boss distances from its entry. Null when no live kit is
// left.
Kit* LastKit() {
    auto& kits = EnvironmentManager::CurrentActiveKits();
    for (auto it = kits.rbegin(); it != kits.rend(); ++it)
        if (Kit* k = it->get()) return k;
    return nullptr;
}

Kit* FirstKit() {
    for (const auto& ref : EnvironmentManager::CurrentActiveKits())
        if (Kit* k = ref.get()) return k;
    return nullptr;
}

// Falls back to the kit's own position when it has no entry point, so distances can still be
// measured.
float EntryZ(const Kit* kit) {
    return kit->entryPoint ? kit->entryPoint->position().z : kit->transform()->position().z;
}
float EndZ(const Kit* kit) { return kit->endNode ? kit->endNode->position().z : kit->transform()->position().z; }

// remaining = L - (z - P), to the nearest whole number with halves to the even neighbour.
float Remaining(float z) {
    // L is the length of this zone and P that of the zones before it. With L = 200 and P = 300, a
    // z of 350 is 50 into the zone and leaves 150.
    return engine::Mathf::Round(EnvironmentManager::TotalZoneLength() - (z - EnvironmentManager::TotalPreviousZoneLength()));
}

}  // namespace

// Binds the scene's field names to the members. Run state such as timers, lookups and spawner sets
// is left out and is set by the code below.
void EnemySpawnManager::Describe(engine::Fields<EnemySpawnManager>& f) {
    f.Field("introKitData", &EnemySpawnManager::introKitData);
    f.Field("enemySpawnDataPerLevel", &EnemySpawnManager::enemySpawnDataPerLevel);
    f.Field("kitsEnabled", &EnemySpawnManager::kitsEnabled);
    f.Field("kits", &EnemySpawnManager::kits);
    f.Field("replaceKitWithRandomChance", &EnemySpawnManager::replaceKitWithRandomChance);
    f.Field("lengthOfRandomSpawns", &EnemySpawnManager::lengthOfRandomSpawns);
    f.Field("kitDifficultiesPerLevel", &EnemySpawnManager::kitDifficultiesPerLevel);
    f.Field("healthMultipliersPerLevel", &EnemySpawnManager::healthMultipliersPerLevel);
    f.Field("gapBetweenKits", &EnemySpawnManager::gapBetweenKits);
    f.Field("vehicleModeSpawnMultiplier", &EnemySpawnManager::vehicleModeSpawnMultiplier);
    f.Field("idleDensityEOR", &EnemySpawnManager::idleDensityEOR);
    f.Field("allSpawners", &EnemySpawnManager::allSpawners);
    f.Field("eorIdleSpawners", &EnemySpawnManager::eorIdleSpawners);
    f.Field("ftueSideSpawners", &EnemySpawnManager::ftueSideSpawners);
    f.Field("distanceFromEndToSpawnBoss", &EnemySpawnManager::distanceFromEndToSpawnBoss);
    f.Field("playerDistanceFromEndToTriggerBossSpawn", &EnemySpawnManager::playerDistanceFromEndToTriggerBossSpawn);
    f.Field("distanceBeforeBossToStopEnemySpawns", &EnemySpawnManager::distanceBeforeBossToStopEnemySpawns);
    f.Field("stageOneIdleCheck", &EnemySpawnManager::stageOneIdleCheck);
    f.Field("stageTwoIdleCheck", &EnemySpawnManager::stageTwoIdleCheck);
    f.Field("debugOkit", &EnemySpawnManager::debugOkit);
}

// Loads and sorts everything the level start picks from. A layout that fails to load is dropped
// here, so later walks of sortedKits need no null check.
void EnemySpawnManager::Awake() {
    if (!instance) instance = this;
    followScript = GetComponent<FollowPlayer>();
    // -1 means the type is not in the chapter's weighted set; SetEnemyWeighting skips such types.
    currentEnemyTypeSetIndexLookup.fill(-1);
    nextEnemySpawnLookup.fill(kNoEntry);
    sortedKits.clear();
    for (const std::string& path : kits)
        if (auto okit = Okit::Load(path)) sortedKits.push_back(std::move(okit));
    // UpdateCurrentLevelPossibleOkits stops at the first layout that is too hard, so it needs this
    // ascending order. Being stable, the sort keeps layouts of equal difficulty in their listed
    // order.
    std::stable_sort(sortedKits.begin(), sortedKits.end(),
                     [](const auto& a, const auto& b) { return a->difficulty < b->difficulty; });
    if (!debugOkit.empty()) loadedDebugOkit = Okit::Load(debugOkit);
    // The tuning of every level, read now so that a level start reads no file.
    for (const auto* paths : {&introKitData, &enemySpawnDataPerLevel})
        for (const std::string& path : *paths)
            if (!path.empty()) EnemySpawnScriptable::Load(path);
    // Room for every spawner, so that building a spawn's candidates never allocates in a run.
    const size_t most = std::max({allSpawners.size(), eorIdleSpawners.size(), ftueSideSpawners.size()});
    // The largest of the three lists is enough, because one spawn draws its candidates from a
    // single list.
    availableScratch.reserve(most);
    currentSpawnerSet.objects.reserve(most);
    currentSpawnerSet.weightings.reserve(most);
    currentSelectedSpawners.reserve(most);
}

float EnemySpawnManager::RigZ() const { return transform()->position().z; }
// A rig without a FollowPlayer counts as not following, which stops both the timed spawns and the
// waves before the house.
bool EnemySpawnManager::FollowEnabled() const { return followScript && followScript->enabled(); }

// ---- The frame ----

void EnemySpawnManager::Update() {
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    // Runs before the timers because it may set or clear currentlyOnPremadeKit, which decides
    // whether timed spawns run this very frame.
    if (kitsEnabled && LevelMode() == GameMode::Standard) CheckIfShouldSpawnKit(true);
    // The waves before the house are skipped on the first two levels of the first chapter.
    if (ChapterIndex() > 0 || LevelIndex() >= 2) CheckSpawnerPosition();
    if (!currentlyOnPremadeKit) {
        // Once the boss is out, the timers stand still and no more timed zombies come.
        if (bossSpawnState == BossSpawnState::BossSpawned) return;
        EnemiesPerSecondTimers();
        UpdateTimers();
    }
    if (bossSpawnState == BossSpawnState::BossNotSpawned) {
        Kit* last = LastKit();
        if (!last) {
            engine::Debug::LogError(std::string(kTag) + "No kit is placed; the boss cannot be placed");
            return;
        }
        const Player* player = Player::instance.get();
        // The boss comes when the player node is within the trigger distance of the house entry:
        // with the entry at z 400 and a distance of 60, from z 340 on. The state changes before
        // SpawnBoss is called, so the trigger fires once per level start.
        if (last->isSafeHouse && !last->HavlokCleared() && player &&
            player->GetForwardNodePositon().z >= EntryZ(last) - playerDistanceFromEndToTriggerBossSpawn) {
            bossSpawnState = BossSpawnState::BossSpawned;
            currentlyOnPremadeKit = false;
            SpawnBoss();
        }
    }
}

// Runs two countdowns. The period is refreshed first, so a spawn due in the same frame restarts
// its timer with the new period. A timer below zero is switched off, and time overshot in a frame
// is dropped, not carried over.
void EnemySpawnManager::EnemiesPerSecondTimers() {
    const float dt = engine::Time::deltaTime;
    if (timeUntilFrequencyChange >= 0) {
        timeUntilFrequencyChange -= dt;
        if (timeUntilFrequencyChange <= 0) {
            AdjustCurrentZombieFrequency();
            timeUntilFrequencyChange = kFrequencyChangeInterval;
        }
    }
    if (timeUntilNextEnemy >= 0) {
        timeUntilNextEnemy -= dt;
        if (timeUntilNextEnemy <= 0) {
            SpawnEnemy();
            timeUntilNextEnemy = currentEnemySpawnFrequency;
        }
    }
}

// Alternates between spawning and breaks. timeUntilSpawnCooldown runs while zombies may come; at
// zero it raises inSpawnCooldown, which SpawnEnemy checks, and spawnCooldownTimer then measures
// the break.
void EnemySpawnManager::UpdateTimers() {
    const float dt = engine::Time::deltaTime;
    if (timeUntilSpawnCooldown > 0) {
        timeUntilSpawnCooldown -= dt;
        if (timeUntilSpawnCooldown <= 0) {
            inSpawnCooldown = true;
            // Parks the timer below zero so that this branch stays idle until UpdateSpawnTimers
            // sets a new time.
            timeUntilSpawnCooldown = -1;
        }
    }
    if (inSpawnCooldown && spawnCooldownTimer > 0) {
        spawnCooldownTimer -= dt;
        if (spawnCooldownTimer <= 0) UpdateSpawnTimers();
    }
}

// Rolls the next active stretch and the break after it together, and ends the current break.
// Without tuning it leaves the timers as they are.
void EnemySpawnManager::UpdateSpawnTimers() {
    if (!currentEnemySpawnData) return;
    const EnemySpawnScriptable& d = *currentEnemySpawnData;
    timeUntilSpawnCooldown = engine::Random::Range(d.minimumTimeForBreak, d.maximumTimeForBreak);
    spawnCooldownTimer = engine::Random::Range(d.minimumBreakLength, d.maximumBreakLength);
    inSpawnCooldown = false;
}

// Turns the density curve into seconds between spawns. With 0.5 to 2 zombies per second and a
// density of 0.5, the rate is 0.5 + 1.5 * 0.5 = 1.25, so the period is 0.8 seconds. The curve is
// read at the progress last stored, not at one computed here.
void EnemySpawnManager::AdjustCurrentZombieFrequency() {
    if (!currentEnemySpawnData) return;
    const EnemySpawnScriptable& d = *currentEnemySpawnData;
    const float density = engine::Mathf::Clamp01(d.enemySpawnData.densityCurve.Evaluate(currentHavlokProgress));
    float lo = d.minimumEnemiesPerSecond, hi = d.maximumEnemiesPerSecond;
    // Both ends of the range are scaled, so the curve keeps its shape in this mode.
    if (GameManager::currentGameMode == GameMode::Vehicle) {
        lo *= vehicleModeSpawnMultiplier;
        hi *= vehicleModeSpawnMultiplier;
    }
    const float rate = lo + (hi - lo) * density;
    // A rate of zero must not divide; an infinite period stands for no spawn.
    currentEnemySpawnFrequency = rate > 0 ? 1 / rate : std::numeric_limits<float>::infinity();
}

// The intro list is indexed by the level number counted across chapters and goes before the
// per-level list, which is indexed within the chapter. With 3 intro entries, overall level 1 takes
// intro entry 1, while overall level 7 at chapter level 2 takes per-level entry 2.
void EnemySpawnManager::UpdateCurrentChunkData() {
    const int g = Chapters() ? Chapters()->ChapterIndependentSafeHouseIndex() : 0;
    const int level = LevelIndex();
    std::string path;
    if (g >= 0 && g < static_cast<int>(introKitData.size()))
        path = introKitData[static_cast<size_t>(g)];
    else if (level >= 0 && level < static_cast<int>(enemySpawnDataPerLevel.size()))
        path = enemySpawnDataPerLevel[static_cast<size_t>(level)];
    std::shared_ptr<const EnemySpawnScriptable> data = path.empty() ? nullptr : EnemySpawnScriptable::Load(path);
    if (!data) {
        engine::Debug::LogError(std::string(kTag) + "No spawn tuning for level " + std::to_string(level) +
                                "; the defaults are used");
        // A default-built tuning keeps currentEnemySpawnData set, so the level can still run its
        // timers and caps.
        data = std::make_shared<EnemySpawnScriptable>();
    }
    currentEnemySpawnData = std::move(data);
    // The avoidance code is given the same on-screen cap that SpawnEnemy obeys, so both change
    // together with the level.
    EnemyAvoidanceManager::SetMaxOnScreenEnemies(currentEnemySpawnData->maximumOnScreenEnemies);
    // AdjustCurrentZombieFrequency, called soon after at level start, must read the start of the
    // curve, not the end of the previous level.
    currentHavlokProgress = 0;
}

// Progress is 0 at the start of the zone and 1 at its end: with a length of 200 and 150 remaining
// it is 1 - 0.75 = 0.25. The clamp covers a rig outside the zone, and a zone without length gives
// 0 instead of dividing by zero.
void EnemySpawnManager::CalculateCurrentHavlokProgress() {
    const float length = EnvironmentManager::TotalZoneLength();
    currentHavlokProgress = length > 0 ? engine::Mathf::Clamp01(1 - Remaining(RigZ()) / length) : 0;
}

void EnemySpawnManager::GetAvailableSpawners(bool endOfStage, std::vector<engine::Ref<EnemySpawner>>& out) {
    out.clear();
    // The end-of-stage list wins over the tutorial flag. Since spawnFtueIdleEnemy selects the side
    // spawners, SpawnEnemy has to set it before asking for candidates.
    const auto& source = endOfStage ? eorIdleSpawners : spawnFtueIdleEnemy ? ftueSideSpawners : allSpawners;
    for (const auto& ref : source)
        if (EnemySpawner* s = ref.get(); s && s->IsAvailable()) out.push_back(ref);
}

// Rebuilds the set from the spawners available now, all with equal weight. With none available it
// stays empty, so callers check its count before drawing.
void EnemySpawnManager::SetCurrentAvailableSpawners(bool endOfStage) {
    if (currentSpawnerSet.count > 0) currentSpawnerSet.Clear();
    GetAvailableSpawners(endOfStage, availableScratch);
    if (availableScratch.empty()) return;
    for (const auto& s : availableScratch) currentSpawnerSet.Add(s);
    currentSpawnerSet.ValidateWeightings();
    currentSpawnerSet.EvenlyDistribute();
}

void EnemySpawnManager::SetCurrentEnemyWeightings() {
    for (EnemyType type : Enemy::Types) SetEnemyWeighting(type);
    currentEnemyTypeSet.ValidateWeightings();
}

// Gives the type its curve value at the current progress, or 0 to bar it from the draw. With a cap
// of 3 stalkers and 3 on screen the weight is 0, whatever the curve says. Negative curve values
// are raised to 0 so they cannot upset the sum.
void EnemySpawnManager::SetEnemyWeighting(EnemyType type) {
    const int index = currentEnemyTypeSetIndexLookup[static_cast<size_t>(Index(type))];
    if (index < 0 || index >= static_cast<int>(currentEnemyTypeSet.weightings.size())) return;
    const EnemyManager* roster = EnemyManager::instance.get();
    const int onScreen = roster ? roster->OnScreen(type) : 0;
    float weight = 0;
    if (onScreen < GetMaxOnScreen(type) && IsCooldownOver(type) && !(ZombieUtils::IsSpecial(type) && SpecialEnemiesMaxed()))
        weight = currentEnemySpawnData ? std::max(0.0f, currentEnemySpawnData->GetCurveValue(type, currentHavlokProgress)) : 0;
    currentEnemyTypeSet.weightings[static_cast<size_t>(index)] = weight;
}

// Types without a cap of their own get the largest int, so the comparison in SetEnemyWeighting
// lets them through; the overall cap still holds them.
int EnemySpawnManager::GetMaxOnScreen(EnemyType type) const {
    if (!currentEnemySpawnData) return std::numeric_limits<int>::max();
    const EnemySpawnScriptable& d = *currentEnemySpawnData;
    switch (type) {
        case EnemyType::Speed: return d.maximumRunnersOnScreen;
        case EnemyType::Tank: return d.maximumTanksOnScreen;
        case EnemyType::Critter: return d.maximumCrittersOnScreen;
        case EnemyType::Stalker: return d.maximumStalkersOnScreen;
        case EnemyType::Shielder: return d.maximumShieldersOnScreen;
        default: return std::numeric_limits<int>::max();
    }
}

// Types not listed here have no cooldown and get 0.
float EnemySpawnManager::GetCooldownTime(EnemyType type) const {
    if (!currentEnemySpawnData) return 0;
    const EnemySpawnScriptable& d = *currentEnemySpawnData;
    switch (type) {
        case EnemyType::Speed: return d.runnerCooldownTime;
        case EnemyType::Tank: return d.tankCooldownTime;
        case EnemyType::Critter: return static_cast<float>(d.critterCooldownTime);
        case EnemyType::Stalker: return d.stalkerCooldownTime;
        case EnemyType::Shielder: return d.shielderCooldownTime;
        default: return 0;
    }
}

bool EnemySpawnManager::IsCooldownOver(EnemyType type) const {
    const float next = nextEnemySpawnLookup[static_cast<size_t>(Index(type))];
    // The comparison is strict, so even a type with a cooldown of 0 is barred for the rest of the
    // frame in which it spawned.
    return next == kNoEntry || engine::Time::time > next;
}

void EnemySpawnManager::SetNextSpawnTime(EnemyType type) {
    nextEnemySpawnLookup[static_cast<size_t>(Index(type))] = engine::Time::time + GetCooldownTime(type);
}

// Special zombies share one cap on top of the caps per type. Without a roster or tuning the cap
// does not apply.
bool EnemySpawnManager::SpecialEnemiesMaxed() const {
    const EnemyManager* roster = EnemyManager::instance.get();
    return roster && currentEnemySpawnData &&
           roster->CurrentSpecialEnemies >= currentEnemySpawnData->maximumOnScreenSpecialEnemies;
}

// Gives no type when the set yields none or no weight is above zero. SpawnEnemy takes that as a
// normal outcome and skips this spawn.
std::optional<EnemyType> EnemySpawnManager::DrawType() const {
    int index = -1;
    std::optional<EnemyType> type = currentEnemyTypeSet.GetRandom(index);
    if (!type) return std::nullopt;
    if (index >= 0) return type;
    // A draw past every weight (rounding) goes to the last type that has a weight, never to one at its cap.
    for (int i = static_cast<int>(currentEnemyTypeSet.weightings.size()) - 1; i >= 0; --i)
        if (currentEnemyTypeSet.weightings[static_cast<size_t>(i)] > 0) return currentEnemyTypeSet.objects[static_cast<size_t>(i)];
    return std::nullopt;
}

// Null covers both an empty draw and a drawn spawner that no longer exists.
EnemySpawner* EnemySpawnManager::DrawSpawner() const {
    std::optional<engine::Ref<EnemySpawner>> s = currentSpawnerSet.GetRandom();
    return s ? s->get() : nullptr;
}

void EnemySpawnManager::SpawnAt(EnemySpawner* spawner, EnemyType type) {
    if (spawner) spawner->SpawnEnemy(type, false, false);
}

// One attempt at a timed spawn. It may end without a zombie at many points; the caller restarts
// its timer regardless, so the next attempt comes a full period later.
void EnemySpawnManager::SpawnEnemy() {
    const EnemyManager* roster = EnemyManager::instance.get();
    if (!roster || !currentEnemySpawnData) return;
    const EnemySpawnScriptable& d = *currentEnemySpawnData;
    const int active = static_cast<int>(roster->activeEnemies.size());
    // Nothing spawns during a break, while the rig stands still, at the overall cap, or while the
    // tutorial has switched spawning off.
    if (inSpawnCooldown || !FollowEnabled() || active >= d.maximumOnScreenEnemies || ftueSpawnDisable) return;

    const int chapter = ChapterIndex(), level = LevelIndex();
    // The first level spawns idle zombies from the side spawners. On the next two, players in
    // tutorial group 1 alternate: after an idle attempt comes a normal one, then an idle one
    // again. The other groups get normal spawns there.
    if (chapter == 0 && level == 0)
        spawnFtueIdleEnemy = true;
    else if (chapter == 0 && (level == 1 || level == 2))
        spawnFtueIdleEnemy = !spawnFtueIdleEnemy && GameManager::TutorialGroup() == 1;
    else
        spawnFtueIdleEnemy = false;

    SetCurrentAvailableSpawners(false);
    if (currentSpawnerSet.count == 0) return;
    CalculateCurrentHavlokProgress();
    // Needs the progress computed just above, since the weights are read from the curves at that
    // point.
    SetCurrentEnemyWeightings();
    EnemySpawner* spawner = DrawSpawner();
    if (!spawner) return;

    Kit* last = LastKit();
    if (!last) {
        engine::Debug::LogError(std::string(kTag) + "No kit is placed; no zombie is spawned");
        return;
    }
    const float spawnerZ = spawner->transform()->position().z;
    const float entry = EntryZ(last);
    // A spawner at or past the house entry is refused, so timed zombies do not appear inside the
    // house.
    if (last->isSafeHouse && spawnerZ >= entry) return;
    // On a boss level the stretch before the entry is kept free until the boss comes: with the
    // entry at 400 and a distance of 50, spawners from z 350 on are refused.
    if (bossSpawnState == BossSpawnState::BossNotSpawned && spawnerZ >= entry - distanceBeforeBossToStopEnemySpawns)
        return;

    EnemyType type = EnemyType::Idle;
    if (spawnFtueIdleEnemy) {
        SpawnAt(spawner, EnemyType::Idle);
    } else {
        std::optional<EnemyType> drawn = DrawType();
        if (!drawn) return;   // every type is capped, cooling down or has no weight here
        type = *drawn;
        if (type != EnemyType::Critter) {
            SpawnAt(spawner, type);
        } else {
            // Critters come as a group, limited to the room left under the overall cap. With a cap
            // of 30 and 24 active there is room for 6, so a roll of 8 becomes 6.
            const int free = d.maximumOnScreenEnemies - active;
            const int n = std::min(engine::Random::Range(d.minimumCritterGroupSizea, d.maximumCrittersOnScreen), free);
            // A group needs room for its minimum size and a spawner for each member. Failing that,
            // the critter weight is set to 0 and another type is drawn for the spawner already
            // chosen; SetCurrentEnemyWeightings restores the weight at the next attempt.
            if (free < d.minimumCritterGroupSizea || currentSpawnerSet.count < n) {
                const int critter = currentEnemyTypeSetIndexLookup[static_cast<size_t>(Index(EnemyType::Critter))];
                if (critter >= 0) currentEnemyTypeSet.weightings[static_cast<size_t>(critter)] = 0;
                if (std::optional<EnemyType> other = DrawType()) SpawnAt(spawner, *other);
                return;
            }
            currentSelectedSpawners.clear();
            for (int i = 0; i < n; ++i) {
                // The set is rebuilt before each draw, so IsAvailable is asked again after the
                // previous pick had its availableThisFrame cleared.
                SetCurrentAvailableSpawners(false);
                EnemySpawner* s = DrawSpawner();
                if (!s) break;
                s->availableThisFrame = false;
                currentSelectedSpawners.push_back(s);
            }
            // Spawning waits until all picks are made. The overall cap is checked again before
            // each critter, against the list's size at that moment.
            for (const auto& s : currentSelectedSpawners) {
                if (static_cast<int>(roster->activeEnemies.size()) >= d.maximumOnScreenEnemies) break;
                SpawnAt(s.get(), EnemyType::Critter);
            }
        }
    }
    // The cooldown starts once per attempt, so a whole critter group counts as one spawn.
    SetNextSpawnTime(type);
}

// Says whether a standard zombie may come as a variant now. A curve with fewer than two keys turns
// this off. A curve value of 0.2 gives a chance of one in five, and the cooldown starts on a hit,
// so a missed roll can be tried again at once.
bool EnemySpawnManager::RollForStandardVariant() {
    if (!currentEnemySpawnData) return false;
    const engine::AnimationCurve& curve = currentEnemySpawnData->enemySpawnData.standardVariantChanceCurve;
    if (curve.length() <= 1 || !(engine::Time::time > nextStandardVariantSpawn)) return false;
    if (!(engine::Random::value() < curve.Evaluate(currentHavlokProgress))) return false;
    nextStandardVariantSpawn = engine::Time::time + currentEnemySpawnData->standardEnemyVariantCooldown;
    return true;
}

// Places the boss before the house at the height of the player node, shows the intro alert and
// then initialises its Damageable. The checks come first, so a missing or unplayable template
// leaves the scene and the HUD untouched.
void EnemySpawnManager::SpawnBoss() {
    const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
    Kit* last = LastKit();
    if (!chapter || !chapter->bossPrefab || !last) {
        engine::Debug::LogError(std::string(kTag) + "The level's boss has no template or no house to stand before");
        return;
    }
    const float y = Player::instance ? Player::instance->GetForwardNodePositon().y : 0;
    if (!Boss::IsPlayableBossTemplate(chapter->bossPrefab)) {
        engine::Debug::LogError(std::string(kTag) + "The boss " + chapter->bossPrefab.name() + " cannot fight; none is spawned");
        return;
    }
    // The template's own offset moves the spawn point along z. With the entry at 400, a distance
    // of 40 and an offset of 5, the boss stands at z 365.
    const float ahead = Boss::SpawnOffsetOf(chapter->bossPrefab);
    engine::GameObject* boss = engine::Instantiate(
        chapter->bossPrefab, {0, y, EntryZ(last) - distanceFromEndToSpawnBoss + ahead}, engine::Quaternion::identity);
    if (UI_HUD::instance) UI_HUD::instance->ShowBossIntroAlert();
    if (auto* damageable = boss ? boss->GetComponent<Damageable>() : nullptr) damageable->Init(std::nullopt, false, false);
}

float EnemySpawnManager::CurrentEnemyHealthMultiplier() const {
    const int level = LevelIndex();
    if (level < 0 || level >= static_cast<int>(healthMultipliersPerLevel.size())) {
        engine::Debug::LogError(std::string(kTag) + "No health multiplier for level " + std::to_string(level) +
                                "; 1 is used");
        return 1;
    }
    return healthMultipliersPerLevel[static_cast<size_t>(level)];
}

// ---- The level set-up ----

void EnemySpawnManager::ResetTypeSet() {
    currentEnemyTypeSet.Clear();
    currentEnemyTypeSetIndexLookup.fill(-1);
    nextEnemySpawnLookup.fill(kNoEntry);
    const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
    if (!chapter) return;
    const float critterDelay = currentEnemySpawnData ? currentEnemySpawnData->initialCritterDelay : 0;
    for (EnemyType type : chapter->allowedEnemies) {
        // Idle zombies stay out of the weighted draw; the tutorial, the layouts and the waves
        // before the house ask for them by name.
        if (type == EnemyType::Idle) continue;
        if (Index(type) < 0 || Index(type) >= 9) continue;
        // A second entry would move the lookup to the new slot and leave the first one with a
        // weight that SetEnemyWeighting no longer updates.
        if (currentEnemyTypeSetIndexLookup[static_cast<size_t>(Index(type))] >= 0) {
            engine::Debug::LogError(std::string(kTag) + "Enemy type listed twice in the chapter: " + EnumName(type));
            continue;
        }
        currentEnemyTypeSet.Add(type);
        // Add has just appended the type, so its slot is the last one.
        currentEnemyTypeSetIndexLookup[static_cast<size_t>(Index(type))] = currentEnemyTypeSet.count - 1;
        // Holds the first critters back for a while after the level start by treating the delay as
        // a running cooldown.
        if (type == EnemyType::Critter)
            nextEnemySpawnLookup[static_cast<size_t>(Index(type))] = engine::Time::time + critterDelay;
    }
}

// Sets up the spawning of a level. Order matters: the boss state and the rig position are settled
// before the first layout is chosen, and the tuning is loaded before the type set, the period and
// the break timers that read it.
void EnemySpawnManager::SpawnInitialEnemies() {
    // The last wave before the house switches the follow script off, so a new level has to switch
    // it on again.
    if (followScript && !followScript->enabled()) followScript->SetEnabled(true);
    ftueSpawnDisable = false;
    const bool layouts = kitsEnabled && LevelMode() == GameMode::Standard;
    currentForcedOkitSet.reset();
    if (layouts) {
        const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
        const std::string path = chapter ? chapter->GetForcedOkitForLevel(LevelIndex()) : std::string();
        if (!path.empty()) currentForcedOkitSet = OkitSet::Load(path);
        if (currentForcedOkitSet) {
            // CheckIfShouldSpawnKit skips entries whose spawned flag is up, so the flags are
            // cleared before the first check.
            currentForcedOkitSet->SetNotYetSpawned();
            Kit* first = FirstKit();
            // The start distances of a forced set are measured from the end of the first kit;
            // SpawnKit adds them to this z.
            okitStartZ = first ? EndZ(first) : 0;
        } else {
            UpdateCurrentLevelPossibleOkits();
        }
    }
    bossSpawnState = ChapterManager::IsBossLevel() ? BossSpawnState::BossNotSpawned : BossSpawnState::NotBossLevel;
    currentEORSpawnState = EORSpawnState::Stage1;
    if (followScript) followScript->SetPosition();
    UpdateCurrentChunkData();
    ResetTypeSet();
    AdjustCurrentZombieFrequency();
    UpdateSpawnTimers();
    if (layouts) {
        // Just behind the rig, so the position checks in the call below already count as reached.
        nextCheckForKitSpawnPosition = RigZ() - 0.1f;
        CheckIfShouldSpawnKit(false);
    }
    if (bossSpawnState == BossSpawnState::BossNotSpawned) {
        const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull();
        const engine::Template boss = chapter ? chapter->bossPrefab : engine::Template{};
        if (Boss::IsPlayableBossTemplate(boss)) {
            Boss::OnLevelLoad(boss);
        } else {
            // A chapter naming no boss, or one that cannot fight, plays its boss level as a normal level.
            engine::Debug::LogError(std::string(kTag) + "The boss level's boss " + (boss ? boss.name() : "(none)") +
                                    " cannot fight; the level is played without it");
            // Without this, Update would keep waiting for the boss trigger and SpawnEnemy would
            // keep the stretch before the house free for it.
            bossSpawnState = BossSpawnState::NotBossLevel;
        }
    }
}

// Collects the layouts of exactly the level's difficulty whose placements are all allowed now. If
// the sorted difficulties are 0, 0, 1, 2 and the level wants 1, the first two are skipped, the
// third is examined and the walk ends at the fourth.
void EnemySpawnManager::UpdateCurrentLevelPossibleOkits() {
    const int level = LevelIndex();
    KitDifficulty d = KitDifficulty::Easy;
    if (level >= 0 && level < static_cast<int>(kitDifficultiesPerLevel.size()))
        d = kitDifficultiesPerLevel[static_cast<size_t>(level)];
    else
        engine::Debug::LogError(std::string(kTag) + "No layout difficulty for level " + std::to_string(level) +
                                "; Easy is used");
    currentLevelPossibleOkits.clear();
    for (const auto& okit : sortedKits) {
        if (okit->difficulty < d) continue;
        if (okit->difficulty > d) break;
        bool allowed = true;
        for (const ZombiePlacement& p : okit->enemies) {
            ZombiePlacement::Allowed a = p.IsCurrentlyAllowed();
            if (a == ZombiePlacement::Allowed::Yes) continue;
            // One placement that is not allowed rules out the whole layout. It is logged when the
            // placement is invalid; one that is merely not allowed at present is passed over
            // quietly.
            if (a == ZombiePlacement::Allowed::Invalid)
                engine::Debug::LogError("Invalid enemy placement (" + EnumName(p.enemy) + "/" + EnumName(p.element) +
                                        ") on Okit " + okit->name + "! Ignoring Okit until fixed!");
            allowed = false;
            break;
        }
        if (allowed) currentLevelPossibleOkits.push_back(okit);
    }
}

// Decides whether a layout starts here. In a run the reference point is the rig; at level start
// (no offset) it is the first kit. A debug layout goes before a forced set, and a forced set
// before the random choice.
void EnemySpawnManager::CheckIfShouldSpawnKit(bool addPositionOffset) {
    float reference = RigZ();
    if (!addPositionOffset) {
        Kit* first = FirstKit();
        if (!first) {
            engine::Debug::LogError(std::string(kTag) + "No kit is placed; no layout is placed");
            return;
        }
        reference = currentForcedOkitSet ? EndZ(first) : EntryZ(first);
    }
    const float L = EnvironmentManager::TotalZoneLength();
    const float P = EnvironmentManager::TotalPreviousZoneLength();

    if (loadedDebugOkit) {
        if (RigZ() < nextCheckForKitSpawnPosition) return;
        SpawnKit(*loadedDebugOkit, 0, addPositionOffset);
        currentlyOnPremadeKit = true;
        nextCheckForKitSpawnPosition = reference + loadedDebugOkit->length + gapBetweenKits;
        return;
    }

    if (currentForcedOkitSet) {
        for (OkitSet::OkitSetEntry& e : currentForcedOkitSet->entries) {
            // Start distances count from the start of the zone: with P = 300, an entry at 60 is
            // due once the reference reaches 360. Several entries can come due in one call.
            if (e.spawned || e.startDistance > reference - P) continue;
            e.spawned = true;
            if (!e.okit) continue;
            SpawnKit(*e.okit, e.startDistance, addPositionOffset);
            currentlyOnPremadeKit = true;
            // The maximum keeps a short layout from cutting off a longer one: at reference 100,
            // lengths of 40 and 15 leave the end at 140.
            nextCheckForKitSpawnPosition = std::max(nextCheckForKitSpawnPosition, reference + e.okit->length);
        }
        // Past the end of the last placed layout the timed spawns take over until another entry is
        // due.
        if (currentlyOnPremadeKit && reference > nextCheckForKitSpawnPosition) currentlyOnPremadeKit = false;
        return;
    }

    if (bossSpawnState == BossSpawnState::BossSpawned) return;
    // Ends a timed stretch one gap early, so the road ahead of the next layout can empty: with the
    // next check at 200 and a gap of 10, timed spawns stop past 190.
    if (!currentlyOnPremadeKit && reference > nextCheckForKitSpawnPosition - gapBetweenKits) currentlyOnPremadeKit = true;
    if (reference < nextCheckForKitSpawnPosition) return;

    // Fills the next stretch with timed spawns instead of a layout. From reference 100 with a
    // length of 40 and a gap of 10, the next check is at 150 and timed spawns run until 140.
    auto timedStretch = [&] {
        nextCheckForKitSpawnPosition = reference + lengthOfRandomSpawns + gapBetweenKits;
        currentlyOnPremadeKit = false;
    };
    if (engine::Random::value() < replaceKitWithRandomChance) return timedStretch();

    possibleKitsToSpawn.clear();
    Kit* last = LastKit();
    for (const auto& okit : currentLevelPossibleOkits) {
        // The layout has to fit into what is left of the zone. With L = 200, P = 300 and the
        // reference at 420, 80 remain, so a layout of length 90 is passed over.
        if (okit->length > L - (reference - P)) continue;
        // Until the boss is out, a layout must also end before the point where the player sets the
        // boss off.
        if (bossSpawnState == BossSpawnState::BossNotSpawned &&
            (!last || reference + okit->length > EntryZ(last) - playerDistanceFromEndToTriggerBossSpawn))
            continue;
        possibleKitsToSpawn.push_back(okit);
    }
    if (possibleKitsToSpawn.empty()) return timedStretch();
    // The upper bound of the integer Range is exclusive, so the draw stays within the list.
    const auto& chosen = possibleKitsToSpawn[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(possibleKitsToSpawn.size())))];
    SpawnKit(*chosen, 0, addPositionOffset);
    currentlyOnPremadeKit = true;
    nextCheckForKitSpawnPosition = reference + chosen->length + gapBetweenKits;
}

// Places a layout's zombies on a grid ahead of a start line: okitStartZ for a forced set, the rig
// during a run, or the first kit's entry at level start. The on-screen caps and type cooldowns are
// not consulted here.
void EnemySpawnManager::SpawnKit(const Okit& okit, float zOffset, bool addPositionOffset) {
    EnemyManager* roster = EnemyManager::instance.get();
    if (!roster) return;
    float start = RigZ();
    if (currentForcedOkitSet) {
        start = okitStartZ;
    } else if (!addPositionOffset) {
        Kit* first = FirstKit();
        if (!first) {
            engine::Debug::LogError(std::string(kTag) + "No kit is placed; the layout " + okit.name + " is not placed");
            return;
        }
        start = EntryZ(first);
    }
    for (const ZombiePlacement& p : okit.enemies) {
        // A negative cell would give a negative column and row, so it is skipped while the rest of
        // the layout is still placed.
        if (p.index < 0) {
            engine::Debug::LogError(std::string(kTag) + "A placement of " + okit.name + " has the cell " +
                                    std::to_string(p.index) + "; skipped");
            continue;
        }
        // Cells are numbered row by row. With 12 columns and a spacing of 0.5, cell 25 is column 1
        // of row 2, so x = 0.5 - 2.75 = -2.25 and z lies 1 beyond the start line.
        const engine::Vector3 at{static_cast<float>(p.index % xSpawnPositions) * gridSpacing - 2.75f, 0,
                                 start + zOffset + static_cast<float>(p.index / xSpawnPositions) * gridSpacing};
        engine::GameObject* go = roster->SpawnEnemy(p.enemy, p.element, roster->transform(), false, false);
        Enemy* zombie = go ? go->GetComponent<Enemy>() : nullptr;
        if (!zombie) continue;
        engine::Vector3 facing = kVec3Back;
        // Idle zombies are turned a little to either side so they do not all stand alike.
        if (p.enemy == EnemyType::Idle) facing.x = engine::Random::Range(-0.5f, 0.5f);
        zombie->transform()->SetPosition(at);
        zombie->transform()->SetRotation(engine::Quaternion::LookRotation(facing));
        zombie->Init(p.enemy, false, p.moveForwards);
        if (p.enemy == EnemyType::Idle) {
            zombie->ChangeState(EnemyState::Idle);
            zombie->PlayAnimation("Idle");
        } else {
            zombie->ChangeState(EnemyState::Chasing);
        }
        // The roster steps the zombies in this list, and its size is what the overall cap is
        // compared with, so a placed zombie has to be entered here.
        roster->activeEnemies.push_back(zombie);
    }
}

// ---- The waves before the house ----

void EnemySpawnManager::CheckSpawnerPosition() {
    if (!FollowEnabled()) return;
    const float d = RigZ() - EnvironmentManager::TotalPreviousZoneLength();
    const float L = EnvironmentManager::TotalZoneLength();
    switch (currentEORSpawnState) {
        case EORSpawnState::Stage1:
            if (d >= L - stageOneIdleCheck) {
                currentEORSpawnState = EORSpawnState::Stage2;
                SpawnHavlokChunk();
            }
            break;
        case EORSpawnState::Stage2:
            if (d >= L - stageTwoIdleCheck) {
                currentEORSpawnState = EORSpawnState::Stage3;
                SpawnHavlokChunk();
            }
            break;
        case EORSpawnState::Stage3:
            if (d >= L) {
                // Stopping the rig also makes the FollowEnabled test above fail, so the last wave
                // is not repeated, and SpawnEnemy stops for the same reason.
                followScript->SetEnabled(false);
                SpawnHavlokChunk();
            }
            break;
    }
}

// Spawns idle zombies at a random share of the available end-of-stage spawners. With a density of
// 0.6 and 7 spawners, 4.2 is rounded down to 4. No wave comes on level index 5 of the first
// chapter or once the boss is out.
void EnemySpawnManager::SpawnHavlokChunk() {
    if ((ChapterIndex() == 0 && LevelIndex() == 5) || bossSpawnState == BossSpawnState::BossSpawned) return;
    SetCurrentAvailableSpawners(true);
    CalculateCurrentHavlokProgress();
    const int n = static_cast<int>(std::floor(idleDensityEOR * static_cast<float>(currentSpawnerSet.count)));
    currentSelectedSpawners.clear();
    for (int i = 0; i < n && currentSpawnerSet.count > 0; ++i) {
        int index = -1;
        std::optional<engine::Ref<EnemySpawner>> s = currentSpawnerSet.GetRandom(index);
        if (!s) break;
        currentSelectedSpawners.push_back(*s);
        // Taking the drawn spawner out of the set keeps it from being drawn twice in one wave.
        currentSpawnerSet.RemoveAt(index < 0 ? 0 : index);
    }
    for (const auto& s : currentSelectedSpawners)
        if (EnemySpawner* spawner = s.get()) spawner->SpawnEnemy(EnemyType::Idle, false, true);
}

// ---- Scripted spawns ----

void EnemySpawnManager::SpawnFtueEnemy(EnemyType type, bool invulnerable, int spawnerIndex, bool isElite) {
    if (spawnerIndex < 0 || spawnerIndex >= static_cast<int>(allSpawners.size()) || !allSpawners[static_cast<size_t>(spawnerIndex)]) {
        engine::Debug::LogError(std::string(kTag) + "No spawner " + std::to_string(spawnerIndex) +
                                " for the tutorial's zombie");
        return;
    }
    Enemy* zombie = allSpawners[static_cast<size_t>(spawnerIndex)]->SpawnEnemy(type, isElite, false);
    if (!zombie) return;
    ftueEnemies.push_back(zombie);
    zombie->Invulnerable(invulnerable);
    zombie->SlowOnPlayerApproach(true);
}

// Sends one standard zombie from each spawner in list order until the overall cap is reached.
// Without tuning the cap is 0, so none is spawned.
void EnemySpawnManager::SpawnAllFtueEnemys() {
    const EnemyManager* roster = EnemyManager::instance.get();
    const int cap = currentEnemySpawnData ? currentEnemySpawnData->maximumOnScreenEnemies : 0;
    for (const auto& ref : allSpawners) {
        if (!roster || static_cast<int>(roster->activeEnemies.size()) >= cap) break;
        EnemySpawner* spawner = ref.get();
        if (!spawner) continue;
        Enemy* zombie = spawner->SpawnEnemy(EnemyType::Standard, false, false);
        if (!zombie) continue;
        ftueEnemies.push_back(zombie);
        zombie->SlowOnPlayerApproach(false);
    }
}

// Uses the first spawner of the rig and skips the weighted draw, so the variant appears on demand.
void EnemySpawnManager::SpawnNewEnemyVariant(bool isSpeed) {
    if (allSpawners.empty() || !allSpawners.front()) {
        engine::Debug::LogError(std::string(kTag) + "No spawner for the new variant");
        return;
    }
    allSpawners.front()->SpawnEnemy(isSpeed ? EnemyType::Speed : EnemyType::Standard, false, false);
}

// Brings the level's saved elite, creating it first if there is none or its template is missing.
// An elite built on the critter type comes as a group of numEliteCritters, one per spawner.
void EnemySpawnManager::SpawnElite() {
    EnemyManager* roster = EnemyManager::instance.get();
    if (!roster || !Chapters()) return;
    const int level = Chapters()->ChapterIndependentSafeHouseIndex();
    const GeneratedElite* elite = roster->GetElite(level);
    if (!elite || !elite->prefab) {
        roster->GenerateElite(level);
        // Read again because generating may replace or append the entry, so the earlier pointer
        // cannot be relied on.
        elite = roster->GetElite(level);
    }
    const bool critters = elite && elite->prefab && EnemyManager::TypeOfTemplate(elite->prefab) == EnemyType::Critter;
    const int count = critters ? roster->numEliteCritters : 1;
    if (count > static_cast<int>(allSpawners.size())) {
        engine::Debug::LogError(std::string(kTag) + "The elite needs " + std::to_string(count) + " spawners, the rig has " +
                                std::to_string(allSpawners.size()));
    }
    // Bounded by the number of spawners as well, so a rig with too few brings a smaller group
    // after the logged error.
    for (int i = 0; i < count && i < static_cast<int>(allSpawners.size()); ++i)
        if (EnemySpawner* s = allSpawners[static_cast<size_t>(i)].get()) s->SpawnEnemy(EnemyType::Standard, true, false);
    if (UI_HUD::instance) UI_HUD::instance->ShowEliteAlert(LocIDs::ELITE_INCOMING);
}

}  // namespace game
