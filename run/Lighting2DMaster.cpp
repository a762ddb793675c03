/*
 * Registers the lighting colours, gradients and curves as fields and maps enum values to them.
 * Both getters return references to this component's own members, so a result is valid only as
 * long as the component lives, and it shows later changes to the member.
 */
#include "run/Lighting2DMaster.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(Lighting2DMaster)

void Lighting2DMaster::Describe(engine::Fields<Lighting2DMaster>& f) {
    // The two colours have no getter; they are reached as public members.
    f.Field("normalColor", &Lighting2DMaster::normalColor);
    f.Field("snowColor", &Lighting2DMaster::snowColor);
    f.Field("normalGradient", &Lighting2DMaster::normalGradient);
    f.Field("lowHealthGradient", &Lighting2DMaster::lowHealthGradient);
    f.Field("hitGradient", &Lighting2DMaster::hitGradient);
    f.Field("healGradient", &Lighting2DMaster::healGradient);
    f.Field("deathGradient", &Lighting2DMaster::deathGradient);
    f.Field("curveConstant", &Lighting2DMaster::curveConstant);
    f.Field("curveLinearUp", &Lighting2DMaster::curveLinearUp);
    f.Field("curveSmoothUp", &Lighting2DMaster::curveSmoothUp);
    f.Field("curveLinearDown", &Lighting2DMaster::curveLinearDown);
    f.Field("curveSmoothDown", &Lighting2DMaster::curveSmoothDown);
    f.Field("curveSmoothBellUp", &Lighting2DMaster::curveSmoothBellUp);
    f.Field("curveFlash", &Lighting2DMaster::curveFlash);
}

// Normal has no case of its own: it takes the default, as does a number outside the enum, such as
// 9, so there is a gradient to return for every input.
const engine::Gradient& Lighting2DMaster::GetGradient(LightingGradients which) const {
    switch (which) {
        case LightingGradients::LowHealth: return lowHealthGradient;
        case LightingGradients::Hit: return hitGradient;
        case LightingGradients::Heal: return healGradient;
        case LightingGradients::Death: return deathGradient;
        default: return normalGradient;
    }
}

// Here the default stands for CurveLinearUp, which is value 1, not 0. An enum value added without
// a case would quietly give the linear-up curve.
const engine::AnimationCurve& Lighting2DMaster::GetCurve(LightingCurves which) const {
    switch (which) {
        case LightingCurves::CurveConstant: return curveConstant;
        case LightingCurves::CurveSmoothUp: return curveSmoothUp;
        case LightingCurves::CurveLinearDown: return curveLinearDown;
        case LightingCurves::CurveSmoothDown: return curveSmoothDown;
        case LightingCurves::CurveSmoothBellUp: return curveSmoothBellUp;
        case LightingCurves::CurveFlash: return curveFlash;
        default: return curveLinearUp;
    }
}

}  // namespace game
