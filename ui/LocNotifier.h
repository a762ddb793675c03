#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "ui/LocLanguages.h"

namespace game {

// Behind the language buttons: steps or sets the language, refreshes the labels and saves the choice.
class LocNotifier final : public engine::Component {
public:
    // After the last language comes the first, and before the first the last.
    void ChangeToNextLanguage();
    void ChangeToPreviousLanguage();
    void ChangeLanguage(LocLanguages language);
    // The buttons pass the language as its number.
    void ChangeLanguage(int language);

    static void Describe(engine::Fields<LocNotifier>& f);
    std::string TypeName() const override { return "LocNotifier"; }

private:
    void StepLanguage(int step);
};

}  // namespace game
