#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// The in-run HUD. For now what the run's start and end touch.
class UI_HUD final : public engine::Component {
public:
    static inline engine::Ref<UI_HUD> instance;

    engine::Ref<engine::GameObject> consumableContent;
    bool isConsumableActive = false;
    engine::Ref<engine::GameObject> hitVignette;

    void Init();
    void ShowHighscoreAlert() {}
    // Destroys the HUD's enemy indicators and clears its popups.
    void DeleteIndicatorUI();

    std::string TypeName() const override { return "UI_HUD"; }
    static void Describe(engine::Fields<UI_HUD>& f);
};

}  // namespace game
