#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One parameter value of an analytics event, as the analytics services accept them.
using AnalyticsValue = std::variant<int, float, double, std::string>;
// Named parameters in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace engine
