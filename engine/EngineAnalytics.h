#pragma once
#include <memory>
#include <string>

#include "engine/AnalyticsValue.h"

namespace engine {

// The engine's own analytics service: custom events by name, with or without named values.
class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;

    static EngineAnalytics& Service();
    static void Use(std::shared_ptr<EngineAnalytics> service);
};

}  // namespace engine
