#pragma once
#include <string>
#include <string_view>

#include "engine/AnalyticsValue.h"

namespace engine {

// The record of sent analytics events in the save folder: one JSON object a line,
// {"service": ..., "frame": ..., "name": ..., "params": {...}} with the parameters in their order.
// Nothing is written while no save folder is set.
class AnalyticsLogFile {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    static bool Append(std::string_view service, const std::string& name, const AnalyticsParameters& params);
    // The JSON line of one event, without its newline.
    static std::string Line(std::string_view service, const std::string& name, const AnalyticsParameters& params);
};

}  // namespace engine
