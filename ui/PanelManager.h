#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/PanelID.h"

namespace game {

class Panel;
class PopupMessageBase;
class RateMe;

// The screen navigator: the table of panels by PanelID, the navigation history and end-of-frame calls.
// Every screen is shown and hidden through it.
class PanelManager final : public engine::Component {
public:
    static inline engine::Ref<PanelManager> Instance;

    std::vector<PanelID> initialPanels;
    PanelID FallbackReturnToPanel = PanelID::HUD;
    engine::Ref<PopupMessageBase> popupController;
    engine::Ref<RateMe> rateMe;
    // Top of the history is the back.
    std::vector<PanelID> navHistory;

    // One slot per PanelID value; an empty slot: no panel of that id in the scene.
    const std::vector<engine::Ref<Panel>>& panels() const { return panelTable; }
    void panels(std::vector<engine::Ref<Panel>> value) { panelTable = std::move(value); }

    // "On", then the visit goes to analytics.
    void EnableScreen(PanelID panel);
    // For buttons: "On" on the panel of that number, no report.
    void EnableScreen(int panel);
    // "Off". An id without a panel in the scene is a hard fault.
    void DisableScreen(PanelID panel);
    void SwitchToScreen(PanelID fromScreen, PanelID toScreen);
    void EnableScreenInstant(PanelID panel);
    void DisableScreenInstant(PanelID panel);
    void Transition(PanelID panel, const std::string& transitionName);
    void Transition(PanelID panel);
    void TurnOffScreenImmediately(PanelID panel);
    bool IsScreenEnabled(PanelID panel) const;
    void EnableOnlyScreen(PanelID panel);
    void EnableOnlyScreens(const std::vector<PanelID>& panelsToShow);
    void DisableAllScreens(bool turnOffImmediately);
    void SetPanelDisableCallback(PanelID panel, std::function<void()> action);
    void CallOnNextFrame(std::function<void()> action);

    void AddScreenToNavHistory(PanelID panel);
    // Needs the current and a previous screen in the history; otherwise nothing happens.
    void NavigateBack();
    // The top of the history; FallbackReturnToPanel when the history is empty.
    PanelID PeekLastScreen() const;
    void ReturnToScreen(PanelID panel);

    std::string TypeName() const override { return "PanelManager"; }
    static void Describe(engine::Fields<PanelManager>& f);

protected:
    void Awake() override;
    void Start() override;

private:
    void InitPanels();
    Panel* Slot(PanelID panel) const;
    // The panel, or none with a logged error naming the operation.
    Panel* Existing(PanelID panel, const char* operation) const;
    engine::Routine RunAtEndOfFrame(std::function<void()> action);

    std::vector<engine::Ref<Panel>> panelTable;
};

}  // namespace game
