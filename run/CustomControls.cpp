#include "run/CustomControls.h"

#include "engine/ComponentRegistry.h"
#include "engine/RectTransform.h"

namespace game {

HAVLOK_COMPONENT(CustomControls)

void CustomControls::Describe(engine::Fields<CustomControls>& f) {
    f.Field("weaponUI", &CustomControls::weaponUI);
    f.Field("pnl_Equipment", &CustomControls::pnl_Equipment);
    f.Field("delayAfterActivation", &CustomControls::delayAfterActivation);
    f.Field("autoAim", &CustomControls::autoAim);
    f.Field("autoAimSmoothing", &CustomControls::autoAimSmoothing);
}

void CustomControls::Awake() { instance = this; }

void CustomControls::DisableHUD() {
    if (pnl_Equipment && pnl_Equipment->gameObject()->activeSelf()) pnl_Equipment->gameObject()->SetActive(false);
    if (weaponUI && weaponUI->activeSelf()) weaponUI->SetActive(false);
}

void CustomControls::DeInit() {
    OnTouchDown.Clear();
    OnTouchRelease.Clear();
    OnDoubleTap.Clear();
}

void CustomControls::ResetDelayTimer() {
    consumableActivatedDelay = 0;
    isDelayed = true;
}

}  // namespace game
