/*
 * Does the calendar, interval and time zone arithmetic on 64-bit counts of 100 ns ticks.
 * DateToTicks turns a date into a day number and SplitDate turns it back; the calendar
 * constructors go through TryCreate. Computed results use the ExactTicks constructor, which checks
 * nothing, so the range must be checked or clamped before it is called. Local offsets come from
 * the C library, one instant at a time.
 */
#include "engine/DateTime.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

constexpr int64_t DaysPerYear = 365;
// The cycle lengths are 1461, 36524 and 146097 days: a leap day every 4 years, dropped every 100
// and restored every 400.
constexpr int64_t DaysPer4Years = DaysPerYear * 4 + 1;
constexpr int64_t DaysPer100Years = DaysPer4Years * 25 - 1;
constexpr int64_t DaysPer400Years = DaysPer100Years * 4 + 1;
// 25 cycles cover years 1 to 10000; taking off leap year 10000 leaves 3652059 days.
constexpr int64_t DaysTo10000 = DaysPer400Years * 25 - 366;
constexpr int64_t MillisPerDay = 86'400'000;
constexpr int64_t MaxMillis = DaysTo10000 * MillisPerDay;

// Entry m counts the days before month m + 1, so days[month] - days[month - 1] is a month's
// length: 59 - 31 = 28 for February. The 13th entry is the year's length and stops the month
// search in SplitDate.
constexpr std::array<int, 13> DaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> DaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

bool Leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::optional<int64_t> DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    const auto& days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) return std::nullopt;
    int64_t y = year - 1;
    // Whole years before this one, their leap days, then the days within the year. For 1970-01-01,
    // y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which times TicksPerDay is UnixEpochTicks.
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

std::optional<int64_t> TimeToTicks(int hour, int minute, int second) {
    // 24:00:00 and a leap second's 60 are refused.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    return (int64_t{hour} * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

struct Ymd {
    int year, month, day, dayOfYear;
};

// Walks the 400/100/4/1-year cycles of the Gregorian calendar.
Ymd SplitDate(int64_t ticks) {
    // n is the day number from 0, and each step leaves the remainder within a shorter cycle. Day
    // 146096 shows both caps: y100 comes out as 4 and is cut to 3, leaving 36524; y4 is 24,
    // leaving 1460; y1 is 4, cut to 3, leaving 365. That is day 366 of year 400, December 31.
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int64_t y100 = n / DaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * DaysPer100Years;
    int64_t y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int64_t y1 = n / DaysPerYear;
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * DaysPerYear;
    Ymd r{};
    r.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    r.dayOfYear = static_cast<int>(n) + 1;
    // The fourth year of a group is leap, except in the last group of a century, unless that
    // century closes the 400-year cycle.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& days = leap ? DaysToMonth366 : DaysToMonth365;
    // With n = 59 in a common year, the search passes 31 and 59 and stops at month 3, so the day
    // is 59 - 59 + 1 = March 1.
    int m = 1;
    while (n >= days[m]) ++m;
    r.month = m;
    r.day = static_cast<int>(n) - days[m - 1] + 1;
    return r;
}

[[noreturn]] void ThrowRange(const char* what) { throw std::out_of_range(std::string("DateTime: ") + what); }

// Rounds down where plain division rounds toward zero: -1 / 12 gives -1, not 0. Times before 1970
// and negative month counts need this.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct ZoneOffset {
    int64_t seconds;
    bool dst;
};

