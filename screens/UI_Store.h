#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "ui/LocIDs.h"

namespace game {

// The store screen. For now its first-purchase-pack and no-ads offers.
class UI_Store final : public engine::Component {
public:
    // One cash pack: its name and its size as a multiple of the current price curve.
    struct PurchaseInfo {
        LocIDs stringID = LocIDs::None;
        float currencyPackMulti = 3;
        int currencyPackCost = 10;
        static void Describe(engine::Fields<PurchaseInfo>& f);
    };

    static inline engine::Ref<UI_Store> instance;

    engine::Ref<engine::GameObject> fppContainer;
    engine::Ref<engine::GameObject> noAdsContainer;   // the no-ads offer
    // Six packs, in the order of the products hardcurrencypack1 to hardcurrencypack6.
    std::vector<PurchaseInfo> cashPackPurchaseInfo;
    engine::DateTime expirationTime;

    void UpdateFPP();
    // Hides the no-ads offer once it is bought (or restored); safe without a store screen.
    static void DisableNoAds();

    std::string TypeName() const override { return "UI_Store"; }
    static void Describe(engine::Fields<UI_Store>& f);
};

}  // namespace game
