/*
 * Ends a forced prompt by restoring normal time and clearing the shared active flag.
 */
#include "screens/UI_ForceSelect.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"

namespace game {

HAVLOK_COMPONENT(UI_ForceSelect)

void UI_ForceSelect::Disable() {
    engine::Time::timeScale = 1;
    IsActive = false;
}

}  // namespace game
