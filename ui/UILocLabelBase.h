#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "ui/LocIDs.h"

namespace game {

class FontOverrideScriptable;

// A scene element whose content comes from a row of the string table: it fills in the "[0]", "[1]", ...
// placeholders, takes the language's font and refreshes when the language changes.
class UILocLabelBase : public engine::Component {
public:
    using Substitutes = std::optional<std::vector<std::string>>;

    bool isTranslated = false;   // takes its row's text on its first frame
    int csvLineNo = 1;           // a negative row stands for no row
    std::vector<std::string> substituteStrings;
    std::string rawText;         // shown instead of the row when not empty

    // Finds the element this label drives.
    virtual void Init() = 0;
    virtual void SetTextContent(const std::string& text) = 0;
    // Makes sure the element is known; an error when it is missing.
    virtual void CheckGetComponent() = 0;
    // The text of an untranslated label without a row.
    virtual std::string DefaultText() const { return "[MISSING!]"; }
    virtual bool IsTextInitialised() const = 0;
    // A full refresh drops the raw text set by code and goes back to the row.
    virtual void Refresh(bool fullRefresh);
    // Applies a language's fonts; null means the language has none.
    virtual void OverrideFont(const FontOverrideScriptable* fontOverride) {}

    // Clears the raw text; no substitutes keeps the current ones.
    void SetNewLocID(LocIDs id, const Substitutes& substitutes = std::nullopt);
    void SetNewLocID(int row, const Substitutes& substitutes, bool refresh);
    void SetTextDirectly(const std::string& text);
    // No substitutes clears them.
    void SetSubstituteStrings(const Substitutes& substitutes, bool refreshText);

    static void Describe(engine::Fields<UILocLabelBase>& f);

protected:
    void Awake() override;
    void Start() override;

    // Upper case as the player reads it: Latin, Greek and Cyrillic letters; anything else as it is.
    static std::string UpperCase(std::string_view text);

private:
    // The row's cell in the current language; false (logged) for a row outside the table.
    bool ReadRow(std::string& text) const;
};

}  // namespace game
