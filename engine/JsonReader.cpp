/*
 * Turns text into a JSON tree and narrows its numbers to float, with failure shown by an empty
 * optional rather than an exception.
 */
#include "engine/JsonReader.h"

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // error is written only on failure; a successful parse leaves in it whatever the caller
        // had there.
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<float> JsonReader::Float(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    // Converting a double beyond the float range is undefined, not infinity.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace engine
