#include "engine/AnalyticsConfiguration.h"

#include <charconv>

#include "engine/XmlElement.h"

namespace engine {
namespace {

std::string_view Trimmed(std::string_view t) {
    const char* ws = " \t\r\n";
    size_t b = t.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return t.substr(b, t.find_last_not_of(ws) - b + 1);
}

}  // namespace

std::optional<AnalyticsConfiguration> AnalyticsConfiguration::FromXml(std::string_view xml, std::string& error) {
    auto root = XmlElement::Parse(xml, error);
    if (!root) return std::nullopt;
    if (root->name != "configuration") {
        error = "the root element is '" + root->name + "', not 'configuration'";
        return std::nullopt;
    }
    AnalyticsConfiguration c;
    if (auto* e = root->Child("devKey")) c.devKey = std::string(Trimmed(e->text));
    if (auto* e = root->Child("liveKey")) c.liveKey = std::string(Trimmed(e->text));
    if (auto* e = root->Child("environment")) {
        std::string_view t = Trimmed(e->text);
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
            error = "environment '" + std::string(t) + "' is not a whole number";
            return std::nullopt;
        }
        c.environment = v;
    }
    return c;
}

}  // namespace engine
