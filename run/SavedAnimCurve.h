#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Fields.h"

namespace game {

// A curve kept as data for code that plays something out over time.
class SavedAnimCurve {
public:
    engine::AnimationCurve curve;
    float averageValue = 0;   // nothing reads it

    float Evaluate(float time) const { return curve.Evaluate(time); }
    // True after the last key; a curve without keys has nothing left to play, so any time is past its end.
    bool IsTimePastEnd(float time) const;
    // The last key at or before the time; -1 before the first key (or without keys).
    int GetLastKey(float time) const;

    static void Describe(engine::Fields<SavedAnimCurve>& f);
};

}  // namespace game
