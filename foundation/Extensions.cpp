/*
 * Converts between text and numbers independently of the locale, formats times and offers small
 * helpers for angles, object lists and transform trees. The TryParse functions return nothing for
 * bad input; the Parse functions call them and turn that into a DataError through Fail. Real
 * numbers pass through ParseReal, which checks the text and rewrites it for from_chars, while
 * whole numbers are read digit by digit. The functions keep no state between calls.
 */
#include "foundation/Extensions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace game {
namespace {

// The runtime's white space for number texts: tab to carriage return, and space.
bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Fail(std::string_view value, const char* kind) {
    throw DataError("Could not parse '" + std::string(value) + "' into " + kind + ".");
}

// Sign, digits (commas allowed between them), an optional fraction and an optional exponent, or the words
// NaN and Infinity. Only characters are looked at, never the locale; the digits go to from_chars.
template <class F>
std::optional<F> ParseReal(std::string_view text) {
    std::string_view s = TrimWhite(text);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    // The sign is already taken off, so the words below work with either sign; for NaN it has no
    // effect.
    std::string_view word = s.substr(i);
    if (detail::EqualsIgnoreCase(word, "Infinity") || word == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    if (detail::EqualsIgnoreCase(word, "NaN")) return std::numeric_limits<F>::quiet_NaN();

    // from_chars accepts neither a leading '+' nor commas, so a cleaned copy is built: "+1,234.5"
    // becomes "1234.5".
    std::string buf;  // short cells stay in the string's own storage
    auto put = [&buf](char c) { buf.push_back(c); };
    if (negative) put('-');

    // Decimal order of magnitude of the first significant digit, to tell overflow from underflow.
    long long firstSignificant = std::numeric_limits<long long>::min();
    long long intDigits = 0, fracDigits = 0;
    while (i < s.size()) {
        char c = s[i];
        if (IsDigit(c)) {
            // Records how many integer digits precede the first one that is not zero: for "00120"
            // this is 2.
            if (c != '0' && firstSignificant == std::numeric_limits<long long>::min()) firstSignificant = intDigits;
            put(c);
            ++intDigits;
        } else if (c != ',' || intDigits == 0) {
            // Stops at the first character that is neither a digit nor a comma after a digit.
            // Group sizes are not checked, so "1,2,34" reads as 1234.
            break;
        }
        ++i;
    }
    long long firstFrac = -1;
    if (i < s.size() && s[i] == '.') {
        put('.');
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            if (s[i] != '0' && firstFrac < 0 && firstSignificant == std::numeric_limits<long long>::min())
                firstFrac = fracDigits;
            put(s[i]);
            ++fracDigits;
            ++i;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    if (intDigits + fracDigits == 0) return std::nullopt;
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        size_t expStart = j;
        while (j < s.size() && IsDigit(s[j])) {
            // Further digits are still consumed but no longer added, so the exponent stays below
            // 1,000,000,000 and cannot overflow.
            if (exponent < 100'000'000) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (j == expStart) return std::nullopt;
        if (expNegative) exponent = -exponent;
        put('e');
        std::string e = std::to_string(exponent);
        for (char c : e) put(c);
        i = j;
    }
    // Anything left over, such as the unit in "12px", makes the whole text invalid.
    if (i != s.size()) return std::nullopt;

    const char* first = buf.data();
    const char* last = first + buf.size();
    F value{};
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports the same error for too large and too small, so the decimal order
        // decides. "1e999" has order 0, and 0 + 999 is not negative, which gives infinity;
        // "0.001e-400" has order -3, and -3 - 400 is negative, which gives 0.
        long long order = firstSignificant != std::numeric_limits<long long>::min() ? intDigits - firstSignificant - 1
                                                                                      : -(firstFrac + 1);
        if (order + exponent >= 0)
            value = std::numeric_limits<F>::infinity();
        else
            value = 0;
        return negative ? -value : value;
    }
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

// Saturating, as the runtime's newer conversions: NaN gives 0.
int TruncToInt(double v) {
    if (std::isnan(v)) return 0;
    // The limits are tested before the cast, because casting a double outside the range of int is
    // undefined behaviour.
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::string TwoDigits(int v) {
    // Widened before negation, since the smallest int has no positive counterpart. The sign goes
    // in after the padding, so -5 gives "-05".
    std::string digits = std::to_string(v < 0 ? -static_cast<long long>(v) : static_cast<long long>(v));
    if (digits.size() < 2) digits.insert(digits.begin(), '0');
    if (v < 0) digits.insert(digits.begin(), '-');
    return digits;
}

}  // namespace

namespace {
template <class T>
std::string ShortestText(T value) {
    // Spelled out because to_chars writes other words for these values; ParseReal reads these
    // forms back.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];   // the longest shortest form of a double is 24 characters
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}
}  // namespace

std::string Extensions::InvariantText(double value) { return ShortestText(value); }
// Kept apart from the double overload because the shortest text depends on the type: 0.1f gives
// "0.1", but widened to double it would give "0.10000000149011612".
std::string Extensions::InvariantText(float value) { return ShortestText(value); }

std::optional<int> Extensions::TryParseInt(std::string_view value) {
    std::string_view s = TrimWhite(value);
    size_t i = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return std::nullopt;
    long long magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return std::nullopt;
        magnitude = magnitude * 10 + (s[i] - '0');
        // Allows one more than the largest int, so that "-2147483648" gets through; the test after
        // the loop refuses the same magnitude without a minus. Checking at each digit also keeps
        // the product from overflowing.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    long long v = negative ? -magnitude : magnitude;
    if (v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<float> Extensions::TryParseFloat(std::string_view value) { return ParseReal<float>(value); }
std::optional<double> Extensions::TryParseDouble(std::string_view value) { return ParseReal<double>(value); }

std::optional<bool> Extensions::TryParseBool(std::string_view value) {
    std::string_view s = TrimWhite(value);
    while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
    if (detail::EqualsIgnoreCase(s, "true")) return true;
    if (detail::EqualsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

int Extensions::ParseInt(std::string_view value) {
    if (auto v = TryParseInt(value)) return *v;
    Fail(value, "int");
}

float Extensions::ParseFloat(std::string_view value) {
    if (auto v = TryParseFloat(value)) return *v;
    Fail(value, "float");
}

double Extensions::ParseDouble(std::string_view value) {
    if (auto v = TryParseDouble(value)) return *v;
    Fail(value, "double");
}

bool Extensions::ParseBool(std::string_view value) {
    if (auto v = TryParseBool(value)) return *v;
    Fail(value, "bool");
}

// The second parameter is ignored. 3725 seconds give 1 hour and a rest of 125, so 2 minutes and 5
// seconds: "01 : 02 : 05", or "01:02:05" with _noSpaces. Hours are not wrapped at 24.
std::string Extensions::FormatSecondToTimer(float _seconds, std::string_view, bool _noSpaces) {
    int hours = TruncToInt(_seconds / 3600.0f);
    int rest = TruncToInt(std::fmod(_seconds, 3600.0f));
    int minutes = rest / 60;
    int secs = rest % 60;
    auto part = [](int v) {
        std::string t = std::to_string(v);
        if (t.size() == 1) t.insert(t.begin(), '0');
        return t;
    };
    const char* sep = _noSpaces ? ":" : " : ";
    return part(hours) + sep + part(minutes) + sep + part(secs);
}

std::string Extensions::Format24hrTimeToDigital(std::string_view _time) {
    // The time is read as one number, hours times 100 plus minutes; text that is not a whole
    // number raises DataError.
    int a = ParseInt(_time);
    // Noon stays 12, because only values above 1299 lose 12 hours: "1430" gives "02:30pm" and
    // "1215" gives "12:15pm".
    int hour = a > 1299 ? a / 100 - 12 : a / 100;
    return TwoDigits(hour) + ":" + TwoDigits(a % 100) + (a > 1199 ? "pm" : "am");
}

engine::DateTime Extensions::ConvertFromUnixTimestamp(double timestamp) {
    return engine::DateTime::UnixEpoch.AddSeconds(timestamp);
}

double Extensions::ConvertToUnixTimestamp(engine::DateTime date) {
    // Converted to universal time first, since the epoch it is compared with is in universal time.
    engine::TimeSpan diff = date.ToUniversalTime() - engine::DateTime::UnixEpoch;
    // Rounds down and not towards zero, so half a second before the epoch gives -1.
    return std::floor(diff.TotalSeconds());
}

bool Extensions::IsPointerOverUI() { return engine::Input::IsPointerOverUI(); }

const std::string& Extensions::CellAt(const std::vector<std::string>& data, long long index) {
    // The index is signed, so a negative one is caught here and does not turn into a huge size_t.
    // The returned reference is valid only while data is unchanged.
    if (index < 0 || index >= static_cast<long long>(data.size()))
        throw DataError("Index " + std::to_string(index) + " is outside the " + std::to_string(data.size()) +
                        " cells given.");
    return data[static_cast<size_t>(index)];
}

// Expects _from as a negative angle and _to as a positive one, with _angle within one turn of
// zero. Angles above 180 count as the negative side: -50 with limits -30 and 60 becomes 310, then
// max(310, 330) gives 330, which is -30 again.
float Extensions::ClampAngle(float _angle, float _from, float _to) {
    if (_angle < 0) _angle = 360 + _angle;
    if (_angle > 180) return std::max(_angle, 360 + _from);
    return std::min(_angle, _to);
}

void Extensions::ClearActiveUIItems(std::vector<engine::Ref<engine::GameObject>>& _toRemove) {
    // Runs from the last item to the first; testing before the decrement keeps the unsigned index
    // from wrapping, and an empty list skips the loop.
    for (size_t i = _toRemove.size(); i-- > 0;) engine::Destroy(_toRemove[i]);
    _toRemove.clear();
}

// Visits target first and then each subtree in child order. childCount is asked again at each
// step, so a function that adds or removes children changes what is visited.
void Extensions::RecursiveOnChildren(engine::Transform* target, const RecursiveFuntion& function) {
    if (!target) return;
    function(target);
    for (int i = 0; i < target->childCount(); ++i) RecursiveOnChildren(target->GetChild(i), function);
}

// Covers direct children only; unlike RecursiveOnChildren it does not pass target itself to the
// function.
void Extensions::CallOnChildren(engine::Transform* target, const RecursiveFuntion& function) {
    if (!target) return;
    for (int i = 0; i < target->childCount(); ++i) function(target->GetChild(i));
}

}  // namespace game
