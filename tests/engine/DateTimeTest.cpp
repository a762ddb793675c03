/*
 * Checks DateTime's calendar, tick arithmetic, Unix time, text form and zone conversions, together
 * with TimeSpan and DeviceClock. Times are counted in ticks from 1 January of year 1, 10,000 to
 * the millisecond. The constructor from date parts is checked against a separately counted
 * calendar, and other tests lean on it to spell their expected values. The time zone and the
 * device clock belong to the whole process, so the tests that change them use a fixture that puts
 * them back. Equality ignores the kind, which is why kinds get checks of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/DateTime.h"
#include "engine/DeviceClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::DeviceClock;
using engine::TimeSpan;

namespace {

constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t TicksPerMs = TimeSpan::TicksPerMillisecond;

// Spelled out here rather than taken from DateTime::IsLeapYear, so the calendar walk does not
// check the engine against itself.
bool NaiveLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Switches the process time zone for one test and puts the old one back.
class DateTimeZoneTest : public ::testing::Test {
protected:
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned. An empty optional records that TZ was not set at all, which is not the same as set
    // to an empty string.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        if (tz) saved = tz;
    }
    // Runs after a failed test too. tzset has to follow the change of TZ so the C library takes up
    // the old zone, and the clock reset keeps a frozen time or a test's provider from leaking into
    // the next test.
    void TearDown() override {
        if (saved) setenv("TZ", saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        DeviceClock::Reset();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::optional<std::string> saved;
};

// POSIX rule strings need no zone files on the machine. Their sign is reversed: CET-1 means one
// hour ahead of UTC. M3.5.0 is the last Sunday of March, and a change happens at 02:00 local time
// unless a suffix such as /3 says otherwise.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";
// Summer time here runs from October to April, over the turn of the year, so code that expects its
// start to come before its end within one year fails on this zone.
constexpr const char* Sydney = "AEST-10AEDT,M10.1.0,M4.1.0/3";

}  // namespace

// Steps through all 3,652,059 days of years 1 to 9999 with a plain counter and checks both
// directions, parts to ticks and ticks to parts. ASSERT stops at the first mismatch; EXPECT would
// go on to report millions of them.
TEST(DateTimeCalendar, EveryDayMatchesACountedCalendar) {
    int64_t day = 0;
    for (int y = 1; y <= 9999; ++y) {
        int dayOfYear = 0;
        for (int m = 1; m <= 12; ++m) {
            static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            // The bool adds 0 or 1, so February of a leap year gets 28 + 1 = 29.
            int dim = lengths[m - 1] + (m == 2 && NaiveLeap(y));
            ASSERT_EQ(DateTime::DaysInMonth(y, m), dim) << y << "-" << m;
            for (int d = 1; d <= dim; ++d, ++day) {
                ++dayOfYear;
                DateTime fromParts(y, m, d);
                ASSERT_EQ(fromParts.Ticks(), day * TicksPerDay) << y << "-" << m << "-" << d;
                // The last tick of the day is used because it is the hardest one: any rounding up
                // in the split would already show the next date.
                DateTime fromTicks(day * TicksPerDay + TicksPerDay - 1);
                ASSERT_EQ(fromTicks.Year(), y);
                ASSERT_EQ(fromTicks.Month(), m);
                ASSERT_EQ(fromTicks.Day(), d);
                ASSERT_EQ(fromTicks.DayOfYear(), dayOfYear);
            }
        }
    }
    // The counter now holds the number of days in the calendar, so the product is the first tick
    // after it and MaxTicks lies one below.
    EXPECT_EQ(day * TicksPerDay - 1, DateTime::MaxTicks);
}

// Pins absolute tick values, which the counted walk cannot do for times within a day. The rows for
// 1600 and 1900 both give day 60, once as 29 February and once as 1 March, since 1900 has no leap
// day.
TEST(DateTimeCalendar, KnownInstants) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
        DayOfWeek dow;
        int dayOfYear;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1600, 2, 29, 0, 0, 0, 0, 504645984000000000, DayOfWeek::Tuesday, 60},
        {1900, 3, 1, 0, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday, 60},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
        {2000, 1, 1, 0, 0, 0, 0, 630822816000000000, DayOfWeek::Saturday, 1},
        {2024, 2, 29, 13, 45, 30, 250, 638448111302500000, DayOfWeek::Thursday, 60},
        {9999, 12, 31, 23, 59, 59, 999, 3155378975999990000, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, DateTimeKind::Utc);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
        // Built from the bare tick count, so the parts read below cannot be left over from the
        // constructor that took them.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
        EXPECT_EQ(back.DayOfWeek(), c.dow);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
        // The remainder is the time of day. For 2024-02-29 13:45:30.250 it is 49,530.25 seconds,
        // or 495,302,500,000 ticks, and taking it off leaves midnight.
        EXPECT_EQ(t.Date().Ticks(), c.ticks - c.ticks % TicksPerDay);
        EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
    }
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue.Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
    EXPECT_EQ(DateTime(), DateTime::MinValue);
}

// Each row has one part out of range, just past its limit in most fields, and must be refused by
// the constructor with an exception and by TryCreate with an empty optional. Hour 24 and second 60
// are refused too: there is no end-of-day notation and no leap second.
TEST(DateTimeCalendar, InvalidPartsThrowAndTryCreateFails) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    } bad[] = {
        {0, 1, 1, 0, 0, 0, 0},      {10000, 1, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0, 0},  {2024, 1, 0, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0, 0},
        {2023, 2, 29, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, -1, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0},  {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":"
                                        << c.s << "." << c.ms);
        EXPECT_THROW(DateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), std::out_of_range);
        EXPECT_FALSE(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms).has_value());
    }
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29).has_value());
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
    EXPECT_FALSE(DateTime::TryCreate(int64_t{-1}).has_value());
    // MaxTicks itself is still valid, so the upper bound is inclusive, and the requested kind is
    // carried through.
    EXPECT_EQ(DateTime::TryCreate(DateTime::MaxTicks, DateTimeKind::Local)->Kind(), DateTimeKind::Local);
    EXPECT_THROW(DateTime::DaysInMonth(2024, 13), std::out_of_range);
    EXPECT_THROW(DateTime::IsLeapYear(0), std::out_of_range);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // 2100 divides by 100 but not by 400, so it is a common year, unlike 2000.
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
}

// The adders that take a double round to whole milliseconds, halves away from zero: 0.5 ms becomes
// 1 ms and -0.5 ms becomes -1 ms, while 0.4 ms vanishes. 1e-9 day is 0.0864 ms and so adds
// nothing. AddTicks takes an exact count and skips the rounding.
TEST(DateTimeArithmetic, FractionalAddsRoundToMilliseconds) {
    // The Local kind is there to be carried over; the additions work on ticks alone and never
    // consult a zone.
    const DateTime base(2024, 3, 10, 12, 0, 0, DateTimeKind::Local);
    struct Case {
        const char* what;
        DateTime result;
        int64_t expectedTicks;
    } cases[] = {
        {"0.4 ms", base.AddMilliseconds(0.4), 0},
        {"0.5 ms", base.AddMilliseconds(0.5), TicksPerMs},
        {"-0.5 ms", base.AddMilliseconds(-0.5), -TicksPerMs},
        {"-0.4 ms", base.AddMilliseconds(-0.4), 0},
        {"1.0004 s", base.AddSeconds(1.0004), 1000 * TicksPerMs},
        {"1.0005 s", base.AddSeconds(1.0005), 1001 * TicksPerMs},
        {"1/3 h", base.AddHours(1.0 / 3.0), 1'200'000 * TicksPerMs},
        {"1.5 min", base.AddMinutes(1.5), 90'000 * TicksPerMs},
        {"0.5 day", base.AddDays(0.5), 12 * TimeSpan::TicksPerHour},
        {"-1 day", base.AddDays(-1), -TicksPerDay},
        {"1e-9 day", base.AddDays(1e-9), 0},
        {"7 ticks", base.AddTicks(7), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.Ticks() - base.Ticks(), c.expectedTicks);
        EXPECT_EQ(c.result.Kind(), DateTimeKind::Local);
    }
    EXPECT_THROW(DateTime::MaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue.AddMilliseconds(-1), std::out_of_range);
    // Four million days is more than the whole calendar holds, though it still fits a 64-bit tick
    // count, so the range check on the result must catch it.
    EXPECT_THROW(base.AddDays(4e6), std::out_of_range);
    // Far too large for int64_t. Casting such a double is undefined behaviour in C++, so the range
    // has to be tested before the conversion.
    EXPECT_THROW(base.AddDays(1e300), std::out_of_range);
    // NaN compares false with both ends of a range, so a check that merely looks for "too small"
    // or "too large" would let it through.
    EXPECT_THROW(base.AddSeconds(NAN), std::out_of_range);
    EXPECT_NO_THROW(DateTime(9999, 12, 31).AddHours(23.9));
}

// Month steps keep the day number where the target month has it and otherwise fall back to that
// month's last day: 31 January plus one month is 29 February in 2024 and 28 February in 2023.
// Negative steps borrow from the year, so January 2024 minus 13 months is December 2022.
TEST(DateTimeArithmetic, MonthsAndYearsClampTheDay) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    } cases[] = {
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2024, 5, 31), 1, DateTime(2024, 6, 30)},
        {DateTime(2024, 11, 15), 2, DateTime(2025, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
        {DateTime(2024, 2, 29), 48, DateTime(2028, 2, 29)},
        {DateTime(1, 1, 1), 9999 * 12 - 1, DateTime(9999, 12, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " + " + std::to_string(c.months) + " months");
        EXPECT_EQ(c.from.AddMonths(c.months), c.expected);
    }
    // Only the date part may move; the time of day, the milliseconds and the kind must come
    // through unchanged.
    DateTime withTime(2024, 1, 31, 18, 30, 15, 500, DateTimeKind::Utc);
    DateTime moved = withTime.AddMonths(1);
    EXPECT_EQ(moved, DateTime(2024, 2, 29, 18, 30, 15, 500));
    EXPECT_EQ(moved.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(-4), DateTime(2020, 2, 29));
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
    // The month before year 1 does not exist, so this throws. Clamping applies to the day alone,
    // never to the year.
    EXPECT_THROW(DateTime(1, 1, 31).AddMonths(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1).AddYears(8000), std::out_of_range);
    // 120,001 months is ten thousand years and one month, longer than the calendar itself, so no
    // starting date could take it.
    EXPECT_THROW(DateTime(2024, 1, 1).AddMonths(120001), std::out_of_range);
}

TEST(DateTimeArithmetic, DifferencesSpansAndComparisons) {
    DateTime a(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    DateTime b(2024, 2, 28, 12, 0, 0, DateTimeKind::Utc);
    TimeSpan d = a - b;
    // 2024 is a leap year, so the span from noon on 28 February to midnight on 1 March covers the
    // 29th: 12 hours plus a full day.
    EXPECT_EQ(d, TimeSpan(1, 12, 0, 0));
    // A negative span is split towards zero and each part carries the sign: minus 36 hours reads
    // as -1 day and -12 hours, not as -2 days and +12 hours.
    EXPECT_EQ((b - a).Days(), -1);
    EXPECT_EQ((b - a).Hours(), -12);
    EXPECT_EQ(b + d, a);
    EXPECT_EQ(a - d, b);
    EXPECT_EQ((b + d).Kind(), DateTimeKind::Utc);
    DateTime c = b;
    c += TimeSpan::FromDays(1.5);
    EXPECT_EQ(c, a);
    EXPECT_LT(b, a);
    EXPECT_GT(a, b);
    // Kinds do not take part in comparisons.
    EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Local), a);
    EXPECT_THROW(DateTime::MaxValue + TimeSpan(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue - TimeSpan(1), std::out_of_range);
    // Adding the smallest span to tick 0 does not overflow int64_t; it gives a hugely negative
    // count, which the calendar's lower bound must refuse.
    EXPECT_THROW(DateTime::MinValue + TimeSpan::MinValue, std::out_of_range);
    EXPECT_EQ((DateTime::MaxValue - DateTime::MinValue).Ticks(), DateTime::MaxTicks);
}

// Conversion to seconds rounds down, not towards zero. Half a second before 1970 is -1, where
// plain integer division would give 0 and merge it with the first second after the epoch.
TEST(DateTimeUnix, SecondsRoundTripAndFloor) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime::FromUnixSeconds(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, 999, DateTimeKind::Utc).ToUnixSeconds(), 1);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);
    // Year 1 starts 719,162 days before 1970, and 719,162 * 86,400 gives this number. One second
    // earlier, or one past the end of 9999, must throw.
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800), DateTime::MinValue);
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300799).ToUnixSeconds(), 253402300799);
    EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), std::out_of_range);
}

// DateTime text drops the fraction without rounding, so 999 ms leaves the seconds alone. A span
// shows days and fraction only when they are not zero, and the fraction has seven digits, one per
// tick place: 5 ms is 50,000 ticks, printed as 0050000.
TEST(DateTimeFormat, ToStringForLogs) {
    EXPECT_EQ(DateTime(2024, 2, 9, 7, 5, 3, 999).ToString(), "2024-02-09 07:05:03");
    EXPECT_EQ(DateTime::MinValue.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(0, 0, 90).ToString(), "00:01:30");
    EXPECT_EQ((-TimeSpan(0, 1, 0)).ToString(), "-00:01:00");
    // The magnitude of this value does not fit int64_t, so the formatter cannot simply negate it
    // and print the positive span.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

// Local times are not unique around a clock change. A wall time that occurs twice or is skipped is
// read with the standard offset: 02:30 in Berlin on 27 October 2024 becomes 01:30 UTC, using +1
// and not +2.
TEST_F(DateTimeZoneTest, ConversionsUseTheMachineZone) {
    struct Case {
        const char* zone;
        DateTime local;
        DateTime utc;
    } toUtc[] = {
        {Berlin, DateTime(2024, 1, 15, 12, 0, 0), DateTime(2024, 1, 15, 11, 0, 0)},
        {Berlin, DateTime(2024, 7, 1, 12, 0, 0), DateTime(2024, 7, 1, 10, 0, 0)},
        {Berlin, DateTime(2024, 10, 27, 2, 30, 0), DateTime(2024, 10, 27, 1, 30, 0)},  // twice: standard wins
        {Berlin, DateTime(2024, 3, 31, 2, 30, 0), DateTime(2024, 3, 31, 1, 30, 0)},    // skipped: standard offset
        {NewYork, DateTime(2024, 7, 4, 12, 0, 0), DateTime(2024, 7, 4, 16, 0, 0)},
        {NewYork, DateTime(2024, 11, 3, 1, 30, 0), DateTime(2024, 11, 3, 6, 30, 0)},
        {NewYork, DateTime(2024, 3, 10, 2, 30, 0), DateTime(2024, 3, 10, 7, 30, 0)},
        {Sydney, DateTime(2024, 1, 10, 12, 0, 0), DateTime(2024, 1, 10, 1, 0, 0)},
        {Sydney, DateTime(2024, 4, 7, 2, 30, 0), DateTime(2024, 4, 6, 16, 30, 0)},
        {Sydney, DateTime(2024, 10, 6, 2, 30, 0), DateTime(2024, 10, 5, 16, 30, 0)},
    };
    for (const Case& c : toUtc) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.local.ToString());
        // The zone changes between rows within one process, so a conversion that held on to rules
        // from an earlier zone would fail here.
        UseZone(c.zone);
        // The table values are built without a kind, so a copy marked Local is made to test that
        // path as well.
        DateTime local(c.local.Ticks(), DateTimeKind::Local);
        DateTime utc = local.ToUniversalTime();
        EXPECT_EQ(utc, c.utc) << utc.ToString();
        EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
        // Unspecified counts as local on the way to UTC.
        EXPECT_EQ(c.local.ToUniversalTime(), c.utc);
    }

    // Stays in force for the rest of the test; the offsets expected below are all Berlin's.
    UseZone(Berlin);
    struct Back {
        DateTime utc;
        // From UTC there is no ambiguity, but two instants can share a wall time: 00:30 UTC at +2
        // and 01:30 UTC at +1 both show 02:30. Converting the first one back therefore yields
        // 01:30 UTC, an hour off.
        DateTime local;
    } toLocal[] = {
        {DateTime(2024, 10, 27, 0, 30, 0), DateTime(2024, 10, 27, 2, 30, 0)},
        {DateTime(2024, 10, 27, 1, 30, 0), DateTime(2024, 10, 27, 2, 30, 0)},
        {DateTime(2024, 3, 31, 1, 0, 0), DateTime(2024, 3, 31, 3, 0, 0)},
        {DateTime(2024, 12, 31, 23, 30, 0), DateTime(2025, 1, 1, 0, 30, 0)},
    };
    for (const Back& c : toLocal) {
        SCOPED_TRACE(c.utc.ToString());
        DateTime local = DateTime(c.utc.Ticks(), DateTimeKind::Utc).ToLocalTime();
        EXPECT_EQ(local, c.local) << local.ToString();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(c.utc.ToLocalTime(), c.local);  // Unspecified counts as UTC on the way to local
    }

    DateTime utc(2024, 5, 5, 5, 5, 5, DateTimeKind::Utc);
    // A value already of the target kind must come back with its ticks unchanged; applying the
    // offset again would shift it by two hours.
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    DateTime local(2024, 5, 5, 5, 5, 5, DateTimeKind::Local);
    EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    // The Unix count refers to UTC, so a Local value is converted first: 05:05:05 in Berlin in May
    // is 03:05:05 UTC.
    EXPECT_EQ(local.ToUnixSeconds(), DateTime(2024, 5, 5, 3, 5, 5, DateTimeKind::Utc).ToUnixSeconds());
    // Conversions clamp at the ends of the calendar instead of throwing.
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue);
    // Berlin is ahead of UTC, so the start of year 1 there would lie before tick 0 and is held at
    // MinValue.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue);
}

// The factories round as DateTime's adders do. The constructors from parts do not limit each part
// but add them up, signs included: 61 minutes carry into the hours, and -1 day with 2 hours is -24
// + 2 = -22 hours.
TEST(DateTimeSpan, FactoriesRoundToMilliseconds) {
    struct Case {
        const char* what;
        TimeSpan span;
        int64_t ticks;
    } cases[] = {
        {"1.0005 s", TimeSpan::FromSeconds(1.0005), 1001 * TicksPerMs},
        {"0.4 ms", TimeSpan::FromMilliseconds(0.4), 0},
        {"-0.5 ms", TimeSpan::FromMilliseconds(-0.5), -TicksPerMs},
        {"1.5 days", TimeSpan::FromDays(1.5), 36 * TimeSpan::TicksPerHour},
        {"-2.25 h", TimeSpan::FromHours(-2.25), -135 * TimeSpan::TicksPerMinute},
        {"0.1 min", TimeSpan::FromMinutes(0.1), 6 * TimeSpan::TicksPerSecond},
        {"h:m:s", TimeSpan(25, 61, 61), (25 * 3600 + 61 * 60 + 61) * TimeSpan::TicksPerSecond},
        {"d.h:m:s.ms", TimeSpan(-1, 2, 0, 0, 0), -22 * TimeSpan::TicksPerHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.span.Ticks(), c.ticks);
    }
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(-INFINITY), std::overflow_error);
    // NaN gets invalid_argument here, while DateTime's AddSeconds reports out_of_range for it, so
    // the two error types must not be merged.
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::invalid_argument);
    EXPECT_THROW(TimeSpan::MaxValue + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue - TimeSpan(1), std::overflow_error);
    // int64_t reaches one further below zero than above, so the smallest span has no positive
    // counterpart; Duration fails on it for the same reason.
    EXPECT_THROW(-TimeSpan::MinValue, std::overflow_error);
    EXPECT_THROW(TimeSpan::MinValue.Duration(), std::overflow_error);
    EXPECT_THROW(TimeSpan(INT32_MAX, 0, 0, 0), std::out_of_range);
}

TEST(DateTimeSpan, ComponentsAndTotals) {
    TimeSpan t(3, 4, 5, 6, 789);
    EXPECT_EQ(t.Days(), 3);
    EXPECT_EQ(t.Hours(), 4);
    EXPECT_EQ(t.Minutes(), 5);
    EXPECT_EQ(t.Seconds(), 6);
    EXPECT_EQ(t.Milliseconds(), 789);
    // Each part changes its sign, so the parts of a negative span still add up to the whole.
    TimeSpan n = -t;
    EXPECT_EQ(n.Days(), -3);
    EXPECT_EQ(n.Hours(), -4);
    EXPECT_EQ(n.Minutes(), -5);
    EXPECT_EQ(n.Seconds(), -6);
    EXPECT_EQ(n.Milliseconds(), -789);
    EXPECT_EQ(n.Duration(), t);
    TimeSpan h = TimeSpan::FromHours(36);
    EXPECT_DOUBLE_EQ(h.TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ(h.TotalHours(), 36);
    EXPECT_DOUBLE_EQ(h.TotalMinutes(), 36 * 60);
    EXPECT_DOUBLE_EQ(h.TotalSeconds(), 36 * 3600);
    EXPECT_DOUBLE_EQ(h.TotalMilliseconds(), 36 * 3600 * 1000.0);
    // 15,000 ticks are one and a half milliseconds: the totals keep the fraction that
    // Milliseconds() would cut off.
    EXPECT_DOUBLE_EQ(TimeSpan(15'000).TotalMilliseconds(), 1.5);
    EXPECT_LT(TimeSpan::Zero, TimeSpan(1));
    EXPECT_GT(TimeSpan::Zero, -TimeSpan(1));
    EXPECT_EQ(TimeSpan::FromSeconds(90) - TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(30));
}

TEST_F(DateTimeZoneTest, DeviceClockCanBeFrozenAdvancedAndReplaced) {
    UseZone(Berlin);
    DeviceClock::SetUtcNow(DateTime(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 7, 1, 10, 0, 0));
    EXPECT_EQ(DeviceClock::UtcNow().Kind(), DateTimeKind::Utc);
    // Now is the same frozen instant seen through the machine zone, two hours ahead in a Berlin
    // summer.
    EXPECT_EQ(DeviceClock::Now(), DateTime(2024, 7, 1, 12, 0, 0));
    EXPECT_EQ(DeviceClock::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DeviceClock::UtcNow(), DeviceClock::UtcNow()) << "a frozen clock does not move";

    DeviceClock::Advance(TimeSpan::FromHours(1.5));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2024, 7, 1, 11, 30, 0));
    EXPECT_EQ(DeviceClock::Now(), DateTime(2024, 7, 1, 13, 30, 0));

    // A local instant is taken for the same moment, not the same wall time.
    DeviceClock::SetUtcNow(DateTime(2024, 1, 1, 0, 30, 0, DateTimeKind::Local));
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2023, 12, 31, 23, 30, 0));

    int calls = 0;
    // The provider returns a value without a kind, and the clock marks it as UTC. It counts its
    // calls, so the seconds in the results show how often it was asked. It refers to a local
    // variable, so the reset below has to drop it before the test body ends.
    DeviceClock::SetProvider([&] { return DateTime(2030, 1, 1).AddSeconds(++calls); });
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2030, 1, 1, 0, 0, 1));
    EXPECT_EQ(DeviceClock::UtcNow().Kind(), DateTimeKind::Utc);
    DeviceClock::Advance(TimeSpan::FromDays(1));
    // Two reads came before, so this third call gives second 3. That shows Advance does not call
    // the provider itself; it leaves an offset of one day that is added to whatever the provider
    // returns.
    EXPECT_EQ(DeviceClock::UtcNow(), DateTime(2030, 1, 2, 0, 0, 3));

    DeviceClock::Reset();
    int64_t system = static_cast<int64_t>(std::time(nullptr));
    // The two clocks are read one after the other, so a few seconds of slack are allowed. The day
    // added above would break this if Reset kept it.
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcNow().ToUnixSeconds()), static_cast<double>(system), 5.0);
    EXPECT_EQ(DeviceClock::Now().Kind(), DateTimeKind::Local);
}
