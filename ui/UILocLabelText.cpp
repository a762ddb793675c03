/*
 * Drives a Text component for the localised label base. The first successful lookup records the
 * authored font and size, and each later font change starts from those values, so switching
 * languages back and forth restores the original look.
 */
#include "ui/UILocLabelText.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "foundation/TRUtils.h"
#include "ui/FontOverrideScriptable.h"

namespace game {

void UILocLabelText::CheckGetComponent() {
    // Must return early once the label is known: a second pass could record an override font as
    // the original.
    if (label) return;
    label = GetComponent<engine::Text>();
    if (!label) {
        engine::Debug::LogError("Could not find Text component attached to '" + TRUtils::Transforms::GetFullName(this) +
                                "'");
        return;
    }
    originalFont = label->font;
    originalTextSize = label->fontSize;
}

void UILocLabelText::SetTextContent(const std::string& text) {
    if (!label) return;   // already reported by CheckGetComponent
    label->text = forceUpperCase ? UpperCase(text) : text;
}

void UILocLabelText::OverrideFont(const FontOverrideScriptable* fontOverride) {
    if (!label) return;
    if (fontOverride && !fontOverride->font.empty()) {
        label->font = fontOverride->font;
        // Scaling the authored size keeps repeated refreshes from compounding. The cast drops the
        // fraction: 30 at a factor of 0.75 gives 22.
        label->fontSize = static_cast<int>(static_cast<float>(originalTextSize) * fontOverride->fontSizePercentage);
    } else {
        label->font = originalFont;
        label->fontSize = originalTextSize;
    }
}

void UILocLabelText::Describe(engine::Fields<UILocLabelText>& f) {
    f.Base<UILocLabelBase>();
    f.Field("forceUpperCase", &UILocLabelText::forceUpperCase);
}

HAVLOK_COMPONENT(UILocLabelText)

}  // namespace game
