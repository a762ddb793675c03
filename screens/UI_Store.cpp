#include "screens/UI_Store.h"

#include "engine/ComponentRegistry.h"
#include "screens/UI_FPP.h"

namespace game {

HAVLOK_COMPONENT(UI_Store)

void UI_Store::Describe(engine::Fields<UI_Store>& f) { f.Field("fppContainer", &UI_Store::fppContainer); }

void UI_Store::UpdateFPP() {
    const bool shown = UI_FPP::IsOfferOpen(expirationTime);
    if (fppContainer) fppContainer->SetActive(shown);
}

}  // namespace game
