#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineAnalytics.h"
#include "engine/RecordRing.h"

namespace engine {

// Stand-in for the engine's analytics service: keeps each event and writes it to the save folder's
// analytics log.
class EngineAnalyticsStandIn final : public EngineAnalytics {
public:
    struct Sent {
        std::string name;
        AnalyticsParameters parameters;
    };

    // A fresh stand-in, installed as the service.
    static std::shared_ptr<EngineAnalyticsStandIn> Install();

    RecordRing<Sent, 1024> events;

    void CustomEvent(const std::string& name) override { CustomEvent(name, {}); }
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;
};

}  // namespace engine
