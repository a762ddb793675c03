#pragma once
#include <string>

#include "engine/Component.h"
#include "enemies/EnemyState.h"
#include "enemies/EnemyType.h"

namespace game {

// The actor of every normal zombie. For now only what the run's start-up and end, and the player's revive,
// touch.
class Enemy : public engine::Component {
public:
    // The batched avoidance switch; the game manager turns it off at start-up.
    static inline bool useThreading = true;

    EnemyType type = EnemyType::Standard;
    EnemyState currentEnemyState = EnemyState::Idle;

    // Takes the zombie out of play, back to its pool (a runner's own blast returns it). Nothing happens to a
    // zombie already dying. The health bar, the avoidance and the death effect come with the zombies.
    void RemoveEnemy(bool playPFX, bool isSpeedEnemy);

    std::string TypeName() const override { return "Enemy"; }
};

}  // namespace game
