#pragma once
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Gradient.h"
#include "engine/Object.h"

namespace game {

// A holder of lighting colours, gradients and curves, handed out by name; nothing asks for them.
class Lighting2DMaster final : public engine::Component {
public:
    enum class LightingGradients : int { Normal = 0, LowHealth = 1, Hit = 2, Heal = 3, Death = 4 };
    enum class LightingCurves : int {
        CurveConstant = 0,
        CurveLinearUp = 1,
        CurveSmoothUp = 2,
        CurveLinearDown = 3,
        CurveSmoothDown = 4,
        CurveSmoothBellUp = 5,
        CurveFlash = 6,
    };

    static inline engine::Ref<Lighting2DMaster> Inst;

    engine::Color normalColor;
    engine::Color snowColor;
    engine::Gradient normalGradient, lowHealthGradient, hitGradient, healGradient, deathGradient;
    engine::AnimationCurve curveConstant, curveLinearUp, curveSmoothUp, curveLinearDown, curveSmoothDown,
        curveSmoothBellUp, curveFlash;

    // The normal gradient for a value without one of its own.
    const engine::Gradient& GetGradient(LightingGradients which) const;
    // The linear-up curve for a value without one of its own.
    const engine::AnimationCurve& GetCurve(LightingCurves which) const;

    std::string TypeName() const override { return "Lighting2DMaster"; }
    static void Describe(engine::Fields<Lighting2DMaster>& f);

protected:
    void Awake() override { Inst = this; }
};

}  // namespace game
