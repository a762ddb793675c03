/*
 * Keeps one saved advertisement count per product id, and raises three fixed counters together for
 * each call.
 */
#include "services/IAPPurchaseButton.h"

#include <limits>

#include "engine/ComponentRegistry.h"
#include "foundation/PrefsWrapper.h"
#include "foundation/SavedKeys.h"

namespace game {

HAVLOK_COMPONENT(IAPPurchaseButton)

void IAPPurchaseButton::Describe(engine::Fields<IAPPurchaseButton>& f) { f.Field("IAP_ID", &IAPPurchaseButton::IAP_ID); }

int IAPPurchaseButton::AdsWatched(const std::string& productId) {
    return PrefsWrapper::GetInt(SavedKeys::IAPAdsWatched(productId), 0);
}

void IAPPurchaseButton::IncrementCommonAdsWatched() {
    for (const char* id : {FppProduct, NoAdsProduct, VaultProduct}) {
        const int watched = AdsWatched(id);
        // A counter at the int maximum stays there, since adding one would be signed overflow.
        PrefsWrapper::SetInt(SavedKeys::IAPAdsWatched(id), watched < std::numeric_limits<int>::max() ? watched + 1 : watched);
    }
    // Raised once, after all three are stored, so listeners read the new counts.
    onRewardedAdCountChange.Invoke();
}

}  // namespace game
