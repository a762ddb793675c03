/*
 * Switches the cursor off again on every update, so code that shows it is overridden.
 */
#include "run/MouseLock.h"

#include "engine/ComponentRegistry.h"
#include "engine/Cursor.h"

namespace game {

HAVLOK_COMPONENT(MouseLock)

void MouseLock::Describe(engine::Fields<MouseLock>&) {}

void MouseLock::Update() { engine::Cursor::visible = false; }

}  // namespace game
