/*
 * Parses the analytics settings from XML, stopping at the first problem with a reason in error.
 * Fields are set on a local object, so a failure never hands back a half-filled configuration.
 */
#include "engine/AnalyticsConfiguration.h"

#include <charconv>

#include <pugixml.hpp>

namespace engine {
namespace {

std::string_view Trimmed(std::string_view t) {
    const char* ws = " \t\r\n";
    size_t b = t.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    // The +1 turns the last kept position into a length: for " ab " b is 1 and the last is 2,
    // giving 2 characters.
    return t.substr(b, t.find_last_not_of(ws) - b + 1);
}

// The element's own text: character data and CDATA, entities decoded.
std::string TextOf(const pugi::xml_node& e) {
    // Pieces split by a child element are joined, while the child's own text is left out.
    std::string text;
    for (const pugi::xml_node& n : e.children())
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) text += n.value();
    return std::string(Trimmed(text));
}

}  // namespace

std::optional<AnalyticsConfiguration> AnalyticsConfiguration::FromXml(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root;
    for (const pugi::xml_node& n : doc.children()) {
        if (n.type() != pugi::node_element) continue;
        // The pugixml parser accepts several top-level elements, so this is checked by hand.
        if (root) {
            error = "more than one root element";
            return std::nullopt;
        }
        root = n;
    }
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    if (std::string_view(root.name()) != "configuration") {
        error = "the root element is '" + std::string(root.name()) + "', not 'configuration'";
        return std::nullopt;
    }
    AnalyticsConfiguration c;
    if (pugi::xml_node e = root.child("devKey")) c.devKey = TextOf(e);
    if (pugi::xml_node e = root.child("liveKey")) c.liveKey = TextOf(e);
    if (pugi::xml_node e = root.child("environment")) {
        std::string t = TextOf(e);
        int v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        // Parsing must use up the whole text: "1x" stops at the x and is refused. Any int passes,
        // and ActiveKey treats every value but 1 as development.
        if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
            error = "environment '" + t + "' is not a whole number";
            return std::nullopt;
        }
        c.environment = v;
    }
    return c;
}

}  // namespace engine
