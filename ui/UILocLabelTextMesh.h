#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "ui/UILocLabelBase.h"

namespace engine {
class TextMesh;
}

namespace game {

// A localised label on a text of the text-rendering toolkit.
class UILocLabelTextMesh : public UILocLabelBase {
public:
    bool forceUpperCase = false;
    std::string originalFont;   // toolkit font asset as authored, restored for languages without an override
    float originalTextSize = 0;

    engine::TextMesh* textMesh() const { return mesh.get(); }

    void Init() override { CheckGetComponent(); }
    void SetTextContent(const std::string& text) override;
    void CheckGetComponent() override;
    bool IsTextInitialised() const override { return static_cast<bool>(mesh); }
    void OverrideFont(const FontOverrideScriptable* fontOverride) override;

    static void Describe(engine::Fields<UILocLabelTextMesh>& f);
    std::string TypeName() const override { return "UILocLabelTextMesh"; }

private:
    engine::Ref<engine::TextMesh> mesh;
};

}  // namespace game
