#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class WorldBendController;
}

namespace game {

// Bends the world on screen along a curve as the player runs; the track itself stays straight.
class LaneCurving final : public engine::Component {
public:
    engine::AnimationCurve laneCurve;
    float multiplier = 0;
    float timeMultiplier = 0.1f;
    float currentTime = 0;
    static inline float currentCurve = 0;   // nothing reads it

    // The curve's time wraps at this, so the bend repeats.
    static constexpr float kCurveLoop = 15;

    std::string TypeName() const override { return "LaneCurving"; }
    static void Describe(engine::Fields<LaneCurving>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::WorldBendController> controller;
};

}  // namespace game
