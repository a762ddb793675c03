#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

class Enemy;

// An on-screen marker for one zombie: it sits over the zombie's screen point, kept off the screen's edges,
// and grows as the zombie comes near the player.
class EnemyIndicator final : public engine::Component {
public:
    engine::Ref<Enemy> currentEnemy;
    float minScale = 0.25f;
    float maxScale = 1.15f;
    float minDistance = 6;
    float distanceRangeMax = 5;

    // The marker's scale for a zombie that far from the player.
    float ScaleAt(float distance) const;

    std::string TypeName() const override { return "EnemyIndicator"; }
    static void Describe(engine::Fields<EnemyIndicator>& f);

protected:
    void Update() override;
};

}  // namespace game
