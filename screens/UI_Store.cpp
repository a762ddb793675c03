/*
 * Shows or hides the store's two offers and binds its pack data by name. UpdateFPP lets UI_FPP
 * decide from the stored expiration time, while DisableNoAds is static and works through the
 * shared instance.
 */
#include "screens/UI_Store.h"

#include "engine/ComponentRegistry.h"
#include "run/EnumFields.h"
#include "screens/UI_FPP.h"

namespace game {

HAVLOK_COMPONENT(UI_Store)

void UI_Store::PurchaseInfo::Describe(engine::Fields<PurchaseInfo>& f) {
    // The name is an enum value, so it is bound through EnumField, unlike the plain numbers below.
    EnumField(f, "stringID", &PurchaseInfo::stringID);
    f.Field("currencyPackMulti", &PurchaseInfo::currencyPackMulti);
    f.Field("currencyPackCost", &PurchaseInfo::currencyPackCost);
}

void UI_Store::Describe(engine::Fields<UI_Store>& f) {
    f.Field("fppContainer", &UI_Store::fppContainer);
    f.Field("noAdsContainer", &UI_Store::noAdsContainer);
    f.Field("cashPackPurchaseInfo", &UI_Store::cashPackPurchaseInfo);
}

void UI_Store::UpdateFPP() {
    const bool shown = UI_FPP::IsOfferOpen(expirationTime);
    if (fppContainer) fppContainer->SetActive(shown);
}

void UI_Store::DisableNoAds() {
    if (UI_Store* store = instance.get(); store && store->noAdsContainer) store->noAdsContainer->SetActive(false);
}

}  // namespace game
