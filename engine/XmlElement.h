#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A small XML reader for configuration files: elements, attributes, text, comments, CDATA, the XML
// declaration and the five predefined entities plus numeric character references. No DTDs, no
// namespaces beyond keeping prefixed names as they are written.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;   // the element's own character data, entities decoded

    // The document's root element, or nullopt when the text is not well-formed (error says where and why).
    static std::optional<XmlElement> Parse(std::string_view xml, std::string& error);

    const XmlElement* Child(std::string_view childName) const;
    const std::string* Attribute(std::string_view attributeName) const;
};

}  // namespace engine
