#include "meta/SideQuests.h"

#include "engine/ComponentRegistry.h"

namespace game {

HAVLOK_COMPONENT(SideQuests)

void SideQuests::Awake() { Inst = this; }

// No quest slots yet, so there is no per-run progress to reset.
void SideQuests::RoundStarted() {}

// No quest slots yet, so no quest counts the action.
void SideQuests::ActionPerformed(SideQuest::ActionType) {}

}  // namespace game
