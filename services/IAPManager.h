#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "foundation/EnumInfo.h"

namespace game {

// The store package's kinds of product.
enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The store catalogue. For now its start-up: the product table read once per process and the cash pack
// sizes kept in step with the remote settings; the purchases come with the store.
class IAPManager final : public engine::Component {
public:
    struct ProductInfo {
        enum class CSVCols : int { ProductID = 0, Quantity = 1, ProductType = 2, SoftCost = 3, AdCost = 4 };

        std::string productID;
        int quantity = 0;
        ProductType type = ProductType::Consumable;
        int adCost = 0;
    };

    static inline std::map<std::string, ProductInfo> productDatabase;
    static inline bool initialised = false;
    static inline engine::Ref<IAPManager> instance;

    // The product table's resource path: tab-separated cells, one header line.
    std::string costCSV;
    bool showLogs = false;

    void Init();
    void UpdateRemoteSettings();
    static int GetProductQuantity(const std::string& productId);
    static int GetProductAdCost(const std::string& productId);
    // Adds the table's rows to productDatabase; a bad row is logged and left out.
    static void LoadProducts(const std::string& text);

    std::string TypeName() const override { return "IAPManager"; }
    static void Describe(engine::Fields<IAPManager>& f);

private:
    engine::Connection remoteConnection;
};

}  // namespace game

template <>
struct game::EnumInfo<game::ProductType> {
    using P = game::ProductType;
    static constexpr std::string_view fullName = "ProductType";
    static constexpr std::array<EnumEntry<P>, 3> entries{{
        {"Consumable", P::Consumable},
        {"NonConsumable", P::NonConsumable},
        {"Subscription", P::Subscription},
    }};
};
