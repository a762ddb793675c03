#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

// A coin that flies to a point along a height curve, then homes onto the player.
class CoinLogic final : public engine::Component {
public:
    bool isTracking = false;
    engine::Ref<engine::GameObject> controller;   // read by nothing
    engine::AnimationCurve curve;                 // height over the flight's progress
    engine::Vector3 targetPos;
    float initialDistance = 0;

    // Nothing in the game calls it.
    void SetTargetPos(const engine::Vector3& target);
    void GoToTargetPos();
    void TrackToPlayer();

    std::string TypeName() const override { return "CoinLogic"; }
    static void Describe(engine::Fields<CoinLogic>& f);

protected:
    void Update() override;
};

}  // namespace game
