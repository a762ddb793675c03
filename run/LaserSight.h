#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// The aiming line drawn from a weapon, with a heat spot where it meets a surface. It shows only in play.
class LaserSight final : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Transform> cachedTransform;   // its own
    float maxDistance = 10;
    float maxDotDistance = 30;
    int raycastLayerMask = ~0;
    engine::Ref<engine::Transform> heatspotPFX;
    // The last ray's hit.
    bool hitSomething = false;
    engine::Vector3 hitPoint;
    float hitDistance = 0;

    std::string TypeName() const override { return "LaserSight"; }
    static void Describe(engine::Fields<LaserSight>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowHeatspot(bool show);
};

}  // namespace game
