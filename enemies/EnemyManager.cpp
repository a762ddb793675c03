#include "enemies/EnemyManager.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "foundation/EnumInfo.h"
#include "meta/ProgressionManager.h"
#include "run/ChapterManager.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(EnemyManager)

const int EnemyManager::enemyColourProperty = engine::Shader::PropertyToID("_HighlightColour");

void EnemyManager::Describe(engine::Fields<EnemyManager>& f) {
    f.Field("standardPoolSize", &EnemyManager::standardPoolSize);
    f.Field("elitePoolSize", &EnemyManager::elitePoolSize);
    f.Field("bossesEnabled", &EnemyManager::bossesEnabled);
    f.Field("enemyFollowStartDist", &EnemyManager::enemyFollowStartDist);
    f.Field("distanceSpeed", &EnemyManager::distanceSpeed);
    f.Field("pushBackStrength", &EnemyManager::pushBackStrength);
    f.Field("numEliteCritters", &EnemyManager::numEliteCritters);
    f.Field("enemyDeathHapticType", &EnemyManager::enemyDeathHapticType,
            {{"Selection", 0}, {"Success", 1}, {"Warning", 2}, {"Failure", 3}, {"LightImpact", 4},
             {"MediumImpact", 5}, {"HeavyImpact", 6}});
    f.Field("freezeMAT", &EnemyManager::freezeMAT);
    f.Field("debugDontFreezeOnHit", &EnemyManager::debugDontFreezeOnHit);
}

void EnemyManager::Init() {
    if (!instance) instance = this;
}

void EnemyManager::DeInit() {}

void EnemyManager::PrepareEnemiesForGame() {
    currentElitesOnScreen = 0;
    CurrentSpecialEnemies = 0;
    CurrentEnemiesOnScreen.clear();
    for (EnemyType t : ChapterManager::CurrentChapter().allowedEnemies) {
        if (!CurrentEnemiesOnScreen.emplace(t, 0).second)
            engine::Debug::LogError("[EnemyManager] Enemy type listed twice in the chapter: " + EnumName(t));
    }

    if (ChapterManager::instance) {
        const int level = ChapterManager::instance->ChapterIndependentSafeHouseIndex();
        ProgressionManager::UpdateAverageEnemyXpAmount(level, GameManager::currentGameMode);
        ProgressionManager::UpdateEnemyCashAmount(level, GameManager::currentGameMode);
    }

    if (!ClearVariantEffects.Empty()) ClearVariantEffects.Invoke();
    hasSpawnedEndOfLevelVariant = false;
}

void EnemyManager::ClearAllEnemies() {
    activeEnemies.clear();
    dyingEnemies.clear();
}

void EnemyManager::RemoveAllEnemies() {
    // Each zombie returns to its pool with its death effect; the list is emptied by ClearAllEnemies.
    for (auto it = activeEnemies.rbegin(); it != activeEnemies.rend(); ++it)
        if (*it) (*it)->gameObject()->SetActive(false);
}

bool EnemyManager::IsEliteLevel(int level) const {
    if (!ChapterManager::instance) return false;
    int levelInChapter = 0;
    const ChapterManager::Chapter chapter = ChapterManager::instance->GetChapterOfLevel(level, levelInChapter);
    return chapter.GetIsMinibossLevel(levelInChapter);
}

bool EnemyManager::IsEliteLevelCurrently() const {
    return ChapterManager::instance && IsEliteLevel(ChapterManager::instance->ChapterIndependentSafeHouseIndex());
}

}  // namespace game
