#include "engine/AttributionSdk.h"

#include "engine/AttributionSdkStandIn.h"

namespace engine {
namespace {
AttributionSdk::Provider& Installed() {
    static AttributionSdk::Provider provider;
    return provider;
}
}  // namespace

std::shared_ptr<AttributionSdk> AttributionSdk::GetInstance(std::string_view apiKey) {
    if (!Installed()) AttributionSdkStandIn::Install();
    return Installed()(apiKey);
}

void AttributionSdk::Use(Provider provider) { Installed() = std::move(provider); }

}  // namespace engine
