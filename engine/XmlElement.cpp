/*
 * Turns an XML text into a tree of XmlElement values in one forward pass of recursive descent. A
 * Reader holds the text, the read position and the caller's error string, and its methods share
 * that position: each one consumes input from it and, on failure, reports false or nullopt, which
 * is passed straight up to Parse. Document deals with what surrounds the root, and Element calls
 * itself for nested elements. Child and Attribute are plain linear searches over the finished
 * tree.
 */
#include "engine/XmlElement.h"

#include <cstdint>

namespace engine {
namespace {

// Holds only a view of the text and a reference to the error string, so both must outlive it. One
// Reader serves one parse, since nothing sets pos back to the start.
class Reader {
public:
    Reader(std::string_view s, std::string& error) : s(s), error(error) {}

    std::optional<XmlElement> Document() {
        // A byte order mark is stepped over rather than cut off, so offsets in messages still
        // count from the first byte of the text.
        if (s.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
        if (!Misc(true)) return std::nullopt;
        if (!Peek('<')) return Fail("no root element");
        XmlElement root;
        if (!Element(root, 0)) return std::nullopt;
        // With prolog false a DOCTYPE is not consumed or named here; like stray text or a second
        // root, it fails the end check below.
        if (!Misc(false)) return std::nullopt;
        if (pos != s.size()) return Fail("content after the root element");
        return root;
    }

private:
    // The root has depth 0, so 65 levels are accepted. The bound keeps nested input from
    // exhausting the call stack through Element.
    static constexpr int MaxDepth = 64;

    std::nullopt_t Fail(const std::string& why) {
        // The first message wins: the innermost failure knows the cause and the offset, and
        // callers on the way up must not replace it.
        if (error.empty()) error = why + " at offset " + std::to_string(pos);
        return std::nullopt;
    }
    bool FailB(const std::string& why) {
        Fail(why);
        return false;
    }
    bool Peek(char c) const { return pos < s.size() && s[pos] == c; }
    // substr throws if pos is beyond the end, so pos must stay at or below s.size(). At the very
    // end the slice is empty and matches no mark.
    bool Starts(std::string_view t) const { return s.substr(pos, t.size()) == t; }
    void Spaces() {
        while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r' || s[pos] == '\n')) ++pos;
    }
    // Bytes from 0x80 up are accepted, so names in UTF-8 pass through undecoded. The cast matters
    // because char may be signed.
    static bool NameStart(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
               static_cast<unsigned char>(c) >= 0x80;
    }
    static bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

    bool Name(std::string& out) {
        if (pos >= s.size() || !NameStart(s[pos])) return FailB("a name was expected");
        size_t b = pos;
        while (pos < s.size() && NameChar(s[pos])) ++pos;
        out.assign(s.substr(b, pos - b));
        return true;
    }

    // On failure pos stays where the search began, so the reported offset points into the
    // unterminated part and not at the end of the text.
    bool SkipPast(std::string_view end, const char* what) {
        size_t e = s.find(end, pos);
        if (e == std::string_view::npos) return FailB(std::string("unterminated ") + what);
        pos = e + end.size();
        return true;
    }

    // Comments, processing instructions and white space outside the root.
    bool Misc(bool prolog) {
        for (;;) {
            Spaces();
            if (Starts("<!--")) {
                // The opener is passed before the search, so its own dashes cannot be taken as
                // part of the end mark.
                pos += 4;
                if (!SkipPast("-->", "comment")) return false;
            } else if (Starts("<?")) {
                pos += 2;
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (prolog && Starts("<!DOCTYPE")) {
                return FailB("document type declarations are not supported");
            } else {
                return true;
            }
        }
    }

    // Relies on Reference having refused surrogates and values above 0x10FFFF. Example: 0xE9 takes
    // the two-byte branch, 0xC0 | 3 and 0x80 | 0x29, which gives the bytes C3 A9.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // At '&': decodes one reference into out.
    bool Reference(std::string& out) {
        size_t semi = s.find(';', pos);
        // The distance includes the '&', so at most 11 characters may stand before the semicolon.
        // The limit keeps a stray '&' from pairing with a semicolon far along in the text.
        if (semi == std::string_view::npos || semi - pos > 12) return FailB("bad entity reference");
        std::string_view ref = s.substr(pos + 1, semi - pos - 1);
        if (ref == "amp") out += '&';
        else if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            // Only a lower-case x selects hexadecimal; an upper-case X is then read as a digit and
            // refused.
            bool hex = ref[1] == 'x';
            std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty()) return FailB("bad character reference");
            uint32_t cp = 0;
            for (char c : digits) {
                int d = (c >= '0' && c <= '9') ? c - '0'
                        : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
                if (d < 0) return FailB("bad character reference");
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(d);
                // Tested after each digit, so cp cannot overflow: the largest value before the
                // test is 0x10FFFF * 16 + 15, well within 32 bits.
                if (cp > 0x10FFFF) return FailB("bad character reference");
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return FailB("bad character reference");
            AppendUtf8(out, cp);
        } else {
            return FailB("unknown entity '" + std::string(ref) + "'");
        }
        // pos moves only on success, so the errors above report the offset of the '&'.
        pos = semi + 1;
        return true;
    }

    bool AttributeValue(std::string& out) {
        if (!Peek('"') && !Peek('\'')) return FailB("a quoted attribute value was expected");
        // The opening quote is remembered, so the other kind of quote can appear inside the value
        // as ordinary text.
        char q = s[pos++];
        for (;;) {
            if (pos >= s.size()) return FailB("unterminated attribute value");
            char c = s[pos];
            if (c == q) {
                ++pos;
                return true;
            }
            if (c == '<') return FailB("'<' in an attribute value");
            if (c == '&') {
                if (!Reference(out)) return false;
            } else {
                out += c;
                ++pos;
            }
        }
    }

    // Expects pos on the '<' of a start tag and leaves it just past the end of the element. After
    // a failure e may be half filled; Document then returns nothing, so that state does not reach
    // the caller.
    bool Element(XmlElement& e, int depth) {
        if (depth > MaxDepth) return FailB("elements nested too deeply");
        ++pos;   // '<'
        if (!Name(e.name)) return false;
        for (;;) {
            // Comparing positions shows whether any white space was read. It is required before
            // each attribute, while "/>" and '>' may follow directly.
            size_t before = pos;
            Spaces();
            if (Starts("/>")) {
                pos += 2;
                return true;
            }
            if (Peek('>')) {
                ++pos;
                break;
            }
            if (pos == before) return FailB("white space was expected before an attribute");
            std::string an, av;
            if (!Name(an)) return false;
            Spaces();
            if (!Peek('=')) return FailB("'=' was expected after attribute '" + an + "'");
            ++pos;
            Spaces();
            if (!AttributeValue(av)) return false;
            // The check has to come before the move below, which empties an.
            if (Attribute(e, an)) return FailB("attribute '" + an + "' given twice");
            e.attributes.emplace_back(std::move(an), std::move(av));
        }
        // Content.
        for (;;) {
            if (pos >= s.size()) return FailB("element '" + e.name + "' is not closed");
            // The longer openers are tested before the plain '<'; otherwise a closing tag or a
            // comment would be taken for a child element.
            if (Starts("</")) {
                pos += 2;
                std::string closing;
                if (!Name(closing)) return false;
                if (closing != e.name) return FailB("'" + closing + "' closes '" + e.name + "'");
                Spaces();
                if (!Peek('>')) return FailB("'>' was expected");
                ++pos;
                return true;
            }
            if (Starts("<!--")) {
                pos += 4;
                if (!SkipPast("-->", "comment")) return false;
            } else if (Starts("<![CDATA[")) {
                pos += 9;
                size_t end = s.find("]]>", pos);
                if (end == std::string_view::npos) return FailB("unterminated CDATA section");
                // CDATA is copied as it stands, so an '&' in it is not treated as a reference.
                e.text.append(s.substr(pos, end - pos));
                pos = end + 3;
            } else if (Starts("<?")) {
                pos += 2;
                if (!SkipPast("?>", "processing instruction")) return false;
            } else if (Peek('<')) {
                e.children.emplace_back();
                // The reference to the new child stays valid during the call, because the
                // recursion adds to the child's own list and not to e.children.
                if (!Element(e.children.back(), depth + 1)) return false;
            } else if (Peek('&')) {
                if (!Reference(e.text)) return false;
            } else {
                // Text on both sides of a child is joined in one string, white space included:
                // "a", a child, then "c" gives "ac".
                e.text += s[pos++];
            }
        }
    }

    static const std::string* Attribute(const XmlElement& e, const std::string& n) {
        for (const auto& a : e.attributes)
            if (a.first == n) return &a.second;
        return nullptr;
    }

    std::string_view s;
    std::string& error;
    size_t pos = 0;
};

}  // namespace

std::optional<XmlElement> XmlElement::Parse(std::string_view xml, std::string& error) {
    // Needed because Fail writes only into an empty string; an older message would otherwise hide
    // the new one.
    error.clear();
    return Reader(xml, error).Document();
}

// Looks at direct children only and returns the first match in document order. The pointer leads
// into this element and lasts only while its list of children is unchanged.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

// A null result means the attribute is absent, which is distinct from a pointer to an empty value.
const std::string* XmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& a : attributes)
        if (a.first == attributeName) return &a.second;
    return nullptr;
}

}  // namespace engine
