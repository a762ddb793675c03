#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace game {

// The store button of one product. For now its watched-advertisement counters, which every earned reward
// raises; the price, the purchase and the progress display come with the store buttons.
class IAPPurchaseButton final : public engine::Component {
public:
    // Raised whenever a watched-advertisement counter changes.
    static inline engine::Callback<> onRewardedAdCountChange;

    static constexpr const char* FppProduct = "havlok_fpp_02";
    static constexpr const char* NoAdsProduct = "havlok_noads";
    static constexpr const char* VaultProduct = "havlok_vault";

    std::string IAP_ID;

    // The rewarded advertisements watched towards a product, saved under "IAPPurchaseButton.AdsWatched" + id.
    static int AdsWatched(const std::string& productId);
    static int FppAdsWatched() { return AdsWatched(FppProduct); }
    static int NoAdsAdsWatched() { return AdsWatched(NoAdsProduct); }
    static int VaultAdsWatched() { return AdsWatched(VaultProduct); }
    // One more on each of the three common counters.
    static void IncrementCommonAdsWatched();

    std::string TypeName() const override { return "IAPPurchaseButton"; }
    static void Describe(engine::Fields<IAPPurchaseButton>& f);
};

}  // namespace game
