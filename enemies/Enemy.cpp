#include "enemies/Enemy.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "meta/ProgressionManager.h"

namespace game {

HAVLOK_COMPONENT(Enemy)

void Enemy::Describe(engine::Fields<Enemy>& f) { f.Base<Damageable>(); }

double Enemy::MaxHealth() const {
    switch (type) {
        case EnemyType::Speed: return ProgressionManager::CurrentSpeedEnemyHealth;
        case EnemyType::Tank: return ProgressionManager::CurrentTankEnemyHealth;
        case EnemyType::Critter: return ProgressionManager::CurrentCritterEnemyHealth;
        case EnemyType::Idle: return ProgressionManager::CurrentIdleEnemyHealth;
        case EnemyType::Stalker: return ProgressionManager::CurrentStalkerEnemyHealth;
        case EnemyType::Shielder: return ProgressionManager::CurrentShielderEnemyHealth;
        default: return ProgressionManager::CurrentStandardEnemyHealth;
    }
}

void Enemy::RemoveEnemy(bool playPFX, bool isSpeedEnemy) {
    if (currentEnemyState == EnemyState::Dying || !gameObject()) return;
    currentEnemyState = EnemyState::Dying;
    if (!isSpeedEnemy) gameObject()->SetActive(false);
}

}  // namespace game
