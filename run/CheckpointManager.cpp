/*
 * Registers the shared manager and resets the per-run counters, which are static and so do not
 * depend on a live instance.
 */
#include "run/CheckpointManager.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(CheckpointManager)

void CheckpointManager::Init() {
    // While an instance is held, a second manager's Init leaves it in place.
    if (!instance) instance = this;
}

void CheckpointManager::DeInit() {
    metersUntilNextCheckpoint = 0;
    timesDiedThisRound = 0;
}

void CheckpointManager::Describe(engine::Fields<CheckpointManager>& f) {
    f.Field("checkpointPrefab", &CheckpointManager::checkpointPrefab);
    f.Field("activeCheckpoints", &CheckpointManager::activeCheckpoints);
    f.Field("milestoneInterval", &CheckpointManager::milestoneInterval);
    f.Field("bossesFoughtThisCheckpoint", &CheckpointManager::bossesFoughtThisCheckpoint);
}

}  // namespace game
