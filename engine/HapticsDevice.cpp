#include "engine/HapticsDevice.h"

namespace engine {

void HapticsDevice::Play(HapticFeedback kind) {
    if (hapticsSupported) played.push_back(kind);
}

void HapticsDevice::Vibrate() {
    if (vibrationSupported) ++vibrations;
}

void HapticsDevice::Reset() {
    hapticsSupported = true;
    vibrationSupported = true;
    played.clear();
    vibrations = 0;
}

}  // namespace engine
