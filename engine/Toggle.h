#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Selectable.h"

namespace engine {

// An on/off control; a tap flips it and reports the new state.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    // Reports through onValueChanged when the state changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value) { on = value; }

    void OnPointerClick(const PointerEventData& eventData) override;

    std::string TypeName() const override { return "Toggle"; }
    static void Describe(Fields<Toggle>& f);

private:
    bool on = true;
};

}  // namespace engine
