#pragma once
#include <string>

#include "enemies/EnemyState.h"
#include "enemies/EnemyType.h"
#include "engine/Vector3.h"
#include "run/Damageable.h"

namespace game {

// The actor of every normal zombie: a damageable whose health is its type's for the level. For now what the
// run's start-up and end, the player's revive and the weapons touch.
class Enemy : public Damageable {
public:
    // The batched avoidance switch; the game manager turns it off at start-up.
    static inline bool useThreading = true;

    EnemyType type = EnemyType::Standard;
    EnemyState currentEnemyState = EnemyState::Idle;
    bool deathIsGrenade = false;

    const engine::Vector3& TeslaArcOrigin() const { return teslaArcOrigin; }
    void TeslaArcOrigin(const engine::Vector3& value) { teslaArcOrigin = value; }

    // Takes the zombie out of play, back to its pool (a runner's own blast returns it). Nothing happens to a
    // zombie already dying. The health bar, the avoidance and the death effect come with the zombies.
    void RemoveEnemy(bool playPFX, bool isSpeedEnemy);
    void DeathFromGrenade();

    double MaxHealth() const override;
    int CurrentState() const override { return static_cast<int>(currentEnemyState); }
    int DeathState() const override { return static_cast<int>(EnemyState::Dying); }

    static void Describe(engine::Fields<Enemy>& f);

    std::string TypeName() const override { return "Enemy"; }

private:
    engine::Vector3 teslaArcOrigin;
};

}  // namespace game
