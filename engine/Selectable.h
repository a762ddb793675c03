#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/PointerHandler.h"

namespace engine {

// Base of the interface's controls (buttons, toggles, sliders).
class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;

    // Its own flag, and no enabled canvas group on it or above it that turns interaction off.
    bool IsInteractable() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    static void Describe(Fields<Selectable>& f);
};

}  // namespace engine
