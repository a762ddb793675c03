#pragma once
#include <string>

#include "enemies/EnemyType.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class Enemy;

// One spawn point on the spawn director's rig. After a spawn it refuses the next three availability queries,
// and it is free only while nothing stands on it.
class EnemySpawner final : public engine::Component {
public:
    static constexpr int SpawnCooldownQueries = 4;
    // Physics layers 15 and 16: zombies and props.
    static constexpr int DefaultLayerMask = 0x18000;
    // Spawns made in the first chapter, for the tutorial's forced drops.
    static inline int spawnCounter = 0;

    engine::Ref<engine::Renderer> meshRenderer;   // the marker, coloured in the editor only
    int currentSpawnCooldown = 0;
    int layermask = DefaultLayerMask;
    bool isAvailable = false;
    bool availableThisFrame = true;

    bool IsAvailable();
    // A zombie of the type from the roster, placed here, initialised and listed; none when the roster has none.
    Enemy* SpawnEnemy(EnemyType typeToSpawn, bool isElite, bool isEndOfLevel);
    void UpdateSpawner() {}
    static void ResetSpawnCounter() { spawnCounter = 0; }

    std::string TypeName() const override { return "EnemySpawner"; }
    static void Describe(engine::Fields<EnemySpawner>& f);

protected:
    void Awake() override { layermask = DefaultLayerMask; }
};

}  // namespace game
