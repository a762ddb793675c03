#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Selectable.h"

namespace engine {

// A value between minValue and maxValue, shown as a bar.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    // Always within the current bounds (rounded with wholeNumbers).
    float value() const { return Clamped(current); }
    // Reports through onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v) { current = Clamped(v); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    std::string TypeName() const override { return "Slider"; }
    static void Describe(Fields<Slider>& f);

private:
    float Clamped(float v) const;
    float current = 0;
};

}  // namespace engine