// Seconds to add to UTC to get local time at that instant, daylight time included. If the C
// library can't convert the time, it counts as UTC.
ZoneOffset LocalOffsetAt(int64_t utcSeconds) {
    time_t t = static_cast<time_t>(utcSeconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return {0, false};
    return {static_cast<int64_t>(tm.tm_gmtoff), tm.tm_isdst > 0};
}

int64_t ClampTicks(int64_t ticks) {
    return ticks < DateTime::MinTicks ? DateTime::MinTicks : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

TimeSpan Interval(double value, int scale) {
    // NaN would pass the limit test below, as its comparisons are false, and then reach the
    // integer cast.
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan: value is NaN");
    // Adding half a millisecond away from zero before the truncating cast rounds halves outward:
    // 2.5 ms becomes 3 and -2.5 becomes -3.
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis > limit || millis < -limit) throw std::overflow_error("TimeSpan: value is too large");
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

// --- TimeSpan ---

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    // Summed in 64 bits, where no int arguments can overflow, and checked before the
    // multiplication to ticks. Parts may have mixed signs: 1 hour and -30 minutes make half an
    // hour.
    int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond)
        throw std::out_of_range("TimeSpan: too long");
    ticks = total * TicksPerSecond;
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    int64_t totalMs = (int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                      milliseconds;
    if (totalMs > INT64_MAX / TicksPerMillisecond || totalMs < INT64_MIN / TicksPerMillisecond)
        throw std::out_of_range("TimeSpan: too long");
    ticks = totalMs * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double value) { return Interval(value, 86'400'000); }
TimeSpan TimeSpan::FromHours(double value) { return Interval(value, 3'600'000); }
TimeSpan TimeSpan::FromMinutes(double value) { return Interval(value, 60'000); }
TimeSpan TimeSpan::FromSeconds(double value) { return Interval(value, 1000); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return Interval(value, 1); }

double TimeSpan::TotalMilliseconds() const {
    constexpr double maxMs = static_cast<double>(INT64_MAX / TicksPerMillisecond);
    constexpr double minMs = static_cast<double>(INT64_MIN / TicksPerMillisecond);
    // The largest interval is a fraction over the last whole millisecond that fits, so the result
    // is held to the whole-millisecond limits.
    double ms = static_cast<double>(ticks) / TicksPerMillisecond;
    return ms > maxMs ? maxMs : ms < minMs ? minMs : ms;
}

TimeSpan TimeSpan::Duration() const {
    // The lowest int64_t has no positive counterpart, so negating it would overflow.
    if (ticks == INT64_MIN) throw std::overflow_error("TimeSpan: the duration of MinValue does not fit");
    return TimeSpan(ticks < 0 ? -ticks : ticks);
}

TimeSpan TimeSpan::Negate() const {
    if (ticks == INT64_MIN) throw std::overflow_error("TimeSpan: MinValue cannot be negated");
    return TimeSpan(-ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t r;
    // The builtin detects the overflow without performing a signed one, which would be undefined.
    if (__builtin_add_overflow(ticks, other.ticks, &r)) throw std::overflow_error("TimeSpan: sum is too long");
    return TimeSpan(r);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t r;
    if (__builtin_sub_overflow(ticks, other.ticks, &r)) throw std::overflow_error("TimeSpan: difference is too long");
    return TimeSpan(r);
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude as unsigned so MinValue prints too.
    uint64_t mag = ticks < 0 ? uint64_t{0} - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    uint64_t days = mag / TicksPerDay;
    uint64_t rest = mag % TicksPerDay;
    char buf[64];
    // The sign is printed once, before everything, and days and fraction appear only when they are
    // not zero. -1.5 s gives "-00:00:01.5000000".
    int len = std::snprintf(buf, sizeof buf, "%s", ticks < 0 ? "-" : "");
    if (days) len += std::snprintf(buf + len, sizeof buf - len, "%llu.", static_cast<unsigned long long>(days));
    len += std::snprintf(buf + len, sizeof buf - len, "%02llu:%02llu:%02llu",
                         static_cast<unsigned long long>(rest / TicksPerHour),
                         static_cast<unsigned long long>(rest / TicksPerMinute % 60),
                         static_cast<unsigned long long>(rest / TicksPerSecond % 60));
    if (uint64_t frac = rest % TicksPerSecond)
        std::snprintf(buf + len, sizeof buf - len, ".%07llu", static_cast<unsigned long long>(frac));
    return buf;
}

// --- DateTime ---

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks(ticks), kind(kind) {
    if (ticks < MinTicks || ticks > MaxTicks) ThrowRange("ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!made) ThrowRange("year, month, day, hour, minute, second or millisecond out of range");
    *this = *made;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

std::optional<DateTime> DateTime::TryCreate(int64_t ticks, DateTimeKind kind) {
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return DateTime(ExactTicks{}, ticks, kind);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    auto date = DateToTicks(year, month, day);
    auto time = TimeToTicks(hour, minute, second);
    if (!date || !time || millisecond < 0 || millisecond > 999) return std::nullopt;
    // With each part in range the sum can't pass MaxTicks, so the unchecked constructor is enough.
    return DateTime(ExactTicks{}, *date + *time + int64_t{millisecond} * TimeSpan::TicksPerMillisecond, kind);
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) ThrowRange("year out of range");
    return Leap(year);
}

int DateTime::DaysInMonth(int year, int month) {
    if (year < 1 || year > 9999) ThrowRange("year out of range");
    if (month < 1 || month > 12) ThrowRange("month out of range");
    const auto& days = Leap(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

// Each of these getters splits the date anew; code that needs several parts should call SplitDate
// once, as ToString does.
int DateTime::Year() const { return SplitDate(ticks).year; }
int DateTime::Month() const { return SplitDate(ticks).month; }
int DateTime::Day() const { return SplitDate(ticks).day; }
int DateTime::DayOfYear() const { return SplitDate(ticks).dayOfYear; }

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ExactTicks{}, ticks - ticks % TimeSpan::TicksPerDay, kind); }

DateTime DateTime::AddTicks(int64_t value) const {
    // Compares with the room left on either side, because ticks + value could itself overflow.
    if (value > MaxTicks - ticks || value < MinTicks - ticks) ThrowRange("result out of range");
    return DateTime(ExactTicks{}, ticks + value, kind);
}

namespace {
// Rounds to whole milliseconds as Interval does, but digits of t below a millisecond stay.
DateTime AddScaled(const DateTime& t, double value, int64_t scale) {
    double millis = value * static_cast<double>(scale) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negated "inside" test so that NaN is refused too. The bound also keeps the cast
    // and the multiplication below within int64_t; AddTicks then checks the exact result.
    if (!(millis > -static_cast<double>(MaxMillis) && millis < static_cast<double>(MaxMillis)))
        throw std::out_of_range("DateTime: added value out of range");
    return t.AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddScaled(*this, value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddScaled(*this, value, 1000); }
DateTime DateTime::AddMinutes(double value) const { return AddScaled(*this, value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddScaled(*this, value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddScaled(*this, value, MillisPerDay); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) ThrowRange("months out of range");
    Ymd d = SplitDate(ticks);
    // Counts months from year 0. January 31, 2023 plus one month is 2023 * 12 + 0 + 1 = 24277,
    // which splits into year 2023 and month 2, and the day is cut to 28.
    int64_t index = int64_t{d.year} * 12 + (d.month - 1) + months;
    int64_t year = FloorDiv(index, 12);
    int month = static_cast<int>(index - year * 12) + 1;
    if (year < 1 || year > 9999) ThrowRange("result out of range");
    int dim = DaysInMonth(static_cast<int>(year), month);
    int day = d.day > dim ? dim : d.day;
    // The date was checked above, so DateToTicks has a value; the time of day is carried over
    // unchanged.
    return DateTime(ExactTicks{}, *DateToTicks(static_cast<int>(year), month, day) + ticks % TimeSpan::TicksPerDay,
                    kind);
}

DateTime DateTime::AddYears(int years) const {
    // Checked first so that years * 12 can't overflow and stays within AddMonths' own limit.
    // February 29 lands on February 28 in a common year.
    if (years < -10000 || years > 10000) ThrowRange("years out of range");
    return AddMonths(years * 12);
}

DateTime DateTime::Subtract(TimeSpan value) const {
    int64_t v = value.Ticks();
    // Bounds v itself rather than negating it for AddTicks, as the lowest interval can't be
    // negated.
    if (v < ticks - MaxTicks || v > ticks - MinTicks) ThrowRange("result out of range");
    return DateTime(ExactTicks{}, ticks - v, kind);
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    // Floored so that an instant with a fraction before 1970 is looked up in the second it belongs
    // to. The offset is then added to the full ticks, which keeps the fraction.
    int64_t utcSeconds = FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    int64_t offset = LocalOffsetAt(utcSeconds).seconds;
    return DateTime(ExactTicks{}, ClampTicks(ticks + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // Reading the wall clock as if it were UTC is off by at most a day, so the offsets a
    // day either side (plus the one there) include every offset this wall time can have.
    int64_t wall = FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
    // Take a zone at +1 h, or +2 h in daylight time. When clocks go back, 02:30 occurs twice and
    // both offsets are valid; standard time wins, giving 01:30 UTC. When they go forward from
    // 02:00 to 03:00, 02:30 fits neither, and the fallback also picks +1 h.
    const ZoneOffset samples[] = {LocalOffsetAt(wall - 86400), LocalOffsetAt(wall), LocalOffsetAt(wall + 86400)};
    auto better = [](const ZoneOffset& a, const ZoneOffset& b) {  // prefer standard time, then the smaller offset
        if (a.dst != b.dst) return !a.dst;
        return a.seconds < b.seconds;
    };
    const ZoneOffset* valid = nullptr;
    const ZoneOffset* fallback = nullptr;
    for (const ZoneOffset& o : samples) {
        if (!fallback || better(o, *fallback)) fallback = &o;
        // An offset counts only if the UTC instant it leads to really has that offset.
        if (LocalOffsetAt(wall - o.seconds).seconds != o.seconds) continue;  // this wall time never had offset o
        if (!valid || better(o, *valid)) valid = &o;
    }
    // The first sample always sets fallback, so this is never null.
    int64_t offset = (valid ? valid : fallback)->seconds;
    return DateTime(ExactTicks{}, ClampTicks(ticks - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = (MinTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Division drops the last fraction, so the limit is the final whole second of 9999. Checking
    // seconds against it first keeps the multiplication below from overflowing.
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < minSeconds || seconds > maxSeconds) ThrowRange("unix seconds out of range");
    return DateTime(ExactTicks{}, UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    // Half a second before the epoch gives -1, not 0. A time of unspecified kind is converted as
    // local time first.
    return FloorDiv(ToUniversalTime().ticks - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::string DateTime::ToString() const {
    // Prints the time as held, without conversion; the kind and the fraction of a second don't
    // show.
    Ymd d = SplitDate(ticks);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, Hour(), Minute(),
                  Second());
    return buf;
}

}  // namespace engine
