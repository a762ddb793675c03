#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace game {

// The pause screen of a run: showing it freezes the run; from it the player resumes or abandons the run
// for the main menu.
class UI_Pause final : public engine::Component {
public:
    static inline engine::Ref<UI_Pause> instance;

    void Init();
    // The panel's buttons.
    void ResumeGame();
    void ReturnToMenu();

    std::string TypeName() const override { return "UI_Pause"; }
    static void Describe(engine::Fields<UI_Pause>& f);

protected:
    // The panel is shown.
    void OnEnable() override;
};

}  // namespace game
