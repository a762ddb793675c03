#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/PanelID.h"

namespace engine {
class Animator;
class CanvasGroup;
}  // namespace engine

namespace game {

// One screen or overlay. Shown and hidden only through the PanelManager, by playing named animator
// states; the clips make it visible, the end of its "Off" clip deactivates it (DisablePanel).
class Panel final : public engine::Component {
public:
    static constexpr std::string_view onTransitionName = "On";
    static constexpr std::string_view onIdleTransitionName = "OnIdle";
    static constexpr std::string_view offTransitionName = "Off";
    static constexpr std::string_view offIdleTransitionName = "OffIdle";

    PanelID id = PanelID::HUD;
    bool addToNavigationHistory = true;
    std::vector<engine::Ref<engine::GameObject>> enableObjectsOnEnable;
    std::vector<PanelID> otherPanelsToShow;
    std::vector<PanelID> otherPanelsToNotShow;
    engine::Event<> onTransitionOn;
    std::vector<PanelID> otherPanelsToDisableWithThis;
    engine::Event<> onTransitionOff;
    // Run at the end of the frame in which this object is deactivated.
    std::function<void()> disableCallback;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool startupComplete = false;

    // Looked up on this object when first needed; none when it has no animator.
    engine::Animator* anim();

    // Called once by the manager when it builds its table.
    void Init();
    void Transition(const std::string& _transitionName);
    void PerformDefaultOnTransition();
    void PerformDefaultOffTransition();
    void NavigateBack();
    void ReturnToScreen(PanelID _panelID);
    void ReturnToScreen(int _panelID);   // for buttons: the id by number

    // Animation events.
    void DisablePanel();
    void OnStartupComplete();

    std::string TypeName() const override { return "Panel"; }
    static void Describe(engine::Fields<Panel>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Alpha 0, not interactable, taps pass through; the clips bring it back.
    void ApplyHiddenLook();

    engine::Ref<engine::Animator> animator;
};

}  // namespace game
