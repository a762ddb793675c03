/*
 * Turns an index sent by an animation event into a call on the matching entry of eventRelays.
 */
#include "run/AnimationEventRelay.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace game {

HAVLOK_COMPONENT(AnimationEventRelay)

void AnimationEventRelay::Describe(engine::Fields<AnimationEventRelay>& f) {
    f.Field("eventRelays", &AnimationEventRelay::eventRelays);
    f.Method("RelayEvent", &AnimationEventRelay::RelayEvent);
}

void AnimationEventRelay::RelayEvent(int index) {
    // Checked as a signed int before the cast, since -1 as size_t would be a huge index.
    if (index < 0 || index >= static_cast<int>(eventRelays.size())) {
        engine::Debug::LogWarning("Event Relay index [" + std::to_string(index) + "] out of range!");
        return;
    }
    eventRelays[static_cast<size_t>(index)].Invoke();
}

}  // namespace game
