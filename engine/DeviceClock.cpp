/*
 * Keeps one process-wide clock state behind a mutex and computes the time from it: a base instant
 * plus an offset. The base is the frozen instant if there is one, else the provider's result, else
 * the system clock. Setting a source clears the other one and zeroes the offset, so an earlier
 * Advance does not leak into it.
 */
#include "engine/DeviceClock.h"

#include <chrono>
#include <mutex>
#include <optional>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<DateTime> frozen;
    std::function<DateTime()> provider;
    TimeSpan offset;
};

ClockState& State() {
    static ClockState state;
    return state;
}

// Local values are converted; the rest keep their ticks and are only relabelled as UTC.
DateTime AsUtc(DateTime t) {
    if (t.Kind() == DateTimeKind::Local) return t.ToUniversalTime();
    return DateTime(t.Ticks(), DateTimeKind::Utc);
}

DateTime SystemUtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns, so one second since the epoch gives 10,000,000 ticks.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

}  // namespace

DateTime DeviceClock::UtcNow() {
    std::optional<DateTime> frozen;
    std::function<DateTime()> provider;
    TimeSpan offset;
    {
        ClockState& s = State();
        std::lock_guard lock(s.mutex);
        frozen = s.frozen;
        provider = s.provider;
        offset = s.offset;
    }
    // The provider runs unlocked so it may read the clock itself.
    DateTime base = frozen ? *frozen : provider ? AsUtc(provider()) : SystemUtcNow();
    return base + offset;
}

DateTime DeviceClock::Now() { return UtcNow().ToLocalTime(); }

void DeviceClock::SetUtcNow(DateTime utc) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen = AsUtc(utc);
    s.provider = nullptr;
    s.offset = TimeSpan::Zero;
}

void DeviceClock::Advance(TimeSpan delta) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.offset += delta;
}

// An empty function brings the system clock back, since UtcNow tests the provider before calling
// it.
void DeviceClock::SetProvider(std::function<DateTime()> utcProvider) {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen.reset();
    s.provider = std::move(utcProvider);
    s.offset = TimeSpan::Zero;
}

void DeviceClock::Reset() {
    ClockState& s = State();
    std::lock_guard lock(s.mutex);
    s.frozen.reset();
    s.provider = nullptr;
    s.offset = TimeSpan::Zero;
}

}  // namespace engine
