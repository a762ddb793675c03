/*
 * Keeps the list of active kits for a derived spawner, which supplies the spawning and the check
 * for new kits. During play the check runs each frame, and kits leave the list either one at a
 * time into a pool or all at once by destruction.
 */
#include "run/BaseKitSpawner.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "run/GameManager.h"

namespace game {

void BaseKitSpawner::Describe(engine::Fields<BaseKitSpawner>& f) { f.Field("kitParent", &BaseKitSpawner::kitParent); }

void BaseKitSpawner::Update() {
    if (GameManager::IsCurrentGameState(GameState::InGame)) CheckForNewKit();
}

void BaseKitSpawner::ClearAllKits() {
    // Goes from newest to oldest and destroys rather than recycles, leaving recycleStacks alone.
    for (auto it = activeKits.rbegin(); it != activeKits.rend(); ++it)
        if (*it) engine::Destroy(it->get());
    activeKits.clear();
}

void BaseKitSpawner::PopKit(int _index) {
    if (_index < 0 || _index >= static_cast<int>(activeKits.size())) {
        engine::Debug::LogError("[BaseKitSpawner] No active kit " + std::to_string(_index) + " to pop of " +
                                std::to_string(activeKits.size()));
        return;
    }
    if (engine::GameObject* kit = activeKits[static_cast<size_t>(_index)].get()) {
        // Pools are keyed by template name, so a kit must still bear its template's name here.
        auto pool = recycleStacks.find(kit->name);
        if (pool != recycleStacks.end())
            pool->second.Recycle(kit);
        else
            engine::Debug::LogError("[BaseKitSpawner] No pool named '" + kit->name + "' to return a kit to");
    }
    activeKits.erase(activeKits.begin() + _index);
}

}  // namespace game
