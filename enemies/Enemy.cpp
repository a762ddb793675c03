#include "enemies/Enemy.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "foundation/OrvUtils.h"
#include "meta/ProgressionManager.h"
#include "run/GameManager.h"
#include "screens/PopupTextManager.h"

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

void Enemy::DeathFromGrenade() {
    if (currentEnemyState == EnemyState::Dying) return;
    deathIsGrenade = true;
    if (GameManager::instance) GameManager::instance->AddZombieKilledThisRound();
    const engine::Vector3 at = scorePopupPos ? scorePopupPos->position() : position;
    PopupTextManager::ShowPopupTextWorldSpace(PopupTextManager::PopupType::Critical, at, 1, 0, OrvUtils::Abbreviate(health));
    Die(true);
}

}  // namespace game
