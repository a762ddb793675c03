#include "engine/EngineAnalytics.h"

#include "engine/EngineAnalyticsStandIn.h"

namespace engine {
namespace {
std::shared_ptr<EngineAnalytics>& Installed() {
    static std::shared_ptr<EngineAnalytics> service;
    return service;
}
}  // namespace

EngineAnalytics& EngineAnalytics::Service() {
    if (!Installed()) Installed() = std::make_shared<EngineAnalyticsStandIn>();
    return *Installed();
}

void EngineAnalytics::Use(std::shared_ptr<EngineAnalytics> service) { Installed() = std::move(service); }

}  // namespace engine
