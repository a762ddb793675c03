/*
 * Drives the run's alerts, vignette and health pips by switching or tinting objects that Describe
 * binds by name. Each reference is tested before use, so a template that lacks one skips just that
 * part. The alert methods only switch their object on.
 */
#include "screens/UI_HUD.h"

#include "engine/Color.h"
#include "engine/ComponentRegistry.h"
#include "engine/Image.h"
#include "ui/UILocLabelBase.h"

namespace game {

HAVLOK_COMPONENT(UI_HUD)

namespace {
const engine::Color kPipLit{1, 1, 1, 1};
const engine::Color kPipDark{0.25f, 0.25f, 0.25f, 0.6f};
}  // namespace

void UI_HUD::Describe(engine::Fields<UI_HUD>& f) {
    f.Field("consumableContent", &UI_HUD::consumableContent);
    f.Field("hitVignette", &UI_HUD::hitVignette);
    f.Field("healthPips", &UI_HUD::healthPips);
    f.Field("eliteAlert", &UI_HUD::eliteAlert);
    f.Field("eliteAlertLabel", &UI_HUD::eliteAlertLabel);
    f.Field("bossIntroAlert", &UI_HUD::bossIntroAlert);
    f.Field("onBossFightComplete", &UI_HUD::onBossFightComplete);
}

void UI_HUD::Init() {
    // A second HUD does not replace one that is already registered.
    if (!instance) instance = this;
}

void UI_HUD::OnEnable() {
    if (hitVignette) hitVignette->SetActive(false);
}

void UI_HUD::ShowEliteAlert(LocIDs row) {
    if (eliteAlert) eliteAlert->SetActive(true);
    if (UILocLabelBase* label = eliteAlertLabel.get()) {
        label->SetNewLocID(row);
        label->Refresh(true);
    }
}

void UI_HUD::SpawnTextPopup(const engine::Vector3&, const std::string& text, const engine::Color&, bool, bool) {
    // Only the count and the last text are kept; the point, colour and flags are ignored.
    ++textPopupsShown;
    lastTextPopup = text;
}

void UI_HUD::ShowBossIntroAlert() {
    if (bossIntroAlert) bossIntroAlert->SetActive(true);
}

void UI_HUD::OnBossDefeated() {
    if (onBossFightComplete) onBossFightComplete->SetActive(true);
}

void UI_HUD::AdjustPips(int currentPips) {
    // The count is clamped at zero but not at the number of pips: with 3 pips and a count of 5,
    // all three light and LitPips returns 5.
    litPips = currentPips < 0 ? 0 : currentPips;
    // The index is cast to int for the comparison, because a negative count converted to unsigned
    // would become huge and light every pip.
    for (size_t i = 0; i < healthPips.size(); ++i)
        if (engine::Image* pip = healthPips[i].get()) pip->color = static_cast<int>(i) < currentPips ? kPipLit : kPipDark;
}

// The indicators and popups come with the enemy markers; until then there is nothing to delete.
void UI_HUD::DeleteIndicatorUI() {}

}  // namespace game
