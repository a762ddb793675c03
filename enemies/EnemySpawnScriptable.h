#pragma once
#include <memory>
#include <string_view>

#include "enemies/EnemyChuckData.h"
#include "enemies/EnemyType.h"
#include "engine/Fields.h"

namespace game {

// The spawn tuning of one level: spawn phases and breaks, the on-screen caps and cooldowns per type, the
// spawn-rate bounds and the curves over the stage. Shipped as a data asset under "EnemySpawnData/".
struct EnemySpawnScriptable {
    float minimumTimeForBreak = 10;   // bounds of a spawn phase's length
    float maximumTimeForBreak = 12;
    float minimumBreakLength = 3;
    float maximumBreakLength = 5;
    int maximumOnScreenEnemies = 25;
    int maximumOnScreenSpecialEnemies = 5;
    float standardEnemyVariantCooldown = 1;
    int maximumTanksOnScreen = 1;
    float tankCooldownTime = 5;
    int maximumRunnersOnScreen = 5;
    float runnerCooldownTime = 3;
    float initialCritterDelay = 10;
    int minimumCritterGroupSizea = 2;
    int maximumCrittersOnScreen = 4;
    int critterCooldownTime = 4;
    int maximumStalkersOnScreen = 3;
    float stalkerCooldownTime = 3;
    int maximumShieldersOnScreen = 3;
    float shielderCooldownTime = 3;
    float minimumEnemiesPerSecond = 2.25f;
    float maximumEnemiesPerSecond = 2.3f;
    EnemyChuckData enemySpawnData;

    // The type's weight curve at progress t.
    float GetCurveValue(EnemyType type, float t) const;

    // Loaded once and shared (a level start then reads no file); none, logged each time, when the asset is
    // missing or malformed.
    static std::shared_ptr<const EnemySpawnScriptable> Load(std::string_view resourcePath);
    static void ClearCache();

    static void Describe(engine::Fields<EnemySpawnScriptable>& f);
};

}  // namespace game
