/*
 * Forwards named custom events to the engine's analytics service, dropping those that carry no
 * parameters.
 */
#include "services/AnalyticsManager.h"

#include "engine/EngineAnalytics.h"

namespace game {

void AnalyticsManager::PayloadCustomEvent(const std::string& name, const engine::AnalyticsParameters& payload) {
    if (payload.empty()) return;
    engine::EngineAnalytics::Service().CustomEvent(name, payload);
}

}  // namespace game
