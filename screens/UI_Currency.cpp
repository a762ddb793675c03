/*
 * Writes the cash text it is given and, when money is being added, also starts the bar's
 * animation. The text changes either way, and an unset text or animator is skipped without
 * affecting the other.
 */
#include "screens/UI_Currency.h"

#include "engine/Animator.h"
#include "engine/ComponentRegistry.h"
#include "engine/Text.h"

namespace game {

HAVLOK_COMPONENT(UI_Currency)

void UI_Currency::Describe(engine::Fields<UI_Currency>& f) {
    f.Field("standardCurrencyText", &UI_Currency::standardCurrencyText);
    f.Field("standardCurrencyAnim", &UI_Currency::standardCurrencyAnim);
}

void UI_Currency::Init() {
    if (!instance) instance = this;
}

void UI_Currency::SetStandardCurrencyText(const std::string& text, bool isAdding) {
    if (standardCurrencyText) standardCurrencyText->text = text;
    if (isAdding && standardCurrencyAnim) standardCurrencyAnim->Play("Add", 0, 0.0f);
}

}  // namespace game
