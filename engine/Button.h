#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Selectable.h"

namespace engine {

// A control that raises onClick when tapped while active and interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    std::string TypeName() const override { return "Button"; }
    static void Describe(Fields<Button>& f);

private:
    void Press();
};

}  // namespace engine
