#include "engine/AnalyticsSdk.h"

#include "engine/AnalyticsSdkStandIn.h"

namespace engine {
namespace {
std::shared_ptr<AnalyticsSdk>& Installed() {
    static std::shared_ptr<AnalyticsSdk> sdk;
    return sdk;
}
}  // namespace

AnalyticsSdk& AnalyticsSdk::Service() {
    if (!Installed()) Installed() = std::make_shared<AnalyticsSdkStandIn>();
    return *Installed();
}

void AnalyticsSdk::Use(std::shared_ptr<AnalyticsSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace engine
