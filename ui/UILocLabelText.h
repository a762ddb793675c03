#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/UILocLabelBase.h"

namespace engine {
class Text;
}

namespace game {

// A localised label on a plain interface text.
class UILocLabelText : public UILocLabelBase {
public:
    bool forceUpperCase = false;
    std::string originalFont;   // as authored, restored for languages without an override
    int originalTextSize = 0;

    engine::Text* textLabel() const { return label.get(); }

    void Init() override { CheckGetComponent(); }
    void SetTextContent(const std::string& text) override;
    void CheckGetComponent() override;
    bool IsTextInitialised() const override { return static_cast<bool>(label); }
    void OverrideFont(const FontOverrideScriptable* fontOverride) override;

    static void Describe(engine::Fields<UILocLabelText>& f);
    std::string TypeName() const override { return "UILocLabelText"; }

private:
    engine::Ref<engine::Text> label;
};

}  // namespace game
