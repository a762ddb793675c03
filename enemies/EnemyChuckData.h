#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Fields.h"

namespace game {

// A level's curves over the stage's progress, 0 at its start and 1 at the house: the spawn density, the
// chance that a Standard zombie comes as an element variant, and the relative weight of each type.
struct EnemyChuckData {
    engine::AnimationCurve densityCurve;
    engine::AnimationCurve standardVariantChanceCurve;
    engine::AnimationCurve standardChanceCurve;
    engine::AnimationCurve tankChanceCurve;
    engine::AnimationCurve runnerChanceCurve;
    engine::AnimationCurve critterChanceCurve;
    engine::AnimationCurve stalkerChanceCurve;
    engine::AnimationCurve shielderChanceCurve;

    static void Describe(engine::Fields<EnemyChuckData>& f);
};

}  // namespace game
