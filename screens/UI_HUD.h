#pragma once
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "ui/LocIDs.h"

namespace engine {
class Image;
}

namespace game {

class UILocLabelBase;

// The in-run HUD. For now what the run's start and end, the zombies and the player's health touch.
class UI_HUD final : public engine::Component {
public:
    static inline engine::Ref<UI_HUD> instance;

    engine::Ref<engine::GameObject> consumableContent;
    bool isConsumableActive = false;
    engine::Ref<engine::GameObject> hitVignette;
    // The health pips, lit from the first.
    std::vector<engine::Ref<engine::Image>> healthPips;
    engine::Ref<engine::GameObject> eliteAlert;
    engine::Ref<UILocLabelBase> eliteAlertLabel;
    engine::Ref<engine::GameObject> bossIntroAlert;
    engine::Ref<engine::GameObject> onBossFightComplete;

    void Init();
    void ShowHighscoreAlert() {}
    void ShowEliteAlert(LocIDs row);
    void ShowBossIntroAlert();
    void OnBossDefeated();
    // Lights the pips below the count and darkens the rest.
    void AdjustPips(int currentPips);
    // The score and critical popups come with the HUD's popups; until then there are none to recycle.
    void ClearPopups() {}
    // A text popup at the screen point in the colour (with powerUp, its power-up animation).
    void SpawnTextPopup(const engine::Vector3& screenPoint, const std::string& text, const engine::Color& colour,
                        bool powerUp, bool coins);
    int TextPopupsShown() const { return textPopupsShown; }
    const std::string& LastTextPopup() const { return lastTextPopup; }
    // Destroys the HUD's enemy indicators and clears its popups.
    void DeleteIndicatorUI();

    int LitPips() const { return litPips; }

    std::string TypeName() const override { return "UI_HUD"; }
    static void Describe(engine::Fields<UI_HUD>& f);

protected:
    void OnEnable() override;

private:
    int textPopupsShown = 0;
    std::string lastTextPopup;
    int litPips = 0;
};

}  // namespace game
