#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A signed interval in 100 ns ticks. The From* factories round to whole
// milliseconds, as the engine's runtime did, so saved values match.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    static const TimeSpan Zero;
    static const TimeSpan MinValue;
    static const TimeSpan MaxValue;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks(ticks) {}
    // Throw std::out_of_range when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Throw std::invalid_argument for NaN and std::overflow_error when out of range.
    static TimeSpan FromDays(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);
    static constexpr TimeSpan FromTicks(int64_t value) { return TimeSpan(value); }

    constexpr int64_t Ticks() const { return ticks; }
    constexpr int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const;

    // Arithmetic throws std::overflow_error instead of wrapping.
    TimeSpan Duration() const;
    TimeSpan Negate() const;
    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr bool operator==(const TimeSpan&) const = default;
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;

private:
    int64_t ticks = 0;
};

inline constexpr TimeSpan TimeSpan::Zero{0};
inline constexpr TimeSpan TimeSpan::MinValue{INT64_MIN};
inline constexpr TimeSpan TimeSpan::MaxValue{INT64_MAX};

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar instant: ticks of 100 ns since 0001-01-01 00:00:00 (proleptic
// Gregorian) plus a kind. Comparisons look at ticks only, never the kind.
// Anything that would leave 0001..9999 throws std::out_of_range.
class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind);

    static std::optional<DateTime> TryCreate(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);          // throws std::out_of_range outside 1..9999
    static int DaysInMonth(int year, int month);  // throws std::out_of_range for a bad year or month

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks / TimeSpan::TicksPerMillisecond) % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::TicksPerDay); }

    DateTime AddTicks(int64_t value) const;
    // Fractional arguments are rounded to the nearest millisecond (half away from zero).
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the target month (Jan 31 + 1 month = end of February).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
    DateTime Subtract(TimeSpan value) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks - other.ticks); }

    DateTime operator+(TimeSpan value) const { return Add(value); }
    DateTime operator-(TimeSpan value) const { return Subtract(value); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
    DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }

    bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

    // The machine's time zone. Unspecified counts as local for ToUniversalTime and
    // as UTC for ToLocalTime; results are clamped to MinValue/MaxValue.
    // Ambiguous or skipped local times use the standard (non-daylight) offset.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    static DateTime FromUnixSeconds(int64_t seconds);  // kind Utc
    int64_t ToUnixSeconds() const;                     // whole seconds, rounded down

    // "yyyy-MM-dd HH:mm:ss", for logs.
    std::string ToString() const;

private:
    struct ExactTicks {};
    constexpr DateTime(ExactTicks, int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {}

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{DateTime::ExactTicks{}, DateTime::MinTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::MaxValue{DateTime::ExactTicks{}, DateTime::MaxTicks, DateTimeKind::Unspecified};
inline constexpr DateTime DateTime::UnixEpoch{DateTime::ExactTicks{}, DateTime::UnixEpochTicks, DateTimeKind::Utc};

}  // namespace engine
