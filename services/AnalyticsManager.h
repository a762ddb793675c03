#pragma once
#include <string>

#include "engine/AnalyticsValue.h"

namespace game {

// Custom events straight to the engine's own analytics service.
class AnalyticsManager {
public:
    // An empty payload sends nothing.
    static void PayloadCustomEvent(const std::string& name, const engine::AnalyticsParameters& payload);
};

}  // namespace game
