/*
 * Turns a string table row, or a text set by code, into what a label shows. The setters store the
 * row, raw text or substitutes and then usually call Refresh, which picks the source, finds the
 * element, applies the font, fills the placeholders and hands the result to the subclass. The
 * subclass may pass it through UpperCase, which works on UTF-8 by code point. Stored text keeps
 * its placeholders, so new substitutes can be applied at any time.
 */
#include "ui/UILocLabelBase.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/LocManager.h"

namespace game {
namespace {

bool InRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }
bool IsOdd(char32_t c) { return (c & 1u) != 0; }

// Maps one code point to one code point, so a letter whose capital form takes two, such as the
// German sharp s, stays as it is.
char32_t UpperOf(char32_t c) {
    if (InRange(c, U'a', U'z')) return c - 0x20;
    if (c < 0x80) return c;
    // Latin-1 and Latin Extended-A.
    if (InRange(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;
    // The usual step of 0x20 would land on 0xDF, the sharp s, so this capital is given directly.
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';
    if (c == 0x17F) return U'S';
    // Here capitals are even and small letters odd: 0x101 becomes 0x100. The next line handles the
    // stretches where it is the other way round: 0x13A becomes 0x139.
    if ((InRange(c, 0x100, 0x137) || InRange(c, 0x14A, 0x177)) && IsOdd(c) && c != 0x131) return c - 1;
    if ((InRange(c, 0x139, 0x148) || InRange(c, 0x179, 0x17E)) && !IsOdd(c)) return c - 1;
    // Greek.
    if (c == 0x3C2) return 0x3A3;
    // Final sigma has to be handled before this range, as subtracting 0x20 from 0x3C2 would give
    // 0x3A2, which is no letter.
    if (InRange(c, 0x3B1, 0x3CB)) return c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (InRange(c, 0x3AD, 0x3AF)) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (InRange(c, 0x3CD, 0x3CE)) return c - 0x3F;
    // Cyrillic.
    if (InRange(c, 0x430, 0x44F)) return c - 0x20;
    // These letters sit 0x50 above their capitals: 0x451 becomes 0x401.
    if (InRange(c, 0x450, 0x45F)) return c - 0x50;
    if ((InRange(c, 0x460, 0x481) || InRange(c, 0x48A, 0x4BF) || InRange(c, 0x4D0, 0x52F)) && IsOdd(c)) return c - 1;
    if (InRange(c, 0x4C1, 0x4CE) && !IsOdd(c)) return c - 1;
    if (c == 0x4CF) return 0x4C0;
    // Latin Extended Additional (Vietnamese and the like).
    if ((InRange(c, 0x1E00, 0x1E95) || InRange(c, 0x1EA0, 0x1EFF)) && IsOdd(c)) return c - 1;
    return c;
}

// The lead byte carries the length and top bits, and each following byte six more: 0x3A3 is
// written as 0xCE 0xA3.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Replaces left to right; the inserted text is not searched again by this call.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Continuing after the inserted text keeps the loop finite even when that text contains the
    // placeholder. The searched string must not be empty.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

std::string UILocLabelBase::UpperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        bool valid = len != 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            out += text[i++];   // not UTF-8: passed through untouched
            continue;
        }
        // The shift strips the length bits from the lead byte: for two bytes the mask is 0x1F, for
        // three 0x0F, for four 0x07.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        char32_t up = UpperOf(c);
        if (up == c)
            out.append(text.substr(i, len));
        else
            AppendUtf8(out, up);
        i += len;
    }
    return out;
}

void UILocLabelBase::Awake() {
    if (!IsTextInitialised()) Init();
}

void UILocLabelBase::Start() {
    if (!isTranslated) return;   // keeps the text authored in the scene
    // The row is stored in rawText, so later plain refreshes reuse it; reading the table again
    // takes a full refresh or a new row.
    if (ReadRow(rawText)) Refresh(false);
}

bool UILocLabelBase::ReadRow(std::string& text) const {
    LocManager* manager = LocManager::instance.get();
    if (!manager) {
        text.clear();
        engine::Debug::LogError("[" + TypeName() + "] No LocManager to read row " + std::to_string(csvLineNo) +
                                " for '" + name() + "'");
        return false;
    }
    if (manager->Get(csvLineNo, text)) return true;
    engine::Debug::LogError("Invalid loc text on '" + name() + " CSV Line No '" + std::to_string(csvLineNo) + "')");
    return false;
}

// Raw text wins over the row, and DefaultText is used only for an untranslated label with a
// negative row.
void UILocLabelBase::Refresh(bool fullRefresh) {
    if (fullRefresh) rawText.clear();
    std::string text;
    if (!rawText.empty())
        text = rawText;
    else if (!isTranslated && csvLineNo < 0)
        text = DefaultText();
    else
        ReadRow(text);
    // A setter may run before Awake has found the element, so it is looked up here too.
    if (!IsTextInitialised()) Init();
    OverrideFont(LocManager::GetOverrideFont());
    // With substitutes "3" and "10", "[0] of [1]" becomes "3 of 10". Passes run in index order, so
    // a "[1]" inside the first substitute is filled by the second pass.
    for (size_t i = 0; i < substituteStrings.size(); ++i)
        ReplaceAll(text, "[" + std::to_string(i) + "]", substituteStrings[i]);
    SetTextContent(text);
}

void UILocLabelBase::SetNewLocID(LocIDs id, const Substitutes& substitutes) {
    SetNewLocID(static_cast<int>(id), substitutes, true);
}

void UILocLabelBase::SetNewLocID(int row, const Substitutes& substitutes, bool refresh) {
    rawText.clear();
    csvLineNo = row;
    // An empty list, unlike no list, clears the current substitutes.
    if (substitutes) substituteStrings = *substitutes;
    if (refresh) Refresh(false);
}

void UILocLabelBase::SetTextDirectly(const std::string& text) {
    CheckGetComponent();
    // Empty text does not blank the label: Refresh then falls back to the row or DefaultText.
    rawText = text;
    Refresh(false);
}

void UILocLabelBase::SetSubstituteStrings(const Substitutes& substitutes, bool refreshText) {
    substituteStrings = substitutes ? *substitutes : std::vector<std::string>{};
    if (refreshText) Refresh(false);
}

void UILocLabelBase::Describe(engine::Fields<UILocLabelBase>& f) {
    f.Field("isTranslated", &UILocLabelBase::isTranslated);
    f.Field("csvLineNo", &UILocLabelBase::csvLineNo);
    f.Field("substituteStrings", &UILocLabelBase::substituteStrings);
    f.Field("rawText", &UILocLabelBase::rawText);
}

}  // namespace game
