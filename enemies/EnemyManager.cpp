/*
 * Owns the zombies' life around their own behaviour: it builds the pools and lookups, picks a
 * template for each spawn, steps the active zombies and takes them back. Init prepares the pools
 * once and PrepareEnemiesForGame resets the counts, health and variant weights for a level. During
 * play Update first rescales health by the player's progress, then steps activeEnemies; a finished
 * zombie moves to dyingEnemies until it is back in its pool. The elites form a separate saved
 * list, in which an elite's position stands for its level.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "enemies/Boss.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawnManager.h"
#include "enemies/EnemyVariantEffect.h"
#include "enemies/ZombieUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Random.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "foundation/EnumInfo.h"
#include "foundation/OrvUtils.h"
#include "foundation/SaveData.h"
#include "foundation/SavedKeys.h"
#include "run/ChapterManager.h"
#include "run/EnumFields.h"
#include "run/EnvironmentManager.h"
#include "run/GameManager.h"
#include "run/PFXManager.h"
#include "run/Player.h"
#include "screens/FTUEManager.h"
#include "screens/PopupTextManager.h"
#include "screens/UI_HUD.h"
#include "services/RemoteSettingsHandler.h"

namespace game {

HAVLOK_COMPONENT(EnemyManager)

const int EnemyManager::enemyColourProperty = engine::Shader::PropertyToID("_HighlightColour");

namespace {

constexpr const char* kTag = "[EnemyManager] ";
// More elites than any chapter list could ask for: a guard against looping on bad data.
constexpr int kMaxEliteIndex = 4096;
const engine::Vector3 kWarmUpPoint{100, 100, 100};

int Index(EnemyType t) { return static_cast<int>(t); }
// Must hold before a type is used as an array index or a shift count.
bool ValidType(EnemyType t) { return Index(t) >= 0 && Index(t) < EnemyManager::TypeCount; }

// A template named by a description's field: {"template": path}, a bare path or null.
engine::Template TemplateField(const nlohmann::json& value) {
    if (value.is_string()) return engine::Template::Load(value.get<std::string>());
    if (value.is_object()) {
        auto it = value.find("template");
        if (it != value.end() && it->is_string()) return engine::Template::Load(it->get<std::string>());
    }
    return {};
}

// The value of a component field in a template's description, following the templates it is built on.
const nlohmann::json* FindComponentField(const nlohmann::json& description, const char* field, int depth = 0) {
    // The depth limit ends a chain of templates that leads back to itself.
    if (!description.is_object() || depth > 16) return nullptr;
    // The template's own components are searched before its base, so a value set here hides the
    // inherited one. The first component that has the field wins, whatever kind of component it
    // is.
    auto comps = description.find("components");
    if (comps != description.end() && comps->is_array()) {
        for (const nlohmann::json& c : *comps) {
            auto fields = c.find("fields");
            if (fields == c.end() || !fields->is_object()) continue;
            auto v = fields->find(field);
            if (v != fields->end()) return &*v;
        }
    }
    auto base = description.find("template");
    if (base != description.end() && base->is_string()) {
        engine::Template t = engine::Template::Load(base->get<std::string>());
        if (t) return FindComponentField(t.description(), field, depth + 1);
    }
    return nullptr;
}

}  // namespace

void EnemyManager::Describe(engine::Fields<EnemyManager>& f) {
    f.Field("standardPoolSize", &EnemyManager::standardPoolSize);
    f.Field("elitePoolSize", &EnemyManager::elitePoolSize);
    f.Field("bossesEnabled", &EnemyManager::bossesEnabled);
    f.Field("enemyFollowStartDist", &EnemyManager::enemyFollowStartDist);
    f.Field("enemyDeathHapticType", &EnemyManager::enemyDeathHapticType,
            {{"Selection", 0}, {"Success", 1}, {"Warning", 2}, {"Failure", 3}, {"LightImpact", 4},
             {"MediumImpact", 5}, {"HeavyImpact", 6}});
    f.Field("distanceSpeed", &EnemyManager::distanceSpeed);
    f.Field("pushBackStrength", &EnemyManager::pushBackStrength);
    f.Field("numEliteCritters", &EnemyManager::numEliteCritters);
    f.Field("eliteData", &EnemyManager::eliteData);
    f.Field("allEnemyData", &EnemyManager::allEnemyData);
    f.Field("maxZoneMultilpier", &EnemyManager::maxZoneMultilpier);
    f.Field("minZoneMultilpier", &EnemyManager::minZoneMultilpier);
    f.Field("bloodMoonStartPercentage", &EnemyManager::bloodMoonStartPercentage);
    f.Field("minBloodMoonMultiplier", &EnemyManager::minBloodMoonMultiplier);
    f.Field("maxBloodMoonMultiplier", &EnemyManager::maxBloodMoonMultiplier);
    f.Field("deathPFX", &EnemyManager::deathPFX);
    f.Field("deathPFXLod", &EnemyManager::deathPFXLod);
    f.Field("freezeMAT", &EnemyManager::freezeMAT);
    f.Field("debugDontFreezeOnHit", &EnemyManager::debugDontFreezeOnHit);
}

const engine::Template& EnemyManager::DeathPFX() const { return GameManager::isLowEnd ? deathPFXLod : deathPFX; }

int EnemyManager::OnScreen(EnemyType type) const {
    return ValidType(type) ? CurrentEnemiesOnScreen[static_cast<size_t>(Index(type))] : 0;
}

// ---- Start-up and shut-down ----

void EnemyManager::Init() {
    // The first manager to start keeps the place; a later one does not replace it.
    if (!instance) instance = this;
    activeEnemies.reserve(64);
    dyingEnemies.reserve(64);
    LoadGeneratedElites();
    PopulateEnemyDictionary();
    AssignCurrentEnemyHealth();
    if (ChapterManager* chapters = ChapterManager::instance.get()) {
        const int level = chapters->ChapterIndependentSafeHouseIndex();
        ProgressionManager::UpdateAverageEnemyXpAmount(level, GameManager::currentGameMode);
        ProgressionManager::UpdateEnemyCashAmount(level, GameManager::currentGameMode);
    }
    PlayInitialPFX();
    // Dropping the old subscription first keeps a repeated Init from being called twice for one
    // change.
    RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken;
    // The handler holds a Ref instead of a bare pointer, so a call that comes after this object is
    // gone does nothing.
    remoteToken = RemoteSettingsHandler::UpdateRemoteVariables += [self = engine::Ref<EnemyManager>(this)] {
        if (self) self->UpdateRemoteVariables();
    };
}

void EnemyManager::OnDestroy() { RemoteSettingsHandler::UpdateRemoteVariables -= remoteToken; }

// Empties the lookups and the hazard pools but leaves enemyRecycleStacks alone. Until
// PopulateEnemyDictionary runs again, ChooseTemplate finds no plain or variant templates.
void EnemyManager::DeInit() {
    enemyPrefabs = {};
    variantLookup = {};
    variantProbabilities = {};
    variantEffectPools = {};
}

// Builds the lookups from allEnemyData and gives each usable template a pool. Bad entries are
// logged and skipped, so one mistake in the data does not stop the rest from loading.
void EnemyManager::PopulateEnemyDictionary() {
    enemyPrefabs.clear();
    variantLookup.clear();
    const bool lowEnd = GameManager::isLowEnd;
    for (const EnemyData& entry : allEnemyData) {
        // emplace keeps the first entry of a type, and the continue below also skips the pools and
        // variants of the repeated one.
        if (!enemyPrefabs.emplace(entry.type, entry.possiblePrefabs).second) {
            engine::Debug::LogError(std::string(kTag) + "Enemy type " + EnumName(entry.type) +
                                    " is listed twice in allEnemyData; the later entry is ignored");
            continue;
        }
        for (const engine::Template& t : entry.possiblePrefabs) {
            if (!t) {
                engine::Debug::LogError(std::string(kTag) + "An empty template is listed for " + EnumName(entry.type));
                continue;
            }
            // Pools are matched by template name, so a template shared by two types gets one pool
            // and a second run of this method adds none.
            if (enemyRecycleStacks.FindByName(t.name()) < 0) enemyRecycleStacks.Add(t, standardPoolSize, transform());
        }
        if (entry.enemyVariants.empty()) continue;
        auto& variants = variantLookup[entry.type];
        for (const EnemyData::EnemyVariant& v : entry.enemyVariants) {
            if (!variants.emplace(v.element, v).second) {
                engine::Debug::LogError(std::string(kTag) + "Element " + EnumName(v.element) + " is listed twice for " +
                                        EnumName(entry.type) + "; the later variant is ignored");
                continue;
            }
            if (!v.prefab) {
                engine::Debug::LogError(std::string(kTag) + "The " + EnumName(v.element) + " variant of " +
                                        EnumName(entry.type) + " has no template");
                continue;
            }
            // A variant whose pool is already there skips the hazard lookup below as well.
            if (enemyRecycleStacks.FindByName(v.prefab.name()) >= 0) continue;
            // Variant pools start at size 0 on low-end devices, and so do the hazard pools below.
            enemyRecycleStacks.Add(v.prefab, lowEnd ? 0 : elitePoolSize, transform());
            // The hazards a variant can leave behind are read from its description.
            // SpawnElementEffectInstance can use only the pools made here.
            for (const char* field : {"toxicEffectPrefab", "shockEffectPrefab", "icyEffectPrefab"}) {
                engine::Template effect = EffectTemplateOf(v.prefab, field);
                if (!effect || variantEffectPools.Find(effect) >= 0) continue;
                variantEffectPools.Add(effect, lowEnd ? 0 : VariantEffectPoolSize);
            }
        }
    }
    for (const EliteData& elite : eliteData)
        for (const engine::Template& t : elite.prefabs)
            if (t && enemyRecycleStacks.FindByName(t.name()) < 0) enemyRecycleStacks.Add(t, 0, transform());
}

// Reads a template's type from its description, without making an instance. The data may hold a
// number or a name; a number is checked against TypeCount before the cast, and an unknown name
// gives no type.
std::optional<EnemyType> EnemyManager::TypeOfTemplate(const engine::Template& prefab) {
    const nlohmann::json* value = prefab ? FindComponentField(prefab.description(), "type") : nullptr;
    if (!value) return std::nullopt;
    if (value->is_number_integer()) {
        const long long v = value->get<long long>();
        if (v >= 0 && v < TypeCount) return static_cast<EnemyType>(v);
    } else if (value->is_string()) {
        for (EnemyType t : EnumValues<EnemyType>())
            if (EnumName(t) == value->get<std::string>()) return t;
    }
    return std::nullopt;
}

// Follows the field through the templates the prefab is built on; a missing field or a null value
// gives an empty template, which the caller has to test for.
engine::Template EnemyManager::EffectTemplateOf(const engine::Template& prefab, const char* field) {
    const nlohmann::json* value = prefab ? FindComponentField(prefab.description(), field) : nullptr;
    return value ? TemplateField(*value) : engine::Template{};
}

// Plays the death effect and both kinds of pop-up at start-up, at the fixed kWarmUpPoint, so their
// first use does not fall in the middle of play. The death effects are left out when there is no
// template or no effects manager.
void EnemyManager::PlayInitialPFX() {
    engine::Transform* effects = PFXManager::instance ? PFXManager::instance->transform() : nullptr;
    for (int i = 0; i < 10; ++i) {
        if (DeathPFX() && effects) PFXManager::PlayPFX(DeathPFX(), kWarmUpPoint, effects);
        PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Critical, kWarmUpPoint, 1, 0, 0.0);
    }
    for (int i = 0; i < 25; ++i)
        PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Normal, kWarmUpPoint, 1, 0, 0.0);
}

void EnemyManager::UpdateRemoteVariables() {
    using K = RemoteSettingsHandler::Keys_Floats;
    // The present value goes in along with the allowed range. Changed multipliers reach the
    // zombies only once the player moves during a blood moon, because CalculateCurrentEnemyHealth
    // skips an unchanged position, and a level's bloodMoonOverride still wins over them.
    bloodMoonStartPercentage =
        RemoteSettingsHandler::GetFloatInRange(K::BloodMoonFrequency, bloodMoonStartPercentage, 0, 1, "EnemyManager");
    maxBloodMoonMultiplier = RemoteSettingsHandler::GetFloatInRange(K::BloodMoonHealthMultiplierMax,
                                                                    maxBloodMoonMultiplier, 0, 1000, "EnemyManager");
    minBloodMoonMultiplier = RemoteSettingsHandler::GetFloatInRange(K::BloodMoonHealthMultiplierMin,
                                                                    minBloodMoonMultiplier, 0, 1000, "EnemyManager");
}

// ---- The frame ----

void EnemyManager::Update() {
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    // Health goes first, so a zombie that reads the scaled values in its step gets those of this
    // frame.
    CalculateCurrentEnemyHealth();
    UpdateEnemies();
}

void EnemyManager::UpdateEnemies() {
    const float dt = engine::Time::deltaTime;
    // The count is taken once: zombies appended to the list during the loop wait for the next
    // frame. The loop works by index, so it also survives the vector moving its storage.
    int n = static_cast<int>(activeEnemies.size());
    UpdateEnemyColours(n);
    Player* player = Player::instance.get();
    const engine::Vector3 p = player ? player->GetNodePositon() : engine::Vector3::zero;
    const float f = player ? player->GetForwardNodePositon().z : 0;
    const bool autoPlaying = GameManager::AutoPlaying();

    EarliestShootableZombie = nullptr;
    ClosestEnemyToPlayerDistance = std::numeric_limits<float>::infinity();
    float closestSquared = std::numeric_limits<float>::infinity();   // the square whose root that is
    // Starts as true and is cleared by the first zombie found ahead, so with no zombies at all it
    // stays true unless the boss check below clears it.
    PlayerPastAllZombies = true;
    bool frost = false;
    Enemy* closest = nullptr;
    Enemy* earliest = nullptr;

    // Points at the local p for the length of the loop, so the zombies' steps can share the
    // position already read. It has to be null again before this method returns, or it would point
    // at a dead variable.
    stepPlayerNode = &p;
    stepInstance = instance.get() == this ? this : nullptr;
    // The zombies and their transforms sit apart in memory: the frame state of the one a few places on, and
    // the transform of the one two places on (its state asked for two steps ago), are fetched meanwhile.
    // A zombie of a class with a step of its own is called through its class, whose pointer starts the object:
    // that line is asked for with the transform.
    constexpr int kAhead = 4, kTransformAhead = 2;
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n)
            if (const Enemy* next = activeEnemies[static_cast<size_t>(i + kAhead)]) next->PrefetchFrameState();
        if (i + kTransformAhead < n)
            if (const Enemy* next = activeEnemies[static_cast<size_t>(i + kTransformAhead)]) {
                if (const engine::Transform* t = next->OwnTransform()) t->Prefetch();
                if (next->OwnFrameStep()) engine::Prefetch(next);
            }
        Enemy* zombie = activeEnemies[static_cast<size_t>(i)];
        // A false result means the zombie is done as an active one. The qualified call skips
        // virtual dispatch, which is right only while OwnFrameStep is true for each class that
        // overrides UpdateEnemy. Null entries left by ForgetEnemy are dropped here too.
        if (!zombie || !(zombie->OwnFrameStep() ? zombie->UpdateEnemy(dt) : zombie->Enemy::UpdateEnemy(dt))) {
            KillEnemy(zombie, i);
            // KillEnemy closed the gap, so the next zombie now sits at this index. With n = 5 and
            // a removal at i = 2, the former number 3 is at 2; i drops to 1, the loop raises it to
            // 2 and n is 4.
            --n;
            --i;
            continue;
        }
        // A root is never below the root of a larger number: a zombie whose square is not below the nearest's
        // is not nearer, and needs no root unless it is an icy runner.
        const float squared = (zombie->position - p).sqrMagnitude();
        const bool icyRunner = zombie->element == Element::Icy && zombie->type == EnemyType::Speed;
        if (icyRunner || squared < closestSquared) {
            const float d = std::sqrt(squared);
            // One icy runner within its own radius is enough, even if another zombie is nearer.
            if (icyRunner && d < zombie->icySlowRadius) frost = true;
            if (d < ClosestEnemyToPlayerDistance) {
                closest = zombie;
                ClosestEnemyToPlayerDistance = d;
                closestSquared = squared;
            }
        }
        // Needed only for automatic play: the zombie with the smallest z that is still in front of
        // the player's forward node.
        if (autoPlaying && zombie->position.z > f && (!earliest || zombie->position.z < earliest->position.z))
            earliest = zombie;
        if (zombie->position.z > p.z) PlayerPastAllZombies = false;
    }
    stepPlayerNode = nullptr;
    stepInstance = nullptr;
    if (PlayerPastAllZombies) {
        // A living boss in its gameplay phase counts as a zombie still ahead, although it is
        // looked up apart from activeEnemies.
        const Boss* boss = Boss::instance.get();
        if (boss && !boss->IsDead() && Boss::CurrentIntroState() == Boss::IntroState::Gameplay)
            PlayerPastAllZombies = false;
    }
    // Handles are made once per frame, not per zombie.
    if (closest && ClosestEnemyToPlayer.get() != closest) ClosestEnemyToPlayer = closest;
    // The field was cleared before the loop, so without a candidate it stays null.
    // ClosestEnemyToPlayer is not cleared there and keeps its last value when no zombie is near.
    if (earliest) EarliestShootableZombie = earliest;

    // The material is touched only when the frost starts or ends. The flag changes before the
    // call, so code that reads it while setting the material sees the new state.
    if (frost != FrostEffectActive) {
        FrostEffectActive = frost;
        if (player) player->SetNormalMaterial();
    }
    CleanDyingList();
}

// Moves a zombie from the active list to the dying one; it does not return it to the pool. The
// caller passes the index because a null entry could not be told from another by its pointer. A
// null entry is just erased.
void EnemyManager::KillEnemy(Enemy* zombie, int index) {
    if (index < 0 || index >= static_cast<int>(activeEnemies.size())) return;
    activeEnemies.erase(activeEnemies.begin() + index);
    if (zombie) dyingEnemies.push_back(zombie);
}

// Writes null over the zombie instead of erasing it, so indices and counts stay right if this
// happens inside the UpdateEnemies loop. The next step over the empty place removes it.
void EnemyManager::ForgetEnemy(const Enemy* zombie) {
    if (zombie) std::replace(activeEnemies.begin(), activeEnemies.end(), const_cast<Enemy*>(zombie), static_cast<Enemy*>(nullptr));
}

void EnemyManager::CleanDyingList() {
    // A zombie back in its pool (or already out again in a later life) leaves the list, so the list never
    // names a live zombie and keeps its storage: only a runner still in its blast stays.
    for (int i = static_cast<int>(dyingEnemies.size()) - 1; i >= 0; --i) {
        const Enemy* zombie = dyingEnemies[static_cast<size_t>(i)].get();
        // Both tests are needed: a zombie in its pool is inactive, while one already spawned again
        // is active but no longer Dying.
        if (zombie && zombie->gameObject()->activeSelf() && zombie->currentEnemyState == EnemyState::Dying) continue;
        // The loop runs from the back, so this erase moves only entries that have been looked at.
        dyingEnemies.erase(dyingEnemies.begin() + i);
    }
}

// ---- Spawning and recycling ----

engine::Template EnemyManager::ChooseTemplate(EnemyType type, std::optional<Element> element, bool isElite,
                                              bool isEndOfLevel) {
    // An elite request never uses up the tutorial's override, since that is looked at only for
    // other spawns. If no elite template is set, the choice goes on below as for a plain zombie.
    if (isElite) {
        if (!eliteData.empty() && !eliteData.front().prefabs.empty()) return eliteData.front().prefabs.front();
        engine::Debug::LogError(std::string(kTag) + "No elite template is set; the elite comes as a plain zombie");
    } else if (FTUEManager::enemySpawnOverride) {
        // The override serves one spawn: it is copied, cleared and returned, and it wins over a
        // requested element.
        engine::Template t = FTUEManager::enemySpawnOverride;
        FTUEManager::enemySpawnOverride = {};
        return t;
    }

    Element e = Element::None;
    // A given element skips the dice, and a given Element::None asks for a plain zombie.
    if (element) {
        e = *element;
    } else if (type == EnemyType::Standard) {
        auto it = variantProbabilities.find(type);
        // For Standard the spawn manager's roll decides whether a variant comes at all, and the
        // weighted list then only picks which one. That is why this list has no entry for a plain
        // zombie.
        if (it != variantProbabilities.end() && !it->second.empty() && EnemySpawnManager::instance &&
            EnemySpawnManager::instance->RollForStandardVariant()) {
            e = OrvUtils::GetWeightedRandomItem(it->second).element;
            if (isEndOfLevel) hasSpawnedEndOfLevelVariant = true;
        }
    } else {
        auto it = variantProbabilities.find(type);
        // For the other types the list includes Element::None, so one draw settles both questions.
        // Once the flag is set, later end-of-level spawns of these types skip the draw;
        // PrepareEnemiesForGame clears it for the next level.
        if (!(isEndOfLevel && hasSpawnedEndOfLevelVariant) && it != variantProbabilities.end() && !it->second.empty()) {
            e = OrvUtils::GetWeightedRandomItem(it->second).element;
            if (isEndOfLevel) hasSpawnedEndOfLevelVariant = true;
        }
    }

    if (e != Element::None) {
        auto byType = variantLookup.find(type);
        if (byType != variantLookup.end()) {
            auto v = byType->second.find(e);
            if (v != byType->second.end() && v->second.prefab) return v->second.prefab;
        }
        engine::Debug::LogError(std::string(kTag) + EnumName(type) + " has no " + EnumName(e) +
                                " variant; a plain one comes");
    }
    auto plain = enemyPrefabs.find(type);
    // The empty template tells SpawnEnemy to log the failure and spawn nothing.
    if (plain == enemyPrefabs.end() || plain->second.empty()) return {};
    return plain->second[static_cast<size_t>(OrvUtils::GetRandomIndex(plain->second))];
}

// Chooses a template, takes an object from its pool and puts it at the parent's origin. It returns
// null when no template or no object is to be had. The zombie is counted here but not entered in
// activeEnemies.
engine::GameObject* EnemyManager::SpawnEnemy(EnemyType type, std::optional<Element> element, engine::Transform* parent,
                                             bool isElite, bool isEndOfLevel) {
    engine::Template t = ChooseTemplate(type, element, isElite, isEndOfLevel);
    if (!t) {
        engine::Debug::LogError(std::string(kTag) + "No template for " + EnumName(type) + "; nothing spawned");
        return nullptr;
    }
    int slot = enemyRecycleStacks.Find(t);
    // A template that PopulateEnemyDictionary did not list, such as a tutorial override, gets its
    // pool at its first spawn.
    if (slot < 0) slot = enemyRecycleStacks.Add(t, 0, transform());
    engine::GameObject* go = enemyRecycleStacks.Retrieve(slot);
    if (!go) return nullptr;
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3::zero);
    // The zombie remembers its slot, so RecycleEnemy can return it without a search by name.
    if (Enemy* zombie = go->GetComponent<Enemy>()) zombie->PoolSlot(slot);
    // Comes after the last early return, so a failed spawn leaves the tallies as they were.
    Count(type, isElite, +1);
    return go;
}

// Keeps three tallies that can overlap: a special elite changes all of them. Each is held at zero
// or above, so if a zombie from before the reset in PrepareEnemiesForGame is recycled afterwards,
// 0 - 1 still gives 0.
void EnemyManager::Count(EnemyType type, bool isElite, int delta) {
    if (isElite) currentElitesOnScreen = std::max(0, currentElitesOnScreen + delta);
    if (ZombieUtils::IsSpecial(type)) CurrentSpecialEnemies = std::max(0, CurrentSpecialEnemies + delta);
    if (ValidType(type)) {
        int& n = CurrentEnemiesOnScreen[static_cast<size_t>(Index(type))];
        n = std::max(0, n + delta);
    }
}

void EnemyManager::RecycleEnemy(Enemy* zombie) {
    if (!zombie) return;
    // Lets go of whatever the zombie still holds before it is pooled, and comes before the
    // tutorial and pool steps below.
    zombie->ForcedDrop(std::nullopt);
    auto& tutorial = EnemySpawnManager::FtueEnemies();
    auto it = std::find(tutorial.begin(), tutorial.end(), zombie);
    if (it != tutorial.end()) {
        // A pooled zombie is used again, so the tutorial's settings and death callback are taken
        // off here; otherwise its next life would carry them on.
        zombie->SlowOnPlayerApproach(false);
        zombie->LevelUpPlayerOnDeath(false);
        zombie->OnDeath(nullptr);
        tutorial.erase(it);
        // Spawning held back by the tutorial is allowed again once its last zombie is gone.
        if (EnemySpawnManager::FtueSpawnDisable() && tutorial.empty()) EnemySpawnManager::FtueSpawnDisable(false);
        if (Player::instance) Player::instance->ResetSpeed();
    }
    Count(zombie->type, zombie->isElite, -1);
    // The remembered slot is tried first, and the search by object name runs only if that fails.
    // If both fail, the zombie is switched off, so it at least leaves play.
    if (!enemyRecycleStacks.Recycle(zombie->PoolSlot(), zombie->gameObject()) &&
        !enemyRecycleStacks.Recycle(enemyRecycleStacks.FindByName(zombie->gameObject()->name), zombie->gameObject())) {
        engine::Debug::LogError(std::string(kTag) + "No pool named " + zombie->gameObject()->name +
                                "; the zombie is switched off instead");
        zombie->gameObject()->SetActive(false);
    }
}

// Puts a hazard from its pool at the given place. Unlike SpawnEnemy it makes no pool for an
// unknown template: it logs the error and returns null.
engine::GameObject* EnemyManager::SpawnElementEffectInstance(const engine::Template& effect,
                                                             const engine::Vector3& position) {
    const int slot = variantEffectPools.Find(effect);
    if (slot < 0) {
        engine::Debug::LogError(std::string(kTag) + "The hazard " + (effect ? effect.name() : std::string("(none)")) +
                                " has no pool; nothing left behind");
        return nullptr;
    }
    engine::GameObject* go = variantEffectPools.Retrieve(slot, true);
    if (!go) return nullptr;
    go->transform()->SetPosition(position);
    // The position is set beforehand, so the hazard starts out where it belongs. It is given its
    // own template as well.
    if (EnemyVariantEffect* hazard = go->GetComponent<EnemyVariantEffect>()) hazard->Init(effect, false);
    return go;
}

// Empties the field at once, dying zombies and boss included. The lists are walked while
// RemoveEnemy runs, so that call must not insert into or erase from them; a null written by
// ForgetEnemy does no harm.
void EnemyManager::ClearAllEnemies() {
    for (auto it = activeEnemies.rbegin(); it != activeEnemies.rend(); ++it)
        if (Enemy* zombie = *it) zombie->RemoveEnemy(false, false);
    activeEnemies.clear();
    for (auto it = dyingEnemies.rbegin(); it != dyingEnemies.rend(); ++it)
        if (Enemy* zombie = it->get()) zombie->RemoveEnemy(false, false);
    dyingEnemies.clear();
    if (Boss* boss = Boss::instance.get()) engine::Destroy(boss->gameObject());
}

// Asks the active zombies to leave but, unlike ClearAllEnemies, does not empty the lists and
// leaves the dying ones and the boss alone.
void EnemyManager::RemoveAllEnemies() {
    for (auto it = activeEnemies.rbegin(); it != activeEnemies.rend(); ++it)
        if (Enemy* zombie = *it) zombie->RemoveEnemy(true, false);
    if (UI_HUD::instance) UI_HUD::instance->ClearPopups();
}

// ---- Strength along the stage ----

void EnemyManager::AssignCurrentEnemyHealth(int) {
    // Without a chapter manager the health of level 0 is used.
    const int level = ChapterManager::instance ? ChapterManager::instance->ChapterIndependentSafeHouseIndex() : 0;
    ProgressionManager::UpdateEnemyHealths(level);
    ApplyHealthScale(1);
    // One and a half times the tank's unscaled health; later calls of ApplyHealthScale do not
    // change it.
    currentHighestHealthValue = ProgressionManager::CurrentTankEnemyHealth * 1.5;
}

// Starts from the level's base values each time, so scales do not pile up: with a base of 100, a
// scale of 1.2 and then 1.5 gives 120 and then 150, not 180. Idle zombies share the Standard base.
void EnemyManager::ApplyHealthScale(double scale) {
    CurrentStandardEnemyHealth = ProgressionManager::CurrentStandardEnemyHealth * scale;
    CurrentIdleEnemyHealth = ProgressionManager::CurrentStandardEnemyHealth * scale;
    CurrentTankEnemyHealth = ProgressionManager::CurrentTankEnemyHealth * scale;
    CurrentCritterEnemyHealth = ProgressionManager::CurrentCritterEnemyHealth * scale;
    CurrentSpeedEnemyHealth = ProgressionManager::CurrentSpeedEnemyHealth * scale;
    CurrentStalkerEnemyHealth = ProgressionManager::CurrentStalkerEnemyHealth * scale;
    CurrentShielderEnemyHealth = ProgressionManager::CurrentShielderEnemyHealth * scale;
    CurrentShielderEnemyShieldHealth = ProgressionManager::CurrentShielderEnemyShieldHealth * scale;
}

void EnemyManager::CalculateCurrentEnemyHealth() {
    Player* player = Player::instance.get();
    if (!player) return;
    const float z = player->GetNodePositon().z;
    // No movement means no new progress. The position is stored only at the very end, so a frame
    // that returns early for want of a zone length is tried again.
    if (z == playerPreviousPos) return;
    const float length = EnvironmentManager::TotalZoneLength();
    if (length <= 0) return;
    // Halves go to the even neighbour, as the engine rounds.
    const float remaining = engine::Mathf::Round(length - (z - EnvironmentManager::TotalPreviousZoneLength()));
    // With 200 of earlier zones, a zone of 100 and the player at 225, 75 remain and progress is
    // 0.25; multipliers of 1 and 2 then give a scale of 1.25.
    float progress = engine::Mathf::Lerp(0, 1, 1 - remaining / length);
    float lo = minZoneMultilpier, hi = maxZoneMultilpier;
    const EnvironmentManager* environment = EnvironmentManager::instance.get();
    if (environment && environment->BloodMoonActive()) {
        const float moon = environment->BloodMoonLength();
        // During a blood moon progress runs over the moon's own length: with 30 left of 40 it is
        // 0.25. A length of zero or less counts as the end, which gives the highest multiplier.
        progress = moon > 0 ? 1 - remaining / moon : 1;
        // A level's own override takes the place of the general multipliers, which the remote
        // settings can change.
        lo = bloodMoonOverride ? bloodMoonOverride->minEnemyHealthMultiplier : minBloodMoonMultiplier;
        hi = bloodMoonOverride ? bloodMoonOverride->maxEnemyHealthMultiplier : maxBloodMoonMultiplier;
    }
    ApplyHealthScale(engine::Mathf::Lerp(lo, hi, progress));
    playerPreviousPos = z;
}

// Types without a case of their own, Standard among them, get the Standard health.
double EnemyManager::GetCurrentEnemyHealth(EnemyType type) const {
    switch (type) {
        case EnemyType::Speed: return CurrentSpeedEnemyHealth;
        case EnemyType::Tank: return CurrentTankEnemyHealth;
        case EnemyType::Critter: return CurrentCritterEnemyHealth;
        case EnemyType::Idle: return CurrentIdleEnemyHealth;
        case EnemyType::Stalker: return CurrentStalkerEnemyHealth;
        case EnemyType::Shielder: return CurrentShielderEnemyHealth;
        default: return CurrentStandardEnemyHealth;
    }
}

// ---- The level ----

void EnemyManager::PrepareEnemiesForGame() {
    // The tallies start from zero whatever is still in the scene; Count keeps late recycles from
    // taking them below that.
    currentElitesOnScreen = 0;
    CurrentSpecialEnemies = 0;
    CurrentEnemiesOnScreen.fill(0);
    if (const ChapterManager::Chapter* chapter = ChapterManager::CurrentChapterOrNull()) {
        unsigned seen = 0;
        for (EnemyType t : chapter->allowedEnemies) {
            // One bit per type marks what has been seen: index 3 gives 1 << 3 = 8. An invalid type
            // gives 0 and so never counts as a repeat. A repeat is only reported, and the
            // chapter's list stays as it is.
            const unsigned bit = ValidType(t) ? 1u << Index(t) : 0;
            if (seen & bit)
                engine::Debug::LogError(std::string(kTag) + "Enemy type listed twice in the chapter: " + EnumName(t));
            seen |= bit;
        }
    }
    AssignCurrentEnemyHealth();
    AssignVariantProbabilities();
    int level = 0;
    if (ChapterManager::instance) {
        level = ChapterManager::instance->ChapterIndependentSafeHouseIndex();
        ProgressionManager::UpdateAverageEnemyXpAmount(level, GameManager::currentGameMode);
        ProgressionManager::UpdateEnemyCashAmount(level, GameManager::currentGameMode);
    }
    auto moon = ProgressionManager::BloodMoonOverrideLookup.find(level);
    // Assigned in either case, so an override from the level before does not linger.
    bloodMoonOverride = moon != ProgressionManager::BloodMoonOverrideLookup.end()
                            ? std::optional<ProgressionManager::BloodMoonDifficultyOverride>(moon->second)
                            : std::nullopt;
    if (!ClearVariantEffects.Empty()) ClearVariantEffects.Invoke();
    hasSpawnedEndOfLevelVariant = false;
}

// Rebuilds the weighted lists that ChooseTemplate draws from. They depend on the current chapter,
// level and stage, so they have to be built again whenever one of these changes.
void EnemyManager::AssignVariantProbabilities() {
    variantProbabilities.clear();
    newVariantUnlock.reset();
    const ChapterManager* chapters = ChapterManager::instance.get();
    const int chapterIndex = chapters ? chapters->currentChapterIndex : 0;
    const int levelIndex = chapters ? chapters->currentSafeHouseIndex : 0;
    const ProgressionChunk* stage = EnvironmentManager::CurrentProgressionData();
    for (const EnemyData& entry : allEnemyData) {
        std::vector<EnemyData::VariantProbability> list;
        float sum = 0;
        for (const EnemyData::EnemyVariant& v : entry.enemyVariants) {
            if (!v.IsCurrentlyAllowed()) continue;
            // A variant at exactly its unlock level is kept out of the random draw and put in
            // newVariantUnlock instead. An unlock in chapter 1 at level 4 matches level index 3.
            // Idle zombies are exempt and go straight into their list.
            if (v.unlockChapterNum == chapterIndex && v.unlockLevelNum - 1 == levelIndex && entry.type != EnemyType::Idle) {
                newVariantUnlock = v;
                continue;
            }
            float p = v.probability;
            if (stage) {
                // Only the first matching extra chance of the stage is added.
                for (const auto& extra : stage->extraZombieVariantChances) {
                    if (extra.enemyType != entry.type || extra.element != v.element) continue;
                    p += extra.extraProbability;
                    break;
                }
            }
            list.emplace_back(v.element, p);
            sum += p;
        }
        // The plain zombie gets what the variants leave over: chances of 0.2 and 0.1 give
        // Element::None a weight of 0.7. Standard has no such entry, because its roll is made
        // before the draw.
        if (entry.type != EnemyType::Standard) list.emplace_back(Element::None, 1 - sum);
        if (!variantProbabilities.emplace(entry.type, std::move(list)).second)
            engine::Debug::LogError(std::string(kTag) + "Enemy type " + EnumName(entry.type) +
                                    " is listed twice in allEnemyData");
    }
}

// Finds the first variant in the data that unlocks at the given level, Idle aside. levelIndex
// counts from 0, so index 4 matches an unlockLevelNum of 5.
std::optional<EnemyData::EnemyVariant> EnemyManager::CheckVariantUnlock(int chapterIndex, int levelIndex) const {
    for (const EnemyData& entry : allEnemyData) {
        if (entry.type == EnemyType::Idle) continue;
        for (const EnemyData::EnemyVariant& v : entry.enemyVariants)
            if (v.unlockChapterNum == chapterIndex && v.unlockLevelNum == levelIndex + 1) return v;
    }
    return std::nullopt;
}

void EnemyManager::UpdateEnemyColours(int count) {
    // Most of the work is avoided here: the zombies are recoloured only while the environment
    // reports a changing highlight.
    if (!EnvironmentManager::ShouldChangeHiglight()) return;
    const engine::Color& colour = EnvironmentManager::CurrentZoneHighlight();
    const int n = std::min(count, static_cast<int>(activeEnemies.size()));
    for (int i = 0; i < n; ++i)
        if (Enemy* zombie = activeEnemies[static_cast<size_t>(i)]) zombie->SetMaterialColour(colour);
}

// ---- Elites ----

bool EnemyManager::IsEliteLevel(int level) const {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters || chapters->chapters.empty()) return false;
    int levelInChapter = 0, chapterIndex = 0;
    // Turns a level counted over all chapters into a chapter and a level within it, through the
    // two output arguments. No chapter found means no elite level.
    const ChapterManager::Chapter* chapter = chapters->FindChapterOfLevel(level, levelInChapter, chapterIndex);
    return chapter && chapter->GetIsMinibossLevel(levelInChapter);
}

bool EnemyManager::IsEliteLevelCurrently() const {
    return ChapterManager::instance && IsEliteLevel(ChapterManager::instance->ChapterIndependentSafeHouseIndex());
}

int EnemyManager::GetEliteIndex(int level) const {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters || chapters->chapters.empty()) return 0;
    int k = 0, c = 0;
    const ChapterManager::Chapter* chapter = chapters->FindChapterOfLevel(level, k, c);
    if (!chapter) return 0;
    // With bosses on, each chapter has one elite; with bosses off the boss level has one too, so a
    // chapter takes two places. With bosses off, the boss level of chapter 2 gives 2 * 2 + 1 = 5.
    int i = bossesEnabled ? c : 2 * c;
    if (!bossesEnabled && k == chapter->bossIndex) i += 1;
    // If the first chapter has no elite level, later indices move down by one, so the 5 above
    // becomes 4.
    if (chapters->chapters.front().eliteIndex < 0) i -= 1;
    return i;
}

// The way back from GetEliteIndex, so the two must be changed together. With bosses off and no
// elite in the first chapter, index 4 becomes e = 5, hence chapter 2 and, being odd, its boss
// level. An index outside the chapters gives -1.
int EnemyManager::GetEliteLevelIndex(int eliteIndex) const {
    const ChapterManager* chapters = ChapterManager::instance.get();
    if (!chapters || chapters->chapters.empty()) return -1;
    const int e = chapters->chapters.front().eliteIndex < 0 ? eliteIndex + 1 : eliteIndex;
    const int c = bossesEnabled ? e : e / 2;
    if (e < 0 || c >= static_cast<int>(chapters->chapters.size())) return -1;
    const ChapterManager::Chapter& chapter = chapters->chapters[static_cast<size_t>(c)];
    const int k = !bossesEnabled && e % 2 == 1 ? chapter.bossIndex : chapter.eliteIndex;
    return chapters->GetLevelFromChapterSpecificLevel(k, c);
}

const GeneratedElite* EnemyManager::GetElite(int level) const {
    // GetEliteIndex also returns 0 when it finds no chapter, so the level is checked first;
    // otherwise an ordinary level could be given the first elite.
    if (!IsEliteLevel(level) || !generatedElitesLoaded) return nullptr;
    const int i = GetEliteIndex(level);
    if (i < 0 || i >= static_cast<int>(generatedElites.list.size())) return nullptr;
    // Points into the list: it must not be kept across a call that generates or loads elites, as
    // that can move or replace the entries.
    return &generatedElites.list[static_cast<size_t>(i)];
}

void EnemyManager::GenerateElite(int level) {
    const int i = GetEliteIndex(level);
    // A negative index could not be a place in the list, and a huge one would make the loop below
    // fill in thousands of entries.
    if (i < 0 || i > kMaxEliteIndex) {
        engine::Debug::LogError(std::string(kTag) + "Level " + std::to_string(level) + " gives the elite index " +
                                std::to_string(i) + "; the chapter data are wrong and no elite is generated");
        return;
    }
    if (!generatedElitesLoaded) {
        generatedElites = {};
        generatedElitesLoaded = true;
    }
    // Every earlier elite first, each saved as it is made. One pass per missing index, however the chapter
    // data map the indices back to levels.
    while (static_cast<int>(generatedElites.list.size()) < i) {
        // The size of the list is also the first index not yet filled.
        const int missing = static_cast<int>(generatedElites.list.size());
        const int earlier = GetEliteLevelIndex(missing);
        // Only reported: the entry is made all the same, so the later elites keep their places in
        // the list.
        if (earlier < 0 || GetEliteIndex(earlier) != missing)
            engine::Debug::LogError(std::string(kTag) + "Elite index " + std::to_string(missing) +
                                    " has no elite level of its own; check the chapters' elite and boss levels");
        GenerateEliteAt(missing);
    }
    // Runs even if the entry exists, so generating the same level again replaces its elite.
    GenerateEliteAt(i);
}

// Draws an elite by weight, picks one of its templates and stores it at the index. An index beyond
// the end is appended, so the caller has to fill the earlier places first for the position to come
// out right.
void EnemyManager::GenerateEliteAt(int eliteIndex) {
    if (eliteData.empty()) {
        engine::Debug::LogError(std::string(kTag) + "No elite data; no elite can be generated");
        return;
    }
    const EliteData& entry = OrvUtils::GetWeightedRandomItem(eliteData);
    GeneratedElite elite;
    elite.rarity = entry.rarity;
    if (!entry.prefabs.empty()) elite.prefab = entry.prefabs[static_cast<size_t>(OrvUtils::GetRandomIndex(entry.prefabs))];
    if (eliteIndex < static_cast<int>(generatedElites.list.size()))
        generatedElites.list[static_cast<size_t>(eliteIndex)] = elite;
    else
        generatedElites.list.push_back(elite);
    // The whole list is written after each elite, so those already made are in the save data if a
    // later one fails.
    SaveGeneratedElites();
}

void EnemyManager::SaveGeneratedElites() {
    SaveData::SetString(SavedKeys::GeneratedElites.key, generatedElites.ToJson());
}

void EnemyManager::LoadGeneratedElites() {
    generatedElites = {};
    // Set before anything is read: an empty or unreadable save counts as loaded with no elites.
    generatedElitesLoaded = true;
    const std::string text = SaveData::GetString(SavedKeys::GeneratedElites.key, "");
    if (text.empty()) return;
    std::string error;
    // The saved text is read against eliteData, which must therefore be filled in before Init
    // calls this.
    std::optional<GeneratedEliteList> read = GeneratedEliteList::FromJson(text, eliteData, error);
    if (!read) {
        engine::Debug::LogError(std::string(kTag) + "The saved elites cannot be read (" + error +
                                "); starting from no elites");
        // The unreadable text stays in the save data until the next generated elite overwrites it.
        return;
    }
    generatedElites = std::move(*read);
}

}  // namespace game
