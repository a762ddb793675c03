/*
 * Looks up the Text beside it once, in Awake; until then, or without one, textLabel() returns
 * null.
 */
#include "ui/UILabelBase.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace game {

void UILabelBase::Awake() {
    label = GetComponent<engine::Text>();
    if (!label) engine::Debug::LogError("Could not find Text component attached to '" + name() + "'");
}

HAVLOK_COMPONENT(UILabelBase)

}  // namespace game
