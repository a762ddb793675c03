#include "engine/AdMediationSdk.h"

#include "engine/AdMediationSdkStandIn.h"

namespace engine {
namespace {
std::shared_ptr<AdMediationSdk>& Installed() {
    static std::shared_ptr<AdMediationSdk> sdk;
    return sdk;
}
}  // namespace

std::shared_ptr<AdMediationSdk> AdMediationSdk::Shared() {
    if (!Installed()) Installed() = std::make_shared<AdMediationSdkStandIn>();
    return Installed();
}

AdMediationSdk& AdMediationSdk::Service() { return *Shared(); }

void AdMediationSdk::Use(std::shared_ptr<AdMediationSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace engine
