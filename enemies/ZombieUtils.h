#pragma once
#include "enemies/EnemyType.h"

namespace game {

class ZombieUtils {
public:
    // The types that share the spawn director's cap on special zombies.
    static constexpr bool IsSpecial(EnemyType type) {
        switch (type) {
            case EnemyType::Speed:
            case EnemyType::Tank:
            case EnemyType::Critter:
            case EnemyType::Stalker:
            case EnemyType::Shielder: return true;
            default: return false;
        }
    }
};

}  // namespace game
