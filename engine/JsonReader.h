#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The one way outside text becomes JSON: every error the library can raise (syntax, a number too large for a
// double such as 1e400, bad UTF-8) ends as a message, never as an exception that escapes a loader.
class JsonReader {
public:
    // nullopt with the reason in error.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
    // A JSON number as a float; nullopt when it is not a number or lies outside the float range.
    static std::optional<float> Float(const nlohmann::json& v);
};

}  // namespace engine
