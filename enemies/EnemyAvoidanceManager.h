#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/RaycastCommand.h"

namespace game {

class Enemy;

// The chasing zombies' avoidance rays, cast for all of them as one batch a frame and handed back to each
// zombie after the frame's movement. Switched off in this game (Enemy::useThreading is cleared at start-up),
// so nobody registers; kept working for when it is switched on.
class EnemyAvoidanceManager final : public engine::Component {
public:
    static constexpr int RaysPerEnemy = 6;

    static inline engine::Ref<EnemyAvoidanceManager> instance;
    static inline int maxRaycasts = 0;

    std::vector<engine::Ref<Enemy>> enemiesToUpdate;
    int commandCapacity = 0;
    std::vector<engine::RaycastCommand> commands;
    std::vector<engine::RaycastHit> results;
    engine::JobHandle handle;
    std::deque<engine::Ref<Enemy>> enemiesToAdd;
    std::deque<engine::Ref<Enemy>> enemiesToRemove;

    static void AddEnemy(Enemy* enemy);
    static void RemoveEnemy(Enemy* enemy);
    static void SetMaxOnScreenEnemies(int count) { maxRaycasts = count * RaysPerEnemy; }
    int BatchesScheduled() const { return batches; }

    std::string TypeName() const override { return "EnemyAvoidanceManager"; }
    static void Describe(engine::Fields<EnemyAvoidanceManager>&) {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ApplyQueues();
    int batches = 0;
};

}  // namespace game
