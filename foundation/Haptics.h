#pragma once

namespace game {

// The kinds of haptic feedback.
enum class HapticTypes { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

// Haptic feedback, played only on devices that pass a one-time check (Android API level 25 or later).
class Haptics {
public:
    static inline bool initialized = false;
    static inline bool deviceHapticValid = true;   // until the check runs

    // Nothing plays when the device failed the check or the player switched haptics off.
    static void Play(HapticTypes type);
    // Runs the device check.
    static void Init();
    static bool IsDeviceValid();
    static void Vibrate();
    static void ReleaseHaptics() {}
};

}  // namespace game
