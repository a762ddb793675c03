/*
 * Does for a TextMesh what UILocLabelText does for a Text, reading the toolkit font and its own
 * size factor from the override. The authored font and size are recorded at the first successful
 * lookup and serve as the base for each change.
 */
#include "ui/UILocLabelTextMesh.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/TextMesh.h"
#include "foundation/TRUtils.h"
#include "ui/FontOverrideScriptable.h"

namespace game {

void UILocLabelTextMesh::CheckGetComponent() {
    // Keeps the recorded originals from being overwritten after an override has been applied.
    if (mesh) return;
    mesh = GetComponent<engine::TextMesh>();
    if (!mesh) {
        engine::Debug::LogError("Could not find TextMesh component attached to '" +
                                TRUtils::Transforms::GetFullName(this) + "'");
        return;
    }
    originalFont = mesh->font;
    originalTextSize = mesh->fontSize;
}

void UILocLabelTextMesh::SetTextContent(const std::string& text) {
    if (!mesh) return;   // already reported by CheckGetComponent
    mesh->SetText(forceUpperCase ? UpperCase(text) : text);
}

void UILocLabelTextMesh::OverrideFont(const FontOverrideScriptable* fontOverride) {
    if (!mesh) return;
    // Without a toolkit font the size factor is ignored as well, and both authored values return.
    if (fontOverride && !fontOverride->toolkitFont.empty()) {
        mesh->font = fontOverride->toolkitFont;
        // The size is a float but is cut to a whole number: 25 at a factor of 0.5 gives 12.
        mesh->fontSize = std::trunc(originalTextSize * fontOverride->toolkitFontSizePercentage);
    } else {
        mesh->font = originalFont;
        mesh->fontSize = originalTextSize;
    }
}

void UILocLabelTextMesh::Describe(engine::Fields<UILocLabelTextMesh>& f) {
    f.Base<UILocLabelBase>();
    f.Field("forceUpperCase", &UILocLabelTextMesh::forceUpperCase);
}

HAVLOK_COMPONENT(UILocLabelTextMesh)

}  // namespace game
