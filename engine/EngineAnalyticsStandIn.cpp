/*
 * Records each event twice, in the in-memory ring and in the log file. Install shares ownership
 * with the service slot, so the caller can inspect events afterwards.
 */
#include "engine/EngineAnalyticsStandIn.h"

#include "engine/AnalyticsLogFile.h"

namespace engine {

std::shared_ptr<EngineAnalyticsStandIn> EngineAnalyticsStandIn::Install() {
    auto s = std::make_shared<EngineAnalyticsStandIn>();
    EngineAnalytics::Use(s);
    return s;
}

void EngineAnalyticsStandIn::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    events.Push(Sent{name, parameters});
    AnalyticsLogFile::Append("engine", name, parameters);
}

}  // namespace engine
