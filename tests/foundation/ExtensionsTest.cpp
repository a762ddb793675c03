/*
 * Checks how Extensions turns text cells into numbers, bools and enums, and how it writes numbers,
 * timers, clock times and Unix times. Failing parses go through FaultOf, which turns a DataError
 * into its message so that whole strings can be compared. ExpectInvariantNumbers holds one set of
 * number checks that two tests run after switching the C locale or the global C++ locale; both are
 * process-wide, so each test puts the old one back. The remaining tests cover cells picked by
 * enum, a replaceable input hook, and child walks over a scene from EngineTest.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "foundation/Extensions.h"
#include "meta/Rarity.h"

using game::DataError;
using game::Extensions;
using game::Rarity;

namespace {

// Runs parse and returns the message of the DataError it throws. A parse that returns normally
// gives "(no fault)", so an unexpected success shows up as an ordinary string mismatch. Exceptions
// of other types pass through.
std::string FaultOf(const std::function<void()>& parse) {
    try {
        parse();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no fault)";
}

TEST(ExtensionsParse, BadCellsRaiseTheExactMessages) {
    // The calls are wrapped in lambdas so that they run inside FaultOf's try and not while the
    // table is built. 2147483648 is one past the largest 32-bit int: overflow raises the same
    // message as bad syntax.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { Extensions::ParseInt("12a"); }, "Could not parse '12a' into int."},
        {[] { Extensions::ParseInt("1.5"); }, "Could not parse '1.5' into int."},
        {[] { Extensions::ParseInt(""); }, "Could not parse '' into int."},
        {[] { Extensions::ParseInt("2147483648"); }, "Could not parse '2147483648' into int."},
        {[] { Extensions::ParseInt("1,000"); }, "Could not parse '1,000' into int."},
        {[] { Extensions::ParseFloat("abc"); }, "Could not parse 'abc' into float."},
        {[] { Extensions::ParseFloat("1.2.3"); }, "Could not parse '1.2.3' into float."},
        {[] { Extensions::ParseFloat("1e"); }, "Could not parse '1e' into float."},
        {[] { Extensions::ParseFloat(" "); }, "Could not parse ' ' into float."},
        {[] { Extensions::ParseDouble("0x10"); }, "Could not parse '0x10' into double."},
        {[] { Extensions::ParseBool("yes"); }, "Could not parse 'yes' into bool."},
        {[] { Extensions::ParseBool("1"); }, "Could not parse '1' into bool."},
    };
    for (const auto& [parse, message] : cases) EXPECT_EQ(FaultOf(parse), message);
}

TEST(ExtensionsParse, ReadsTheInvariantForms) {
    EXPECT_EQ(Extensions::ParseInt(" -42 "), -42);
    EXPECT_EQ(Extensions::ParseInt("+7"), 7);
    // The magnitude 2147483648 does not fit an int by itself, so the sign has to count before the
    // range check.
    EXPECT_EQ(Extensions::ParseInt("-2147483648"), std::numeric_limits<int>::min());

    // A bare leading or trailing point, grouping commas and signed exponents are all valid. 1e-60
    // is far below the smallest float and reads as 0 instead of failing.
    const std::vector<std::pair<const char*, float>> floats = {
        {"1.5", 1.5f}, {" 3 ", 3.f},   {"1.5e3", 1500.f}, {"-2.5E-2", -0.025f}, {".5", 0.5f},
        {"5.", 5.f},   {"1,000.5", 1000.5f}, {"+1e+2", 100.f},  {"1e-60", 0.f},
    };
    for (const auto& [text, value] : floats) EXPECT_FLOAT_EQ(Extensions::ParseFloat(text), value) << text;
    EXPECT_TRUE(std::isnan(Extensions::ParseFloat("NaN")));
    EXPECT_EQ(Extensions::ParseFloat("Infinity"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Extensions::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Extensions::ParseFloat("1e39"), std::numeric_limits<float>::infinity());   // past float, not an error
    // 1e300 would turn into infinity if it passed through a float on the way, and 0.1 would lose
    // digits.
    EXPECT_DOUBLE_EQ(Extensions::ParseDouble("1e300"), 1e300);
    EXPECT_DOUBLE_EQ(Extensions::ParseDouble("0.1"), 0.1);

    EXPECT_TRUE(Extensions::ParseBool("TRUE"));
    EXPECT_FALSE(Extensions::ParseBool(" false "));
}

// A stream locale whose decimal mark is a comma.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The characters of this string are group sizes by numeric value, so "\3" means groups of
    // three digits. A stream using this facet prints 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

// Called while a comma-decimal locale is active. "1,5" is the telling case: a reader that followed
// the locale would return 1.5, not 15. The checks are EXPECTs, so a failure still returns to the
// caller, which then restores its locale.
void ExpectInvariantNumbers() {
    EXPECT_FLOAT_EQ(Extensions::ParseFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(Extensions::ParseFloat("1,5"), 15.f);   // the comma groups digits
    EXPECT_DOUBLE_EQ(Extensions::ParseDouble("-2.25e1"), -22.5);
    EXPECT_EQ(Extensions::ParseInt("1234"), 1234);
    EXPECT_EQ(Extensions::InvariantText(1.5), "1.5");
    EXPECT_EQ(Extensions::InvariantText(-0.25f), "-0.25");
}

TEST(ExtensionsText, NumbersAreWrittenShortestAndReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {1234567.125, "1234567.125"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Extensions::InvariantText(c.value), c.text);
        auto back = Extensions::TryParseDouble(Extensions::InvariantText(c.value));
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(back);
        // NaN is unequal to itself, so a plain comparison would fail even on a correct round trip.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_EQ(*back, c.value);
    }
    // A float is written as the float it is, not as its double widening.
    EXPECT_EQ(Extensions::InvariantText(0.1f), "0.1");
}

TEST(ExtensionsParse, NumbersIgnoreACommaDecimalCLocale) {
    // A null name only queries the locale. The result is copied because later setlocale calls may
    // overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* found = nullptr;
    // Names differ between systems, so several spellings are tried. The first one accepted is
    // already active when the loop ends.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "ru_RU.UTF-8",
                             "de_DE", "fr_FR"})
        if (std::setlocale(LC_ALL, name)) {
            found = name;
            break;
        }
    // The decimal mark is read back because without a comma the checks would prove nothing.
    // GTEST_SKIP leaves the test at once, so the locale has to be restored before it.
    if (!found || std::localeconv()->decimal_point[0] != ',') {
        std::setlocale(LC_ALL, before.c_str());
        GTEST_SKIP() << "no comma-decimal locale installed on this machine";
    }
    ExpectInvariantNumbers();
    std::setlocale(LC_ALL, before.c_str());
}

TEST(ExtensionsParse, NumbersIgnoreACommaDecimalStreamLocale) {
    // The new std::locale takes over the facet by reference count, so the bare new needs no
    // delete. global() returns the locale it replaces, which is kept for the restore.
    std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectInvariantNumbers();
    std::locale::global(before);
}

TEST(ExtensionsParse, EnumsIgnoreCaseAndNameTheTypeWhenBad) {
    EXPECT_EQ(Extensions::ParseEnum<Rarity>("legendary"), Rarity::Legendary);
    EXPECT_EQ(Extensions::ParseEnum<Rarity>("EPIC"), Rarity::Epic);
    EXPECT_EQ(FaultOf([] { Extensions::ParseEnum<Rarity>("Shiny"); }), "Could not parse 'Shiny into Rarity");
}

TEST(ExtensionsText, TimerAndClockTexts) {
    // 3725.5 is 3600 + 120 + 5.5, so 1 hour, 2 minutes and 5 seconds with the fraction dropped.
    // Hours do not roll over into days: 90000 / 3600 prints as 25.
    const std::vector<std::tuple<float, bool, const char*>> timers = {
        {3725.5f, false, "01 : 02 : 05"}, {3725.5f, true, "01:02:05"}, {0.f, false, "00 : 00 : 00"},
        {-5.f, false, "00 : 00 : -5"},    {90000.f, true, "25:00:00"},
    };
    for (const auto& [seconds, noSpaces, text] : timers)
        EXPECT_EQ(Extensions::FormatSecondToTimer(seconds, "", noSpaces), text) << seconds;

    // The four digits are hours, then minutes. 13 becomes 01, while 12 and 00 keep their digits.
    EXPECT_EQ(Extensions::Format24hrTimeToDigital("1330"), "01:30pm");
    EXPECT_EQ(Extensions::Format24hrTimeToDigital("1230"), "12:30pm");
    EXPECT_EQ(Extensions::Format24hrTimeToDigital("0005"), "00:05am");
    EXPECT_THROW(Extensions::Format24hrTimeToDigital("noon"), DataError);
}

TEST(ExtensionsText, UnixTime) {
    // 86400 seconds are exactly one day, hence 2 January 1970, and 0.25 adds 250 milliseconds.
    // Both parts are exact in binary, so no tolerance is needed.
    engine::DateTime t = Extensions::ConvertFromUnixTimestamp(86400.25);
    EXPECT_EQ(t.Kind(), engine::DateTimeKind::Utc);
    EXPECT_EQ(t, engine::DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc).AddMilliseconds(250));
    EXPECT_EQ(Extensions::ConvertToUnixTimestamp(t), 86400.0);   // whole seconds, rounded down
}

TEST(ExtensionsCells, StringFromEnumPicksByPosition) {
    // The enumerator's numeric value is the column: B is 1 and picks "b". C is 2, equal to the
    // row's size, so the smallest possible overrun must already throw.
    enum class Col { A, B, C };
    const std::vector<std::string> row = {"a", "b"};
    EXPECT_EQ(Extensions::StringFromEnum(row, Col::B), "b");
    EXPECT_THROW(Extensions::StringFromEnum(row, Col::C), DataError);
}

TEST(ExtensionsInput, PointerOverUIAsksTheInterface) {
    // The hook is shared state, so the installed one is kept and put back at the end. The test's
    // lambda refers to the local variable over: changing that variable changes the answer, and the
    // hook must not outlive it.
    auto installed = engine::Input::pointerOverUI;
    bool over = true;
    engine::Input::pointerOverUI = [&over] { return over; };
    EXPECT_TRUE(Extensions::IsPointerOverUI());
    over = false;
    EXPECT_FALSE(Extensions::IsPointerOverUI());
    engine::Input::pointerOverUI = nullptr;
    EXPECT_FALSE(Extensions::IsPointerOverUI());
    engine::Input::pointerOverUI = installed;
}

class ExtensionsScene : public EngineTest {};

TEST_F(ExtensionsScene, ChildWalksVisitInOrder) {
    auto* root = scene().CreateGameObject("root");
    auto* a = scene().CreateGameObject("a", root->transform());
    scene().CreateGameObject("a1", a->transform());
    scene().CreateGameObject("b", root->transform());
    std::string seen;
    // Appends each name with a space, so the text records the order of the visits as well as who
    // was visited.
    auto note = [&seen](engine::Transform* t) { seen += t->gameObject()->name + " "; };
    // Depth first with the parent before its children, beginning at the root itself: a1 comes
    // before b, the sibling of its parent.
    Extensions::RecursiveOnChildren(root->transform(), note);
    EXPECT_EQ(seen, "root a a1 b ");
    seen.clear();
    // Direct children only: neither the root nor the grandchild a1 is visited.
    Extensions::CallOnChildren(root->transform(), note);
    EXPECT_EQ(seen, "a b ");
}

}  // namespace
