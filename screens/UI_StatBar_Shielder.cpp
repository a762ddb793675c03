/*
 * Binds the shield bar's field after the fields inherited from the stat bar, which Base adds.
 */
#include "screens/UI_StatBar_Shielder.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(UI_StatBar_Shielder)

void UI_StatBar_Shielder::Describe(engine::Fields<UI_StatBar_Shielder>& f) {
    f.Base<UI_StatBar>();
    f.Field("shieldStatBar", &UI_StatBar_Shielder::shieldStatBar);
}

}  // namespace game
