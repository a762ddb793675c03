#pragma once
#include <string>

#include "engine/Fields.h"
#include "ui/UILocLabelBase.h"

namespace game {

// A button that opens the web address of the current language (the row's cell), else its fallback.
class LocalisedURLOpener : public UILocLabelBase {
public:
    std::string fallbackUrlToOpen;
    std::string urlToOpen;

    void Init() override {}
    void SetTextContent(const std::string& text) override { urlToOpen = text; }
    void CheckGetComponent() override {}
    std::string DefaultText() const override { return fallbackUrlToOpen; }
    bool IsTextInitialised() const override { return true; }

    // Button.
    void OpenURL();

    static void Describe(engine::Fields<LocalisedURLOpener>& f);
    std::string TypeName() const override { return "LocalisedURLOpener"; }
};

}  // namespace game
