/*
 * Counts enabled back buttons in one static number and turns an Escape press into a click on the
 * button found in Start.
 */
#include "ui/AndroidBack.h"

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"

namespace game {

HAVLOK_COMPONENT(game::AndroidBack)

AndroidBack::~AndroidBack() {
    if (counted) --ActiveBackButtons;
}

void AndroidBack::OnEnable() {
    // The flag makes repeated calls harmless: each object adds one at most and gives back only
    // what it added.
    if (counted) return;
    counted = true;
    ++ActiveBackButtons;
}

void AndroidBack::OnDisable() {
    if (!counted) return;
    counted = false;
    --ActiveBackButtons;
}

void AndroidBack::Start() { myButton = GetComponent<engine::Button>(); }

void AndroidBack::Update() {
    // The click event itself, whether or not the button is interactable.
    if (myButton && engine::Input::GetKeyDown(engine::KeyCode::Escape)) myButton->onClick.Invoke();
}

}  // namespace game
