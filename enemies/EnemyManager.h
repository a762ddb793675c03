#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "enemies/EnemyType.h"
#include "foundation/Haptics.h"

namespace engine {
class Material;
}

namespace game {

class Enemy;

// The roster of the normal zombies. For now: registration, the level's preparation, the removals at the end
// of a run and the elite-level test.
class EnemyManager final : public engine::Component {
public:
    static inline engine::Ref<EnemyManager> instance;
    static inline bool FrostEffectActive = false;
    // No zombie is ahead of the player until the roster finds one.
    static inline bool PlayerPastAllZombies = true;
    static inline engine::Callback<> ClearVariantEffects;
    // The shader property of the zone tint on zombies and bodies.
    static const int enemyColourProperty;
    // The active zombie nearest the player this frame, and how far it is.
    static inline engine::Ref<Enemy> ClosestEnemyToPlayer;
    static inline float ClosestEnemyToPlayerDistance = 0;

    int standardPoolSize = 10;
    int elitePoolSize = 2;
    bool bossesEnabled = false;
    float enemyFollowStartDist = 5;
    float distanceSpeed = 1;
    float pushBackStrength = 5;
    int numEliteCritters = 1;
    HapticTypes enemyDeathHapticType = HapticTypes::Selection;
    std::shared_ptr<engine::Material> freezeMAT;   // the frozen look of every damageable
    bool debugDontFreezeOnHit = false;             // no hit stun

    std::vector<engine::Ref<Enemy>> activeEnemies;
    std::vector<engine::Ref<Enemy>> dyingEnemies;
    int CurrentSpecialEnemies = 0;
    std::map<EnemyType, int> CurrentEnemiesOnScreen;
    bool hasSpawnedEndOfLevelVariant = false;

    int CurrentElitesOnScreen() const { return currentElitesOnScreen; }
    void CurrentElitesOnScreen(int value) { currentElitesOnScreen = value; }

    void Init();
    static void DeInit();
    void PrepareEnemiesForGame();
    void ClearAllEnemies();
    void RemoveAllEnemies();
    bool IsEliteLevel(int level) const;
    bool IsEliteLevelCurrently() const;

    std::string TypeName() const override { return "EnemyManager"; }
    static void Describe(engine::Fields<EnemyManager>& f);

private:
    int currentElitesOnScreen = 0;
};

}  // namespace game
