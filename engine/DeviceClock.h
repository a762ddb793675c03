#pragma once
#include <functional>

#include "engine/DateTime.h"

namespace engine {

// The wall clock of the device. Tests freeze or replace it; Advance shifts
// whatever source is active.
class DeviceClock {
public:
    static DateTime Now();     // kind Local
    static DateTime UtcNow();  // kind Utc

    // Freezes the clock at this instant (a Local value is converted to UTC first).
    static void SetUtcNow(DateTime utc);
    static void Advance(TimeSpan delta);
    // The provider's result is read as UTC unless it is marked Local.
    static void SetProvider(std::function<DateTime()> utcProvider);
    static void Reset();
};

}  // namespace engine
