/*
 * Keeps a slider's value within its bounds and reports changes. Both reads and writes go through
 * Clamped, so bounds changed later take effect on the next read without touching the stored
 * number.
 */
#include "engine/Slider.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"

namespace engine {

HAVLOK_COMPONENT(engine::Slider)

void Slider::Describe(Fields<Slider>& f) {
    f.Base<Selectable>();
    f.Field("minValue", &Slider::minValue);
    f.Field("maxValue", &Slider::maxValue);
    f.Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("value", &Slider::current);
    f.Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamped(float v) const {
    if (std::isnan(v)) v = minValue;
    // Bounds given in reverse order still form a valid range.
    float lo = Mathf::Min(minValue, maxValue), hi = Mathf::Max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    // Compares with the visible value, not the stored one: with 5 stored and maxValue lowered to
    // 3, SetValue(4) stays at 3 and reports nothing.
    float before = value();
    current = Clamped(v);
    if (current != before) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue, maxValue, t)); }

}  // namespace engine
