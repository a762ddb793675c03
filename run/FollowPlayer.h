#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace game {

// Keeps its object at the player's steered node plus an offset; an enemy spawner follows only the player's
// progress, on the lane's centre.
class FollowPlayer final : public engine::Component {
public:
    engine::Vector3 followOffset;
    engine::Vector3 spawnPos;
    bool isEnemySpawner = false;

    void SetPosition();

    std::string TypeName() const override { return "FollowPlayer"; }
    static void Describe(engine::Fields<FollowPlayer>& f);

protected:
    void LateUpdate() override { SetPosition(); }
};

}  // namespace game
