/*
 * Installs a provider that answers from one shared object, which records each request and checks
 * the key.
 */
#include "engine/AttributionSdkStandIn.h"

namespace engine {

std::shared_ptr<AttributionSdkStandIn> AttributionSdkStandIn::Install() {
    auto sdk = std::make_shared<AttributionSdkStandIn>();
    AttributionSdk::Use([sdk](std::string_view apiKey) -> std::shared_ptr<AttributionSdk> {
        // Counted before the checks, so refused requests show too.
        ++sdk->instanceRequests;
        sdk->lastApiKey = std::string(apiKey);
        if (!sdk->available || !IsValidKey(apiKey)) return nullptr;
        return sdk;
    });
    return sdk;
}

bool AttributionSdkStandIn::IsValidKey(std::string_view apiKey) {
    if (apiKey.size() != 32) return false;
    for (char c : apiKey)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace engine
