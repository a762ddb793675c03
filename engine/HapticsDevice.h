#pragma once
#include <vector>

#include "engine/RecordRing.h"

namespace engine {

// The kinds of feedback the haptics service can play.
enum class HapticFeedback { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// Stand-in for the device's haptics service: nothing shakes, it records what it played. Tests set the
// support flags.
class HapticsDevice {
public:
    static inline bool hapticsSupported = true;     // patterned feedback (Play)
    static inline bool vibrationSupported = true;   // plain vibration (Vibrate)

    // Recorded only when supported, as an unsupported device plays nothing.
    static void Play(HapticFeedback kind);
    static void Vibrate();

    static const RecordRing<HapticFeedback, 256>& Played() { return played; }
    static int Vibrations() { return vibrations; }
    // Forgets the record and restores both flags.
    static void Reset();

private:
    static inline RecordRing<HapticFeedback, 256> played;
    static inline int vibrations = 0;
};

}  // namespace engine
