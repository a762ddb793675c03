/*
 * Declares a component whose methods for buttons only log a warning, while its field and method
 * names remain described.
 */
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "ui/PanelID.h"

namespace engine {
// Only a pointer to it is passed, so a forward declaration is enough.
class GameObject;
}

namespace game {

// Kept so old scenes still load; PanelNotifier does its work.
class PanelSwitchNotifier final : public engine::Component {
public:
    PanelID PanelToSwitchTo = PanelID::HUD;

    void Switch();
    void BackButtonPressed();
    void BackButtonPressed(engine::GameObject* panelToDismiss);

    std::string TypeName() const override { return "PanelSwitchNotifier"; }
    static void Describe(engine::Fields<PanelSwitchNotifier>& f);

protected:
    void Awake() override;

private:
    void WarnDeprecated() const;
};

}  // namespace game
