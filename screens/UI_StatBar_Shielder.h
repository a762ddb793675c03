#pragma once
#include <string>

#include "engine/Fields.h"
#include "engine/Object.h"
#include "screens/UI_StatBar.h"

namespace game {

// A shielder's health bar, with the shield's own bar inside it.
class UI_StatBar_Shielder final : public UI_StatBar {
public:
    engine::Ref<UI_StatBar> shieldStatBar;

    std::string TypeName() const override { return "UI_StatBar_Shielder"; }
    static void Describe(engine::Fields<UI_StatBar_Shielder>& f);
};

}  // namespace game
