/*
 * Reads a tab-separated product table into a process-wide map and answers quantity and
 * advertisement-cost lookups from it. Init subscribes to the remote settings and loads the table
 * on its first run; each later update overwrites the quantities of the cash packs in that map. The
 * lookups are static and read whatever the map holds, so before Init has loaded the table they
 * return 0.
 */
#include "services/IAPManager.h"

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "foundation/DataError.h"
#include "foundation/Extensions.h"
#include "services/RemoteSettingsHandler.h"

namespace game {

HAVLOK_COMPONENT(IAPManager)

namespace {
// Keeps empty parts, so column positions hold: "a", tab, tab, "b" gives "a", "", "b". Empty text
// gives one empty part, never an empty list.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

constexpr std::array<RemoteSettingsHandler::Keys_Ints, 6> kCashPackKeys{
    RemoteSettingsHandler::Keys_Ints::Hardcurrencypack1, RemoteSettingsHandler::Keys_Ints::Hardcurrencypack2,
    RemoteSettingsHandler::Keys_Ints::Hardcurrencypack3, RemoteSettingsHandler::Keys_Ints::Hardcurrencypack4,
    RemoteSettingsHandler::Keys_Ints::Hardcurrencypack5, RemoteSettingsHandler::Keys_Ints::Hardcurrencypack6,
};
}  // namespace

void IAPManager::Describe(engine::Fields<IAPManager>& f) {
    f.Field("costCSV", &IAPManager::costCSV);
    f.Field("showLogs", &IAPManager::showLogs);
}

void IAPManager::Init() {
    if (!instance) instance = this;
    // Subscribes before the initialised check because the connection belongs to this component,
    // while the table is shared by the process. The Ref is tested on each call, as the component
    // may be gone by then.
    remoteConnection = RemoteSettingsHandler::UpdateRemoteVariables.Add([self = engine::Ref<IAPManager>(this)] {
        if (self) self->UpdateRemoteSettings();
    });
    if (initialised) return;
    if (costCSV.empty()) {
        engine::Debug::LogError("[IAPManager] No product table set; the store has no products");
    } else if (auto table = engine::Resources::Load(costCSV)) {
        LoadProducts(table->text);
    }
    // Set even when the table was unset or failed to load, so a later Init does not try again.
    initialised = true;
}

void IAPManager::LoadProducts(const std::string& text) {
    std::string unix;
    unix.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) unix += text[i];
    std::vector<std::string> lines = Split(unix, '\n');
    for (size_t i = 1; i < lines.size(); ++i) {
        std::string line = lines[i];
        while (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> cells = Split(line, '\t');
        if (cells.empty() || cells[0].empty()) continue;
        // AdCost is column 4, so a row needs five cells even though SoftCost is not read; this
        // check guards the indexing below.
        if (cells.size() <= static_cast<size_t>(ProductInfo::CSVCols::AdCost)) {
            engine::Debug::LogError("[IAPManager] Product line " + std::to_string(i + 1) + " ('" + cells[0] +
                                    "') has fewer than 5 cells; left out");
            continue;
        }
        try {
            ProductInfo info;
            info.productID = cells[0];
            info.quantity = Extensions::ParseInt(cells[static_cast<int>(ProductInfo::CSVCols::Quantity)]);
            info.type = Extensions::ParseEnum<ProductType>(cells[static_cast<int>(ProductInfo::CSVCols::ProductType)]);
            info.adCost = Extensions::ParseInt(cells[static_cast<int>(ProductInfo::CSVCols::AdCost)]);
            // Reached only once every cell has parsed, so a row that throws leaves no partial
            // entry. A repeated product ID replaces the earlier row.
            productDatabase.insert_or_assign(info.productID, info);
        } catch (const DataError& e) {
            engine::Debug::LogError("[IAPManager] Product line " + std::to_string(i + 1) + ": " + e.what() +
                                    "; left out");
        }
    }
    engine::Debug::Log("Products loaded: " + std::to_string(productDatabase.size()));
}

void IAPManager::UpdateRemoteSettings() {
    for (size_t n = 0; n < kCashPackKeys.size(); ++n) {
        auto it = productDatabase.find("havlok_hardcurrencypack" + std::to_string(n + 1));
        if (it == productDatabase.end()) continue;
        // The present quantity is the fallback, so a key missing from an update keeps the last
        // size, not the table's. With n = 0 the product is "havlok_hardcurrencypack1".
        it->second.quantity = RemoteSettingsHandler::GetInt(kCashPackKeys[n], it->second.quantity);
    }
}

int IAPManager::GetProductQuantity(const std::string& productId) {
    auto it = productDatabase.find(productId);
    return it == productDatabase.end() ? 0 : it->second.quantity;
}

int IAPManager::GetProductAdCost(const std::string& productId) {
    auto it = productDatabase.find(productId);
    return it == productDatabase.end() ? 0 : it->second.adCost;
}

}  // namespace game
