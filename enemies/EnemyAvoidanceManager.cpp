/*
 * Gathers the rays of registered zombies into one array, casts them as a single job and hands the
 * hits back. Update fills and schedules the batch, and LateUpdate waits for it and reads the
 * results. Both walk enemiesToUpdate in the same order with a running index k, which is the only
 * link between a ray and its zombie. For that reason AddEnemy and RemoveEnemy just queue their
 * request, and ApplyQueues changes the list before the next batch is built.
 */
#include "enemies/EnemyAvoidanceManager.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "run/GameManager.h"

namespace game {

HAVLOK_COMPONENT(EnemyAvoidanceManager)

namespace {
int RayCount(const Enemy* e) { return e ? static_cast<int>(e->allRaycasts.size()) : 0; }
}  // namespace

void EnemyAvoidanceManager::Awake() { instance = this; }

void EnemyAvoidanceManager::Start() {
    // Sized once, from what the last level set-up asked for (nothing yet in a fresh game).
    commands.assign(static_cast<size_t>(std::max(0, maxRaycasts)), engine::RaycastCommand{});
    // The same size as commands, so one index k serves both arrays.
    results.assign(commands.size(), engine::RaycastHit{});
}

void EnemyAvoidanceManager::OnDestroy() {
    commands = {};
    results = {};
}

void EnemyAvoidanceManager::AddEnemy(Enemy* enemy) {
    // Without a manager in the scene the request is dropped, not kept for later.
    if (EnemyAvoidanceManager* m = instance.get(); m && enemy) m->enemiesToAdd.emplace_back(enemy);
}

void EnemyAvoidanceManager::RemoveEnemy(Enemy* enemy) {
    if (EnemyAvoidanceManager* m = instance.get(); m && enemy) m->enemiesToRemove.emplace_back(enemy);
}

void EnemyAvoidanceManager::ApplyQueues() {
    // Removals come before additions, so a zombie queued in both ends up on the list.
    while (!enemiesToRemove.empty()) {
        Enemy* e = enemiesToRemove.front().get();
        enemiesToRemove.pop_front();
        auto it = std::find_if(enemiesToUpdate.begin(), enemiesToUpdate.end(), [e](const auto& r) { return r.get() == e; });
        if (!e || it == enemiesToUpdate.end()) continue;
        commandCapacity -= RayCount(e);
        *it = enemiesToUpdate.back();   // the last one fills the gap
        enemiesToUpdate.pop_back();
    }
    while (!enemiesToAdd.empty()) {
        Enemy* e = enemiesToAdd.front().get();
        enemiesToAdd.pop_front();
        if (!e || std::any_of(enemiesToUpdate.begin(), enemiesToUpdate.end(), [e](const auto& r) { return r.get() == e; }))
            continue;
        enemiesToUpdate.emplace_back(e);
        commandCapacity += RayCount(e);
    }
    // A destroyed zombie leaves without its count.
    std::erase_if(enemiesToUpdate, [](const auto& r) { return !r; });
    commandCapacity = std::max(0, commandCapacity);
}

void EnemyAvoidanceManager::Update() {
    if (!GameManager::IsCurrentGameState(GameState::InGame)) return;
    ApplyQueues();
    if (commandCapacity <= 0) return;
    size_t k = 0;
    for (const auto& ref : enemiesToUpdate) {
        const Enemy* e = ref.get();
        // Stops at the end of the buffer: with 12 commands and 6 rays each, a third zombie gets no
        // rays this frame.
        for (int r = 0; e && r < RayCount(e) && k < commands.size(); ++r, ++k) {
            const Enemy::RaycastCommand c = e->GetRaycastCommand(r);
            commands[k] = engine::RaycastCommand(c.from, c.direction, c.distance, c.layerMask, c.maxHits);
        }
    }
    handle = engine::RaycastCommand::ScheduleBatch(commands, results, 1);
    ++batches;
}

void EnemyAvoidanceManager::LateUpdate() {
    if (!GameManager::IsCurrentGameState(GameState::InGame) || commandCapacity <= 0) return;
    // The job writes into results, so it must be finished before the first read below.
    handle.Complete();
    size_t k = 0;
    const float dt = engine::Time::deltaTime;
    for (const auto& ref : enemiesToUpdate) {
        Enemy* e = ref.get();
        if (!e) continue;
        bool hit = false;
        for (int r = 0; r < RayCount(e); ++r, ++k) {
            // Rays past the buffer were not cast: no hits for them.
            if (k >= results.size() || !results[k].collider) continue;
            e->CollisionDetectedFromThread(r, results[k]);
            hit = true;
        }
        // ActOnCollisionDetection is asked only after at least one hit; a zombie with no hit, or
        // one that declines to act, turns towards the player instead.
        if (!(hit && e->ActOnCollisionDetection())) e->ChasePlayerRotation(dt);
    }
}

}  // namespace game
