#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/PanelID.h"

namespace game {

class Panel;

// Lets a button move between screens without code.
class PanelNotifier final : public engine::Component {
public:
    PanelID panelToSwitchTo = PanelID::HUD;
    std::vector<PanelID> panelsToEnable;
    std::vector<PanelID> panelsToDisable;
    std::vector<PanelID> cancelIfPanelsActive;
    // The enclosing panel; found on first use when not set.
    engine::Ref<Panel> parentPanel;

    // Nothing while any of cancelIfPanelsActive is shown.
    void TransitionAll();
    // From the enclosing panel to panelToSwitchTo.
    void Switch();

    std::string TypeName() const override { return "PanelNotifier"; }
    static void Describe(engine::Fields<PanelNotifier>& f);
};

}  // namespace game
