/*
 * Answers curve lookups per enemy type for a level's spawn tuning and loads that tuning from its
 * resource record. Load goes through one process-wide map keyed by resource path, so callers
 * asking for the same path share a single const record until ClearCache empties the map. Neither
 * function takes a lock, so they must not run at the same time on different threads.
 */
#include "enemies/EnemySpawnScriptable.h"

#include <map>

#include "foundation/ResourceRecord.h"

namespace game {

// Only five types have a curve of their own. Standard, Exploding, Miniboss1 and Idle all reach the
// default and get the standard curve, as would a type added to the enum without a case here.
float EnemySpawnScriptable::GetCurveValue(EnemyType type, float t) const {
    const EnemyChuckData& d = enemySpawnData;
    switch (type) {
        case EnemyType::Speed: return d.runnerChanceCurve.Evaluate(t);
        case EnemyType::Tank: return d.tankChanceCurve.Evaluate(t);
        case EnemyType::Critter: return d.critterChanceCurve.Evaluate(t);
        case EnemyType::Stalker: return d.stalkerChanceCurve.Evaluate(t);
        case EnemyType::Shielder: return d.shielderChanceCurve.Evaluate(t);
        default: return d.standardChanceCurve.Evaluate(t);
    }
}

namespace {
// Holding the map as a function-local static builds it on first use, so it is ready even for a
// call made during static initialisation. The transparent std::less<> lets find take a string_view
// without building a std::string.
std::map<std::string, std::shared_ptr<const EnemySpawnScriptable>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const EnemySpawnScriptable>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const EnemySpawnScriptable> EnemySpawnScriptable::Load(std::string_view resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<const EnemySpawnScriptable> data =
        LoadResourceRecord<EnemySpawnScriptable>(resourcePath, "EnemySpawnScriptable");
    // Only a successful load is stored. A failed one leaves no entry, so the next call for that
    // path tries the resource again.
    if (data) cache.emplace(std::string(resourcePath), data);
    return data;
}

// Drops just the map's own references: a record that a caller still holds lives on, while the next
// Load of its path reads a new one.
void EnemySpawnScriptable::ClearCache() { Cache().clear(); }

// Names are passed as separate strings, so renaming a member leaves the name given here as it was.
void EnemySpawnScriptable::Describe(engine::Fields<EnemySpawnScriptable>& f) {
    f.Field("minimumTimeForBreak", &EnemySpawnScriptable::minimumTimeForBreak);
    f.Field("maximumTimeForBreak", &EnemySpawnScriptable::maximumTimeForBreak);
    f.Field("minimumBreakLength", &EnemySpawnScriptable::minimumBreakLength);
    f.Field("maximumBreakLength", &EnemySpawnScriptable::maximumBreakLength);
    f.Field("maximumOnScreenEnemies", &EnemySpawnScriptable::maximumOnScreenEnemies);
    f.Field("maximumOnScreenSpecialEnemies", &EnemySpawnScriptable::maximumOnScreenSpecialEnemies);
    f.Field("standardEnemyVariantCooldown", &EnemySpawnScriptable::standardEnemyVariantCooldown);
    f.Field("maximumTanksOnScreen", &EnemySpawnScriptable::maximumTanksOnScreen);
    f.Field("tankCooldownTime", &EnemySpawnScriptable::tankCooldownTime);
    f.Field("maximumRunnersOnScreen", &EnemySpawnScriptable::maximumRunnersOnScreen);
    f.Field("runnerCooldownTime", &EnemySpawnScriptable::runnerCooldownTime);
    f.Field("initialCritterDelay", &EnemySpawnScriptable::initialCritterDelay);
    f.Field("minimumCritterGroupSizea", &EnemySpawnScriptable::minimumCritterGroupSizea);
    f.Field("maximumCrittersOnScreen", &EnemySpawnScriptable::maximumCrittersOnScreen);
    f.Field("critterCooldownTime", &EnemySpawnScriptable::critterCooldownTime);
    f.Field("maximumStalkersOnScreen", &EnemySpawnScriptable::maximumStalkersOnScreen);
    f.Field("stalkerCooldownTime", &EnemySpawnScriptable::stalkerCooldownTime);
    f.Field("maximumShieldersOnScreen", &EnemySpawnScriptable::maximumShieldersOnScreen);
    f.Field("shielderCooldownTime", &EnemySpawnScriptable::shielderCooldownTime);
    f.Field("minimumEnemiesPerSecond", &EnemySpawnScriptable::minimumEnemiesPerSecond);
    f.Field("maximumEnemiesPerSecond", &EnemySpawnScriptable::maximumEnemiesPerSecond);
    f.Field("enemySpawnData", &EnemySpawnScriptable::enemySpawnData);
}

}  // namespace game
