/*
 * Counts vibrations and records feedback kinds in static state, so a record lasts across callers
 * until Reset.
 */
#include "engine/HapticsDevice.h"

namespace engine {

void HapticsDevice::Play(HapticFeedback kind) {
    if (hapticsSupported) played.Push(kind);
}

void HapticsDevice::Vibrate() {
    if (vibrationSupported) ++vibrations;
}

void HapticsDevice::Reset() {
    hapticsSupported = true;
    vibrationSupported = true;
    played.Clear();
    vibrations = 0;
}

}  // namespace engine
