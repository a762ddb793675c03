#include "enemies/Enemy.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace game {

HAVLOK_COMPONENT(Enemy)

void Enemy::RemoveEnemy(bool playPFX, bool isSpeedEnemy) {
    if (currentEnemyState == EnemyState::Dying || !gameObject()) return;
    currentEnemyState = EnemyState::Dying;
    if (!isSpeedEnemy) gameObject()->SetActive(false);
}

}  // namespace game
