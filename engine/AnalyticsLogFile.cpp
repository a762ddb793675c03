#include "engine/AnalyticsLogFile.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/PersistentData.h"
#include "engine/Time.h"

namespace engine {
namespace {

nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_floating_point_v<X>) {
                if (!std::isfinite(x)) return nullptr;   // JSON has no NaN or infinity
            }
            return x;
        },
        v);
}

}  // namespace

std::string AnalyticsLogFile::Line(std::string_view service, const std::string& name, const AnalyticsParameters& params) {
    nlohmann::ordered_json line;
    line["service"] = std::string(service);
    line["frame"] = Time::frameCount;
    line["name"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) p[key] = ToJson(value);
    line["params"] = std::move(p);
    // Invalid UTF-8 in a name must not lose the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsLogFile::Append(std::string_view service, const std::string& name, const AnalyticsParameters& params) {
    auto root = PersistentData::Root();
    if (root.empty()) return false;
    auto path = root / FileName;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << Line(service, name, params) << '\n';
    out.flush();
    if (!out) {
        Debug::LogError("[Analytics] could not write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
