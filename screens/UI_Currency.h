#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

// The currency bar. For now its cash text.
class UI_Currency final : public engine::Component {
public:
    static inline engine::Ref<UI_Currency> instance;

    engine::Ref<engine::Text> standardCurrencyText;
    engine::Ref<engine::Animator> standardCurrencyAnim;

    void Init();
    // With isAdding the bar plays its "Add" animation.
    void SetStandardCurrencyText(const std::string& text, bool isAdding);

    std::string TypeName() const override { return "UI_Currency"; }
    static void Describe(engine::Fields<UI_Currency>& f);
};

}  // namespace game
