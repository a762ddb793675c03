#include "enemies/EnemySpawnManager.h"

#include "enemies/Enemy.h"
#include "engine/ComponentRegistry.h"
#include "run/ChapterManager.h"

namespace game {

HAVLOK_COMPONENT(EnemySpawnManager)

void EnemySpawnManager::Describe(engine::Fields<EnemySpawnManager>&) {}

void EnemySpawnManager::Awake() {
    if (!instance) instance = this;
}

void EnemySpawnManager::SpawnInitialEnemies() {
    ftueSpawnDisable = false;
    bossSpawnState = ChapterManager::IsBossLevel() ? BossSpawnState::BossNotSpawned : BossSpawnState::NotBossLevel;
}

}  // namespace game
