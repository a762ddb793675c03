/*
 * Decides whether a spawn point may be used and places new enemies on it. A director is expected
 * to call IsAvailable first, since SpawnEnemy itself tests neither the cooldown nor the space.
 * SpawnEnemy then restarts the cooldown that later IsAvailable calls count down.
 */
#include "enemies/EnemySpawner.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/Collider.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "run/ChapterManager.h"
#include "screens/FTUEManager.h"

namespace game {

HAVLOK_COMPONENT(EnemySpawner)

void EnemySpawner::Describe(engine::Fields<EnemySpawner>& f) { f.Field("meshRenderer", &EnemySpawner::meshRenderer); }

bool EnemySpawner::IsAvailable() {
    // Counts calls, not time: from 4, three calls leave 3, 2 and 1 and are refused, and the fourth
    // reaches 0 and goes on. Asking more than once per decision therefore shortens the wait.
    if (--currentSpawnCooldown > 0) return false;
    if (!availableThisFrame) {
        availableThisFrame = true;
        return false;
    }
    // One slot is enough, as only zero or non-zero hits matter.
    engine::Collider* hit[1];
    isAvailable = engine::Physics::OverlapSphereNonAlloc(transform()->position(), 1, hit, 1, layermask) == 0;
    return isAvailable;
}

Enemy* EnemySpawner::SpawnEnemy(EnemyType typeToSpawn, bool isElite, bool isEndOfLevel) {
    EnemyManager* roster = EnemyManager::instance.get();
    if (!roster) return nullptr;
    engine::GameObject* go = roster->SpawnEnemy(typeToSpawn, std::nullopt, roster->transform(), isElite, isEndOfLevel);
    Enemy* zombie = go ? go->GetComponent<Enemy>() : nullptr;
    // Leaving here keeps the cooldown and the spawn counter untouched, so a failed spawn costs the
    // point nothing.
    if (!zombie) return nullptr;

    engine::Transform* t = zombie->transform();
    t->SetPosition(transform()->position());
    engine::Vector3 facing = transform()->forward();
    // Varies the heading of idle zombies: a forward of (0, 0, -1) gets an x between -0.5 and 0.5,
    // at most about 27 degrees to either side.
    if (typeToSpawn == EnemyType::Idle) facing.x = engine::Random::Range(facing.x - 0.5f, facing.x + 0.5f);
    t->SetRotation(engine::Quaternion::LookRotation(facing));
    zombie->Init(typeToSpawn, isElite, false);
    if (typeToSpawn == EnemyType::Idle) {
        zombie->ChangeState(EnemyState::Idle);
        zombie->PlayAnimation("Idle");
    } else {
        zombie->ChangeState(EnemyState::Chasing);
    }
    roster->activeEnemies.push_back(zombie);
    currentSpawnCooldown = SpawnCooldownQueries;

    if (ChapterManager::instance && ChapterManager::instance->currentChapterIndex == 0) {
        // Raised before the check, so the first spawn after a reset is number 1.
        ++spawnCounter;
        if (FTUEManager::instance) FTUEManager::instance->CheckForcedDrop(zombie, spawnCounter);
    }
    return zombie;
}

}  // namespace game
