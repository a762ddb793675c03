#pragma once
#include <string>

#include "engine/Component.h"
#include "enemies/EnemyType.h"

namespace game {

// The actor of every normal zombie. For now only what the run's start-up and end touch.
class Enemy : public engine::Component {
public:
    // The batched avoidance switch; the game manager turns it off at start-up.
    static inline bool useThreading = true;

    EnemyType type = EnemyType::Standard;

    std::string TypeName() const override { return "Enemy"; }
};

}  // namespace game
