#include "screens/UI_HUD.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(UI_HUD)

void UI_HUD::Describe(engine::Fields<UI_HUD>& f) {
    f.Field("consumableContent", &UI_HUD::consumableContent);
    f.Field("hitVignette", &UI_HUD::hitVignette);
}

void UI_HUD::Init() {
    if (!instance) instance = this;
}

// The indicators and popups come with the enemy markers; until then there is nothing to delete.
void UI_HUD::DeleteIndicatorUI() {}

}  // namespace game
