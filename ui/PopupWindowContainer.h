/*
 * Holds one popup layout as plain data: the ID it answers to and the labels, buttons and image
 * slot that belong to it. The class has no logic of its own. PopupWindowUI gathers the containers
 * among its children, activates those whose popupId matches the request, fires onEnable on them
 * and deactivates the others. The table at the end pairs each ID with its name as text.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"

namespace engine {
class Transform;
}

namespace game {

// Only Refs to labels are held here, so code that uses a label's members must include
// ui/UILocLabelBase.h itself.
class UILocLabelBase;

// One popup layout under the popup controller: its labels, buttons and image slot.
class PopupWindowContainer final : public engine::Component {
public:
    // Each value is written out, so moving a line changes no number. A new ID needs a free number
    // here and a row in EnumInfo below.
    enum class PopupIDs : int32_t {
        Default = 0,
        YesNo = 1,
        FPP = 2,
        RateUs = 3,
        BuyNow = 4,
        FreeCharacter = 5,
        Jackpot = 6,
        DoubleCoins = 7,
        Loading = 8,
        Owl = 9,
        Rate = 10,
        BuyGrenades = 11,
        BuyInventory = 12,
        VIP = 13,
        Crate = 14,
        WatchAd = 15,
        Scavenge = 16,
        ScrapConfirm = 17,
        PurchaseConfirm = 18,
        RemoveAds = 19,
        LegendaryGun = 20,
        EquipmentPurchase = 21,
        // Occupies 22, which keeps the IDs running from 0 to 26 without a gap.
        __UNUSED__ = 22,
        Vault = 23,
        ConsumableReveal = 24,
        LevelMode = 25,
        WelcomeBack = 26,
    };

    // Containers that share an ID are shown together, and ShowContainer returns the last of them.
    PopupIDs popupId = PopupIDs::Default;
    engine::Ref<engine::GameObject> cancelButton;
    engine::Ref<UILocLabelBase> titleText;
    engine::Ref<UILocLabelBase> messageText;
    engine::Ref<engine::Transform> imageContainer;
    std::vector<engine::Ref<UILocLabelBase>> confirmButtonText;
    engine::Ref<UILocLabelBase> cancelButtonText;
    // Fired each time the controller picks this layout.
    engine::Event<> onEnable;

    std::string TypeName() const override { return "PopupWindowContainer"; }
    static void Describe(engine::Fields<PopupWindowContainer>& f);
};

}  // namespace game

template <>
struct game::EnumInfo<game::PopupWindowContainer::PopupIDs> {
    using P = game::PopupWindowContainer::PopupIDs;
    static constexpr std::string_view fullName = "PopupWindowContainer+PopupIDs";
    // The 27 rows cover values 0 to 26; adding a row without raising the count does not compile.
    static constexpr std::array<EnumEntry<P>, 27> entries{{
        {"Default", P::Default},
        {"YesNo", P::YesNo},
        {"FPP", P::FPP},
        {"RateUs", P::RateUs},
        {"BuyNow", P::BuyNow},
        {"FreeCharacter", P::FreeCharacter},
        {"Jackpot", P::Jackpot},
        {"DoubleCoins", P::DoubleCoins},
        {"Loading", P::Loading},
        {"Owl", P::Owl},
        {"Rate", P::Rate},
        {"BuyGrenades", P::BuyGrenades},
        {"BuyInventory", P::BuyInventory},
        {"VIP", P::VIP},
        {"Crate", P::Crate},
        {"WatchAd", P::WatchAd},
        {"Scavenge", P::Scavenge},
        {"ScrapConfirm", P::ScrapConfirm},
        {"PurchaseConfirm", P::PurchaseConfirm},
        {"RemoveAds", P::RemoveAds},
        {"LegendaryGun", P::LegendaryGun},
        {"EquipmentPurchase", P::EquipmentPurchase},
        {"__UNUSED__", P::__UNUSED__},
        {"Vault", P::Vault},
        {"ConsumableReveal", P::ConsumableReveal},
        {"LevelMode", P::LevelMode},
        {"WelcomeBack", P::WelcomeBack},
    }};
};
