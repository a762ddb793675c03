/*
 * Checks OrvUtils against fixed tables and seeded draws: shortened numbers, exact date text,
 * trimming to a step, shuffling, weighted picks and permutations. The random generator's state is
 * shared by helper and test, so InitState makes results repeatable and lets the shuffle test
 * replay the helper's own draws. In the cases here, bad or empty input gives a fallback, a zero,
 * an empty list or -1, not an exception.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Random.h"
#include "foundation/IProbabilityItem.h"
#include "foundation/OrvUtils.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::OrvUtils;

namespace {

TEST(OrvUtilsTest, AbbreviateTable) {
    struct Case {
        double value;
        const char* text;
    };
    // Halves go to the even neighbour: 999.5 to 1000, 998.5 to 998. Below ten units the value is
    // cut to two decimals, so 9999 gives 9.99K. From ten units on it is rounded after unit and
    // decimals are chosen: 99999 is 99.999 thousand and prints as 100.0K, and 999999 prints as
    // 1,000K without moving on to M. After T the suffixes run AA, AB, each a thousand times the
    // one before.
    const Case cases[] = {
        {999, "999"},          {999.5, "1000"},        {998.5, "998"},         {-5000, "-5000"},
        {-0.4, "0"},           {1000, "1.00K"},        {1050, "1.05K"},        {2200, "2.20K"},
        {9999, "9.99K"},       {12345, "12.3K"},       {99999, "100.0K"},      {123456, "123K"},
        {999999, "1,000K"},    {1e6, "1.00M"},         {2.5e9, "2.50B"},       {1e12, "1.00T"},
        {1e15, "1.00AA"},      {1e18, "1.00AB"},       {12.5e15, "12.5AA"},
        // Below a thousand every value prints whole, however far below.
        {-123456789012.0, "-123456789012"}, {-2.5e15, "-2500000000000000"}, {-1e20, "-100000000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrvUtils::Abbreviate(c.value), c.text) << c.value;
        // Written over a longer and a shorter text, as a label's is.
        for (const char* before : {"-888888888888888888888888888", ""}) {
            // This overload must replace the old text entirely; digits of a longer one would
            // otherwise remain at the end.
            std::string into = before;
            OrvUtils::Abbreviate(c.value, into);
            EXPECT_EQ(into, c.text) << c.value << " over '" << before << "'";
        }
    }
    // The float overload cuts in single precision and can land a hundredth lower.
    EXPECT_EQ(OrvUtils::Abbreviate(1050.0f), "1.04K");
    EXPECT_EQ(OrvUtils::Abbreviate(999.5f), "1000");
    EXPECT_EQ(OrvUtils::Abbreviate(2500000.0f), "2.50M");
}

TEST(OrvUtilsTest, ExactDateTextRoundTripsAndAnythingElseGivesTheFallback) {
    // 7 March: the month comes first in the text, each field is padded with zeros and the clock
    // has 24 hours.
    DateTime d(2024, 3, 7, 14, 5, 9);
    EXPECT_EQ(OrvUtils::ToExactString(d), "03/07/2024 14:05:09");
    EXPECT_EQ(OrvUtils::ToExactDateTime("03/07/2024 14:05:09", DateTime::MinValue), d);
    DateTime late(9999, 12, 31, 23, 59, 59);
    EXPECT_EQ(OrvUtils::ToExactDateTime(OrvUtils::ToExactString(late), DateTime::MinValue), late);

    DateTime fallback(2000, 1, 1);
    // The match is exact and repairs nothing: missing zeros, empty text, outer blanks, month 13,
    // 30 February, hour 24, dashes and a stray letter each give the fallback.
    for (const char* bad : {"3/7/2024 14:05:09", "", " 03/07/2024 14:05:09", "03/07/2024 14:05:09 ",
                            "13/07/2024 14:05:09", "02/30/2024 10:00:00", "03/07/2024 24:00:00", "03-07-2024 14:05:09",
                            "03/07/2024 2:05:09", "0x/07/2024 14:05:09"})
        EXPECT_EQ(OrvUtils::ToExactDateTime(bad, fallback), fallback) << bad;
    EXPECT_EQ(OrvUtils::ToExactDateTime("garbage", DateTime()), DateTime::MinValue);

    // An empty text gives the fallback, which may itself be empty. A valid text never needs it, as
    // the last of these calls shows.
    EXPECT_EQ(OrvUtils::ToExactDateTime(std::optional<std::string>{}, std::optional<DateTime>{}), std::nullopt);
    EXPECT_EQ(OrvUtils::ToExactDateTime(std::optional<std::string>{"bad"}, std::optional<DateTime>{fallback}), fallback);
    EXPECT_EQ(OrvUtils::ToExactDateTime(std::optional<std::string>{"03/07/2024 14:05:09"}, std::nullopt), d);
}

TEST(OrvUtilsTest, TrimCutsDownKeepingTheKindAndZeroTicksGiveTheZeroDate) {
    DateTime d(2024, 3, 7, 10, 37, 45, DateTimeKind::Utc);
    // Ticks are cut to a multiple of the step: 10:37:45 with a step of 15 minutes becomes
    // 10:30:00.
    DateTime t = OrvUtils::Trim(d, TimeSpan::TicksPerMinute * 15);
    EXPECT_EQ(t, DateTime(2024, 3, 7, 10, 30, 0));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // There is no multiple of 0 to cut down to, and dividing by it is not possible, so the result
    // is zero ticks.
    EXPECT_EQ(OrvUtils::Trim(d, 0).Ticks(), 0);
    EXPECT_EQ(OrvUtils::Trim(TimeSpan(-95), 10), TimeSpan(-90));   // towards zero
    EXPECT_EQ(OrvUtils::Trim(TimeSpan(95), 0), TimeSpan::Zero);
}

TEST(OrvUtilsTest, ShuffledSwapsEachIndexWithOneDrawnOverTheWholeCopy) {
    const std::vector<int> input{0, 1, 2, 3, 4, 5, 6, 7};
    engine::Random::InitState(42);
    std::vector<int> shuffled = OrvUtils::Shuffled(input);
    // The same seed again, so the loop below draws what Shuffled drew. The match needs exactly one
    // Range(0, 8) call per index in ascending order; one draw more or fewer would shift all that
    // follow.
    engine::Random::InitState(42);
    std::vector<int> expected = input;
    for (size_t i = 0; i < expected.size(); ++i) std::swap(expected[i], expected[engine::Random::Range(0, 8)]);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(input, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Minimal item that carries its weight, for the overloads that read Probability() instead of plain
// floats.
struct Weighted : game::IProbabilityItem {
    float p;
    explicit Weighted(float p) : p(p) {}
    float Probability() const override { return p; }
};

TEST(OrvUtilsTest, WeightedIndexSkipsZeroWeightsAndFallsToTheLast) {
    engine::Random::InitState(7);
    // With a total of 0 no weight can win, so the last index is returned. An empty list has no
    // last index and gives -1.
    EXPECT_EQ(OrvUtils::GetWeightedRandomIndex(std::vector<float>{0, 0, 0}), 2);
    EXPECT_EQ(OrvUtils::GetWeightedRandomIndex(std::vector<float>{}), -1);
    const std::vector<Weighted> items{Weighted(1), Weighted(0), Weighted(1)};
    std::set<int> seen;
    // Items 0 and 2 share the whole weight, so 500 draws reach both, while item 1 with weight 0
    // must not appear.
    for (int i = 0; i < 500; ++i) seen.insert(OrvUtils::GetWeightedRandomIndex(items));
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    EXPECT_FLOAT_EQ(OrvUtils::GetWeightedRandomItem(std::vector<Weighted>{Weighted(0), Weighted(3)}).p, 3);
}

TEST(OrvUtilsTest, PermutationsListEveryOrderingOneExchangeApart) {
    std::vector<char> list{'a', 'b', 'c'};
    auto all = OrvUtils::Permutations(list);
    // 3! = 6. The set further down drops duplicates, so 6 there as well means that no ordering is
    // repeated.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all.front(), (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_EQ(std::set<std::vector<char>>(all.begin(), all.end()).size(), 6u);
    // Two permutations of the same letters that differ in exactly two places are one swap apart.
    for (size_t i = 1; i < all.size(); ++i) {
        int differ = 0;
        for (size_t k = 0; k < 3; ++k) differ += all[i][k] != all[i - 1][k];
        EXPECT_EQ(differ, 2) << i;
    }
    // The caller's list is permuted in place and ends up as the last ordering, so whoever needs
    // the original order has to copy it first.
    EXPECT_EQ(list, all.back());
    std::vector<char> none;
    // An empty list has no orderings at all, not a single empty one.
    EXPECT_TRUE(OrvUtils::Permutations(none).empty());
}

}  // namespace
