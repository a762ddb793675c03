/*
 * Answers where a time falls among a curve's keys, and registers the curve's fields.
 */
#include "run/SavedAnimCurve.h"

namespace game {

void SavedAnimCurve::Describe(engine::Fields<SavedAnimCurve>& f) {
    f.Field("curve", &SavedAnimCurve::curve);
    f.Field("averageValue", &SavedAnimCurve::averageValue);
}

bool SavedAnimCurve::IsTimePastEnd(float time) const {
    return curve.keys.empty() || time > curve.keys.back().time;
}

int SavedAnimCurve::GetLastKey(float time) const {
    int last = -1;
    for (int i = 0; i < curve.length(); ++i) {
        // Stopping at the first later key relies on keys sorted by time: with keys at 0, 1 and 2,
        // time 1.5 gives index 1.
        if (curve.keys[static_cast<size_t>(i)].time > time) break;
        last = i;
    }
    return last;
}

}  // namespace game
