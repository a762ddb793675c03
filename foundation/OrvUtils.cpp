/*
 * Holds shared helpers for the game: coroutine timers and waits, weighted choice, number and date
 * text, vector and screen arithmetic, scene walks, colours and curves. The timed routines mostly
 * step once per frame and call the functions handed to them, and the overloads without a finishing
 * action forward to the fuller ones. Several helpers answer a bad index or a missing object with a
 * log entry and a neutral value instead of an exception. The changing state defined here is the
 * pair of scratch vectors behind Vec2 and Vec3.
 */
#include "foundation/OrvUtils.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/DeviceInfo.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Mathf.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace game {

using engine::Debug;
using engine::Time;

// The position is the power of 1000: 0 is plain, 1 is K, 4 is T. AbbreviateText tests p < 5 before
// it reads here, so the size and that test must change together.
const std::array<std::string, 5> OrvUtils::clickerAbbreviations{"", "K", "M", "B", "T"};
const std::array<std::string, 23> OrvUtils::scientificAbbreviations{
    "", "K", "M", "B", "t", "q", "Q", "s", "S", "o", "n", "d", "U", "D", "T", "Qt", "Qd", "Sd", "St", "O", "N", "v", "c"};
// Scratch values that Vec2 and Vec3 overwrite on each call; both return by value, so a result
// already taken is not changed by the next call.
engine::Vector2 OrvUtils::tempVec2;
engine::Vector3 OrvUtils::tempVec3;

void detail::LogEmpty(const char* operation) {
    Debug::LogError(std::string("OrvUtils.") + operation + ": the collection is empty");
}

void detail::LogIndex(const char* operation, long long index, size_t count) {
    Debug::LogError(std::string("OrvUtils.") + operation + ": index " + std::to_string(index) +
                    " is outside a collection of " + std::to_string(count));
}

std::string detail::ElementText(bool v) { return v ? "True" : "False"; }
std::string detail::ElementText(const std::string& v) { return v; }
// A null pointer becomes the empty text, since building a std::string from null is undefined.
std::string detail::ElementText(const char* v) { return v ? v : ""; }

// ---- Timed routines ----

namespace {
// The overloads without a finishing action end by reporting the last progress value instead.
OrvUtils::Action FinalReport(const OrvUtils::Progress& onRepeat, bool countDown) {
    // Without a progress callback there is nothing to report, so the result is an empty Action,
    // which the loops skip.
    if (!onRepeat) return {};
    return [onRepeat, countDown] { onRepeat(countDown ? 0.f : 1.f); };
}
}  // namespace

// Adds the frame time before the first report, so that report already includes one deltaTime. With
// time 2 and elapsed 0.5, p is 0.25, or 0.75 when counting down. On the last frame only onFinish
// runs; onRepeat does not get the end value from this loop.
engine::Routine OrvUtils::TimerLoop(float time, Progress onRepeat, Action onFinish, bool countDown) {
    float elapsed = 0;
    for (;;) {
        elapsed += Time::deltaTime;
        // Tested before the division, so a time of 0 finishes at once instead of dividing by zero.
        if (elapsed >= time) {
            if (onFinish) onFinish();
            co_return;
        }
        float p = elapsed / time;
        if (onRepeat) onRepeat(countDown ? 1 - p : p);
        co_await engine::NextFrame{};
    }
}

engine::Routine OrvUtils::TimerLoop(float time, Progress onRepeat, bool countDown) {
    // onRepeat is used twice in one call and the order of argument evaluation is unspecified, so
    // it is copied, not moved.
    return TimerLoop(time, onRepeat, FinalReport(onRepeat, countDown), countDown);
}

// Works as TimerLoop with two more tests per frame. cancel comes first and ends the routine
// without onFinish, even while paused; a paused frame adds no time and reports nothing, so
// progress resumes where it stopped.
engine::Routine OrvUtils::PausableTimerLoop(float time, Progress onRepeat, Action onFinish, Test paused, Test cancel,
                                            bool countDown) {
    float elapsed = 0;
    for (;;) {
        if (cancel && cancel()) co_return;
        if (!(paused && paused())) {
            elapsed += Time::deltaTime;
            if (elapsed >= time) {
                if (onFinish) onFinish();
                co_return;
            }
            float p = elapsed / time;
            if (onRepeat) onRepeat(countDown ? 1 - p : p);
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine OrvUtils::PausableTimerLoop(float time, Progress onRepeat, Test paused, Test cancel, bool countDown) {
    return PausableTimerLoop(time, onRepeat, FinalReport(onRepeat, countDown), std::move(paused), std::move(cancel),
                             countDown);
}

engine::Routine OrvUtils::TimerLoopIgnoreTimescale(float time, Progress onRepeat, bool countDown) {
    return TimerLoopIgnoreTimescale(time, onRepeat, FinalReport(onRepeat, countDown), countDown);
}

// Measures real time from a stored start instead of adding deltaTime, so a time scale of 0 does
// not hold it up. A start at 10 s with time 4 gives p = 0.25 at 11 s and finishes at 14 s.
engine::Routine OrvUtils::TimerLoopIgnoreTimescale(float time, Progress onRepeat, Action onFinish, bool countDown) {
    const float startTime = Time::realtimeSinceStartup;
    for (;;) {
        float now = Time::realtimeSinceStartup;
        if (now >= startTime + time) {
            if (onFinish) onFinish();
            co_return;
        }
        float p = (now - startTime) / time;
        if (onRepeat) onRepeat(countDown ? 1 - p : p);
        co_await engine::NextFrame{};
    }
}

// Differs from TimerLoop at the end: onRepeat gets the final 1 (0 when counting down) and then
// onFinish runs. When endCondition ends it early, those two calls happen only if
// finalActionOnCondition is set.
engine::Routine OrvUtils::TimerLoopWithCondition(float time, Test endCondition, Progress onRepeat, Action onFinish,
                                                 bool countDown, bool finalActionOnCondition) {
    float elapsed = 0;
    for (;;) {
        // The condition is asked before time is added, so it wins over a timer that would run out
        // in the same frame.
        if (endCondition && endCondition()) {
            if (finalActionOnCondition) {
                if (onRepeat) onRepeat(countDown ? 0.f : 1.f);
                if (onFinish) onFinish();
            }
            co_return;
        }
        elapsed += Time::deltaTime;
        if (elapsed >= time) {
            if (onRepeat) onRepeat(countDown ? 0.f : 1.f);
            if (onFinish) onFinish();
            co_return;
        }
        float p = elapsed / time;
        if (onRepeat) onRepeat(countDown ? 1 - p : p);
        co_await engine::NextFrame{};
    }
}

engine::Routine OrvUtils::RepeatIntervalTilCondition(float interval, Test endCondition, Action onRepeat,
                                                     Action onFinish, bool callOnStart) {
    if (callOnStart && onRepeat) onRepeat();
    float remaining = interval;
    co_await engine::NextFrame{};
    for (;;) {
        remaining -= Time::deltaTime;
        // The end test comes before the interval test, so a frame in which both hold runs onFinish
        // without one more onRepeat.
        if (endCondition && endCondition()) {
            if (onFinish) onFinish();
            co_return;
        }
        if (remaining <= 0) {
            if (onRepeat) onRepeat();
            // Adding the interval instead of resetting carries the overshoot over: with an
            // interval of 0.5 and remaining at -0.1, the next call is due after 0.4. One frame
            // makes at most one call, however long it was.
            remaining += interval;
        }
        co_await engine::NextFrame{};
    }
}

// The condition and maxTime are treated alike: either one ends the loop through onFinish, so that
// call does not tell which it was.
engine::Routine OrvUtils::RepeatTilCondition(Test endCondition, Action onRepeat, Action onFinish, bool callOnStart,
                                             float maxTime) {
    const float startTime = Time::time;
    if (callOnStart && onRepeat) onRepeat();
    co_await engine::NextFrame{};
    for (;;) {
        if ((endCondition && endCondition()) || Time::time - startTime >= maxTime) {
            if (onFinish) onFinish();
            co_return;
        }
        if (onRepeat) onRepeat();
        co_await engine::NextFrame{};
    }
}

// The first test happens one frame after the start, so even a condition that already holds costs a
// frame. Reaching maxTime also runs onFinish, and without an endCondition only maxTime ends the
// wait.
engine::Routine OrvUtils::WaitForCondition(Test endCondition, Action onFinish, float maxTime) {
    const float startTime = Time::time;
    co_await engine::NextFrame{};
    while (!((endCondition && endCondition()) || Time::time - startTime >= maxTime)) co_await engine::NextFrame{};
    if (onFinish) onFinish();
}

// Waits until the condition has held without a break for duration seconds of game time. A false
// reading during the hold throws the held time away and sends the routine back to searching.
engine::Routine OrvUtils::WaitForConditionForDuration(Test endCondition, float duration, Action onFinish,
                                                      float maxTime) {
    const float startTime = Time::time;
    co_await engine::NextFrame{};
    // maxTime is read only while searching, so a hold under way is played out before the limit
    // counts.
    for (;;) {
        // Searching.
        if (Time::time - startTime >= maxTime) break;
        if (!(endCondition && endCondition())) {
            co_await engine::NextFrame{};
            continue;
        }
        const float conditionStartTime = Time::time;
        bool conditionTrue = true;
        // Holding.
        while (Time::time - conditionStartTime < duration) {
            co_await engine::NextFrame{};
            if (!(endCondition && endCondition())) {
                conditionTrue = false;
                break;
            }
        }
        // A completed hold and a timeout both leave the outer loop and reach the same onFinish.
        if (conditionTrue) break;
        co_await engine::NextFrame{};
    }
    if (onFinish) onFinish();
}

// Counts frames instead of seconds. The frame that first finds the condition true is not counted:
// frames = 3 needs that reading and three more true ones on the following frames, and frames = 0
// finishes on the first.
engine::Routine OrvUtils::WaitForConditionForFrames(Test endCondition, int frames, Action onFinish, float maxTime) {
    const float startTime = Time::time;
    co_await engine::NextFrame{};
    for (;;) {
        if (Time::time - startTime >= maxTime) break;
        if (!(endCondition && endCondition())) {
            co_await engine::NextFrame{};
            continue;
        }
        int framesLeft = frames;
        bool conditionTrue = true;
        while (framesLeft > 0) {
            co_await engine::NextFrame{};
            if (!(endCondition && endCondition())) {
                conditionTrue = false;
                break;
            }
            --framesLeft;
        }
        if (conditionTrue) break;
        co_await engine::NextFrame{};
    }
    if (onFinish) onFinish();
}

// Leaves the wait to the engine, with no way to pause or skip it; the overload with tests counts
// frame by frame for that.
engine::Routine OrvUtils::Delay(float delay, Action onFinish) {
    co_await engine::WaitForSeconds{delay};
    if (onFinish) onFinish();
}

engine::Routine OrvUtils::Delay(float delay, Action onFinish, Test paused, Test skip) {
    float remaining = delay;
    // A delay of 0 still waits one frame because of the >=, while a negative one finishes at once.
    // skip only cuts the wait short: onFinish still runs.
    while (remaining >= 0 && !(skip && skip())) {
        co_await engine::NextFrame{};
        // The pause is read after the frame has passed, so a frame that ends paused takes nothing
        // from remaining.
        if (!(paused && paused())) remaining -= Time::deltaTime;
    }
    if (onFinish) onFinish();
}

engine::Routine OrvUtils::Delay(float delay) { return Delay(delay, nullptr, nullptr, nullptr); }

engine::Routine OrvUtils::NextFrame(Action onNextFrame) {
    co_await engine::NextFrame{};
    if (onNextFrame) onNextFrame();
}

engine::Routine OrvUtils::EndOfFrame(Action onNextFrame) {
    co_await engine::WaitForEndOfFrame{};
    if (onNextFrame) onNextFrame();
}

namespace {
// A missing animator is in no state, so the test gives false instead of reading through null.
bool IsState(const engine::Ref<engine::Animator>& anim, int layer, const std::string& name) {
    return anim && anim->GetCurrentAnimatorStateInfo(layer).IsName(name);
}
}  // namespace

// Waits for the named state if there is a name, then for what is left of the animation's current
// cycle. Both waits run as coroutines of caller, and this routine resumes when they end.
engine::Routine OrvUtils::WaitForAnimation(engine::Animator* anim, engine::Component* caller, Action onFinish,
                                           std::string animationName, int layer) {
    // The holders are taken before the first wait, since raw pointers could be stale by the time
    // the routine resumes.
    engine::Ref<engine::Animator> animator(anim);
    engine::Ref<engine::Component> owner(caller);
    if (!owner) {
        Debug::LogError("OrvUtils.WaitForAnimation: no component to run the wait on");
        co_return;
    }
    if (!animationName.empty()) {
        engine::Coroutine wait = owner->StartCoroutine(
            WaitForCondition([animator, layer, animationName] { return IsState(animator, layer, animationName); },
                             nullptr));
        co_await wait;
    } else {
        // Without a name, one frame passes and whatever state the animator is then in gets
        // measured.
        co_await engine::NextFrame{};
    }
    // The component may be gone after the wait, so it is tested again before it starts another
    // coroutine.
    if (!owner) co_return;
    engine::AnimatorStateInfo info = animator ? animator->GetCurrentAnimatorStateInfo(layer) : engine::AnimatorStateInfo{};
    const float length = info.length;
    // The whole part of normalizedTime counts finished loops, so fmod keeps the position in the
    // present one: length 2 and normalizedTime 3.25 give cycle 0.25 and 2 - 0.5 = 1.5 seconds
    // left, less one deltaTime.
    const float cycle = std::fmod(info.normalizedTime, 1.0f);
    engine::Coroutine delay = owner->StartCoroutine(Delay(length - length * cycle - Time::deltaTime, onFinish));
    co_await delay;
}

// Follows the animator's states instead of a clock: one wait until animationName or one of
// cancelIfEntersStates is entered, a second until animationName is not playing. A listed state
// satisfies both, so onFinish runs even when the animation itself was not seen.
engine::Routine OrvUtils::WaitForAnimationNonTimed(engine::Animator* anim, engine::Component* caller,
                                                   Action onFinish, std::string animationName, int layer,
                                                   std::vector<std::string> cancelIfEntersStates) {
    engine::Ref<engine::Animator> animator(anim);
    engine::Ref<engine::Component> owner(caller);
    if (!owner) {
        Debug::LogError("OrvUtils.WaitForAnimationNonTimed: no component to run the wait on");
        co_return;
    }
    engine::Coroutine entered = owner->StartCoroutine(WaitForCondition(
        [animator, layer, animationName, cancelIfEntersStates] {
            if (IsState(animator, layer, animationName)) return true;
            for (const auto& s : cancelIfEntersStates)
                if (IsState(animator, layer, s)) return true;
            return false;
        },
        nullptr));
    co_await entered;
    if (!owner) co_return;
    engine::Coroutine left = owner->StartCoroutine(
        WaitForCondition([animator, layer, animationName] { return !IsState(animator, layer, animationName); },
                         nullptr));
    co_await left;
    if (onFinish) onFinish();
}

// ---- Random choice and weights ----

bool OrvUtils::Roll(float f) { return engine::Random::value() < f; }

// Draws without putting back: a picked weight is set to 0 in the copy and so has no share in later
// draws. The result has one entry per weight, and the caller's weights stay untouched.
std::vector<int> OrvUtils::WeightedShuffledIndicies(const std::vector<float>& weights) {
    std::vector<float> copy = weights;
    std::vector<int> result;
    result.reserve(copy.size());
    for (size_t n = 0; n < weights.size(); ++n) {
        int i = GetWeightedRandomIndex(copy);
        result.push_back(i);
        // A negative index is kept in the result but has no weight to clear.
        if (i >= 0) copy[i] = 0;
    }
    return result;
}

// Scales the old weights to total 1 - newValue, so that the list totals 1 with the new one. {1, 3}
// with 0.2 has sum 4 and scale 0.2, giving 0.2 and 0.6 beside the new 0.2.
void OrvUtils::InsertProbabilityAndScaleOthers(std::vector<float>& weights, int insertionIndex, float newValue) {
    // An index equal to the size is allowed and appends.
    if (insertionIndex < 0 || insertionIndex > static_cast<int>(weights.size()))
        return detail::LogIndex("InsertProbabilityAndScaleOthers", insertionIndex, weights.size());
    float sum = 0;
    for (float w : weights) sum += w;
    // A sum of 0 cannot be scaled to anything and would divide by zero; the new weight still goes
    // in.
    if (sum != 0) {
        float scale = (1 - newValue) / sum;
        for (float& w : weights) w *= scale;
    } else if (!weights.empty()) {
        Debug::LogWarning("OrvUtils.InsertProbabilityAndScaleOthers: the weights sum to 0 and are left as they are");
    }
    weights.insert(weights.begin() + insertionIndex, newValue);
}

// ---- Collections ----

bool OrvUtils::AllTrue(const std::vector<bool>& a) { return std::all_of(a.begin(), a.end(), [](bool b) { return b; }); }
// An empty list gives false here and true in AllTrue; AllFalse and AnyFalse, their negations, then
// give true and false.
bool OrvUtils::AnyTrue(const std::vector<bool>& a) { return std::any_of(a.begin(), a.end(), [](bool b) { return b; }); }
int OrvUtils::SumTrue(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), true)); }
bool OrvUtils::AllFalse(const std::vector<bool>& a) { return !AnyTrue(a); }
bool OrvUtils::AnyFalse(const std::vector<bool>& a) { return !AllTrue(a); }
int OrvUtils::SumFalse(const std::vector<bool>& a) { return static_cast<int>(std::count(a.begin(), a.end(), false)); }

// ---- Numbers, time and text ----

namespace {

// A whole number as plain text, no group separators.
std::string PlainWhole(double r) {
    if (r == 0) return "0";   // no "-0"
    // A whole number that a 64-bit integer holds exactly prints the same digits without the formatter, which
    // is slow for what every damage number needs.
    if (std::fabs(r) < 1e15) {
        // At most 15 digits and a sign, so 24 characters are enough. to_chars writes no
        // terminator, hence the string is built from the end pointer.
        char small[24];
        const auto end = std::to_chars(small, small + sizeof small, static_cast<long long>(r)).ptr;
        return std::string(small, end);
    }
    // The largest double has 309 digits, so 400 characters hold any finite value.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", r);
    return buf;
}

// Fixed decimals, halves away from zero, "," between groups of three digits.
std::string GroupedFixed(double x, int decimals) {
    // Rounds the scaled number to a whole one and cuts its digits by position: 1234.5 with one
    // decimal becomes "12345", then "1,234" and "5".
    double scale = std::pow(10.0, decimals);
    double scaled = std::round(std::fabs(x) * scale);
    // A value that rounds to zero loses its sign: -0.001 with two decimals gives "0.00".
    bool negative = x < 0 && scaled != 0;
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", scaled);
    std::string all = digits;
    // Pads so that at least one digit stands before the point: 0.05 with two decimals is "5",
    // padded to "005", and reads "0.05".
    if (static_cast<int>(all.size()) <= decimals) all.insert(0, decimals + 1 - all.size(), '0');
    std::string whole = all.substr(0, all.size() - decimals);
    std::string frac = all.substr(all.size() - decimals);
    std::string grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    return (negative ? "-" : "") + grouped + (decimals > 0 ? "." + frac : "");
}

}  // namespace

// number is what gets printed; m, the value before the cut to hundredths, only picks the decimals
// so that about three digits show: 1.23, 12.3, 123. p is the power of 1000 behind the suffix.
std::string OrvUtils::AbbreviateText(double number, double m, int p) {
    std::string suffix;
    if (p >= 0 && p < 5) {
        suffix = clickerAbbreviations[p];
    } else {
        // From p = 5 on, the suffix is a two-letter count in base 26 starting at charA: p = 5
        // gives the first letter twice, p = 6 the first and second, p = 31 the second and first.
        suffix += static_cast<char>(charA + (p - 5) / 26);
        suffix += static_cast<char>(charA + (p - 5) % 26);
    }
    int decimals = m < 10 ? 2 : m < 100 ? 1 : 0;
    return GroupedFixed(number, decimals) + suffix;
}

std::string OrvUtils::Abbreviate(double d) {
    // NaN is sorted out first because it compares false with 1000 and would reach the logarithm.
    if (std::isnan(d)) return "NaN";
    // This branch takes every negative number too, so -5000 prints in full without a suffix.
    if (d < 1000) return std::isinf(d) ? "-Infinity" : PlainWhole(std::nearbyint(d));   // halves to even
    if (std::isinf(d)) return "Infinity";
    // The power is the whole part of the base-1000 logarithm: 1234567 gives p = 2, a = 1000000 and
    // m = 1.234567, which prints as "1.23M".
    int p = static_cast<int>(std::log(d) / std::log(1000.0));
    double a = std::pow(1000.0, p);
    double m = d / a;
    // Cutting to hundredths before printing keeps 1999 at "1.99K" instead of rounding it up to
    // "2.00K".
    return AbbreviateText(std::floor(m * 100) / 100, m, p);
}

// Gives the same text as the returning overload but writes small values straight into the caller's
// string, which can reuse its storage. Whatever it does not handle itself falls through to that
// overload.
void OrvUtils::Abbreviate(double d, std::string& into) {
    if (d < 1000 && !std::isinf(d)) {   // false for NaN
        const double r = std::nearbyint(d);
        if (r == 0) {
            into.assign(1, '0');
            return;
        }
        if (std::fabs(r) < 1e15) {   // as PlainWhole
            char small[24];
            const auto end = std::to_chars(small, small + sizeof small, static_cast<long long>(r)).ptr;
            into.assign(small, end);
            return;
        }
    }
    into = Abbreviate(d);
}

std::string OrvUtils::Abbreviate(float f) {
    if (std::isnan(f)) return "NaN";
    if (f < 1000) return std::isinf(f) ? "-Infinity" : PlainWhole(std::nearbyint(f));
    if (std::isinf(f)) return "Infinity";
    int p = static_cast<int>(std::log(static_cast<double>(f)) / std::log(1000.0));
    // Single precision up to the cut, as the float overload works; only the division by 100 is double.
    float a = static_cast<float>(std::pow(1000.0, p));
    float m = f / a;
    float cut = std::floor(m * 100.0f);
    return AbbreviateText(static_cast<double>(cut) / 100.0, m, p);
}

// Writes the layout that ParseExactDate accepts, so the text reads back through ToExactDateTime to
// the second. Fractions of a second are not written.
std::string OrvUtils::ToExactString(const engine::DateTime& time) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", time.Month(), time.Day(), time.Year(),
                  time.Hour(), time.Minute(), time.Second());
    return buf;
}

namespace {
// "MM/dd/yyyy HH:mm:ss" and nothing else: no spaces around it, no single digits.
std::optional<engine::DateTime> ParseExactDate(const std::string& s) {
    // A 0 in the pattern stands for any digit; the other characters must match themselves. Passing
    // this check is what lets num subtract '0' without testing again.
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (s.size() != kShape.size()) return std::nullopt;
    for (size_t i = 0; i < s.size(); ++i) {
        bool ok = kShape[i] == '0' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == kShape[i];
        if (!ok) return std::nullopt;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    // The text has the month first while the year is handed over first, hence the offsets 6, 0, 3.
    // The shape says nothing about ranges, so a month of 13 gets as far as TryCreate.
    return engine::DateTime::TryCreate(num(6, 4), num(0, 2), num(3, 2), num(11, 2), num(14, 2), num(17, 2));
}
}  // namespace

engine::DateTime OrvUtils::ToExactDateTime(const std::string& s, const engine::DateTime& fallback) {
    auto d = ParseExactDate(s);
    return d ? *d : fallback;
}

// Absent text and unreadable text are answered alike, with fallback, which may itself be empty.
std::optional<engine::DateTime> OrvUtils::ToExactDateTime(const std::optional<std::string>& s,
                                                          const std::optional<engine::DateTime>& fallback) {
    if (!s) return fallback;
    auto d = ParseExactDate(*s);
    return d ? d : fallback;
}

// Drops the remainder: 1234 ticks in steps of 100 give 1200. A step of 0 is caught before the
// remainder, which would divide by zero, and gives zero ticks; Kind is kept in both cases.
engine::DateTime OrvUtils::Trim(const engine::DateTime& date, int64_t roundTicks) {
    if (roundTicks == 0) return engine::DateTime(0, date.Kind());
    return engine::DateTime(date.Ticks() - date.Ticks() % roundTicks, date.Kind());
}

// The remainder takes the sign of the ticks, so a negative span moves towards zero: -1234 in steps
// of 100 gives -1200.
engine::TimeSpan OrvUtils::Trim(const engine::TimeSpan& time, int64_t roundTicks) {
    if (roundTicks == 0) return engine::TimeSpan::Zero;
    return engine::TimeSpan(time.Ticks() - time.Ticks() % roundTicks);
}

std::string OrvUtils::FormatSecondsToTime(int totalSeconds) {
    return engine::TimeSpan(static_cast<int64_t>(totalSeconds) * engine::TimeSpan::TicksPerSecond).ToString();
}

std::string OrvUtils::FormatSecondsToTime(float totalSeconds) {
    // clamp would let NaN through to the cast, so it is answered as 0 seconds beforehand.
    if (std::isnan(totalSeconds)) return FormatSecondsToTime(0);
    // Drops the fraction towards zero: 59.9 gives 59, -1.5 gives -1. The clamp runs in double,
    // which holds both int limits exactly, and must come before the cast, since converting an
    // out-of-range value to int is undefined.
    double t = std::trunc(static_cast<double>(totalSeconds));
    t = std::clamp(t, static_cast<double>(std::numeric_limits<int>::min()),
                   static_cast<double>(std::numeric_limits<int>::max()));
    return FormatSecondsToTime(static_cast<int>(t));
}

// An exception from the hour conversion stops here: it is logged, and the caller gets the text for
// 0 seconds.
std::string OrvUtils::FormatHoursToTime(float totalhours) {
    try {
        engine::TimeSpan span = engine::TimeSpan::FromHours(totalhours);
        return FormatSecondsToTime(static_cast<float>(std::trunc(span.TotalSeconds())));
    } catch (const std::exception& e) {
        Debug::LogError(std::string("OrvUtils.FormatHoursToTime: ") + e.what());
        return FormatSecondsToTime(0);
    }
}

// Edit distance kept in two rows instead of a whole table: cur[j] is the cost of turning the first
// i characters of source into the first j of target. "cat" to "cart" gives 1. It compares bytes,
// so one changed multi-byte character can cost more than 1.
int OrvUtils::Levenshtein(const std::string& source, const std::string& target) {
    if (source.empty()) return static_cast<int>(target.size());
    if (target.empty()) return static_cast<int>(source.size());
    std::vector<int> prev(target.size() + 1), cur(target.size() + 1);
    for (size_t j = 0; j <= target.size(); ++j) prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= source.size(); ++i) {
        cur[0] = static_cast<int>(i);
        for (size_t j = 1; j <= target.size(); ++j) {
            int cost = source[i - 1] == target[j - 1] ? 0 : 1;
            // The three choices are dropping a source character, adding a target character, and
            // keeping or replacing one.
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
        }
        // After the swap the finished row is prev, which is why the answer is read from there.
        std::swap(prev, cur);
    }
    return prev[target.size()];
}

// Signs and decimal points go too: "-12.5" becomes "125".
std::string OrvUtils::StripNonNumeric(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string OrvUtils::SetChar(const std::string& s, int index, char c) {
    if (index < 0 || index >= static_cast<int>(s.size())) {
        detail::LogIndex("SetChar", index, s.size());
        return s;
    }
    std::string out = s;
    out[index] = c;
    return out;
}

std::string OrvUtils::SetLastChar(const std::string& s, char c) {
    if (s.empty()) {
        detail::LogEmpty("SetLastChar");
        return s;
    }
    return SetChar(s, static_cast<int>(s.size()) - 1, c);
}

// ---- Mathematics ----

float OrvUtils::LerpAs(float a, float b, float v, float minV, float maxV) {
    // Maps v from minV..maxV onto a..b: v = 15 in 10..20 gives 0.5, hence 5 between 0 and 10. minV
    // and maxV must differ, as their difference is the divisor.
    return engine::Mathf::Lerp(a, b, (v - minV) / (maxV - minV));
}

float OrvUtils::Sum(const std::vector<float>& fs) { return SumTo(fs, static_cast<int>(fs.size())); }

float OrvUtils::Product(const std::vector<float>& fs) { return ProductTo(fs, static_cast<int>(fs.size())); }

// index is exclusive and capped at the list's size: {1, 2, 3} with 2 gives 3, and with 0 or less
// gives 0.
float OrvUtils::SumTo(const std::vector<float>& fs, int index) {
    float sum = 0;
    for (int i = 0; i < index && i < static_cast<int>(fs.size()); ++i) sum += fs[i];
    return sum;
}

// Starts from 1, so an empty list or a condition that rejects every element gives 1. Without a
// condition each element counts.
float OrvUtils::ProductTo(const std::vector<float>& fs, int index, SeriesCondition condition) {
    float product = 1;
    for (int i = 0; i < index && i < static_cast<int>(fs.size()); ++i)
        if (!condition || condition(fs[i])) product *= fs[i];
    return product;
}

// The tolerance is absolute for sizes up to 1 and relative beyond: 1000000 and 1000000.5 match, as
// the allowance there is about 1, while 1 and 1.5 do not. NaN matches nothing.
bool OrvUtils::IsApprox(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// ---- Vectors, screen and scene ----

engine::Vector2 OrvUtils::Vec2(float x, float y) {
    tempVec2.x = x;
    tempVec2.y = y;
    return tempVec2;
}

engine::Vector3 OrvUtils::Vec3(float x, float y, float z) {
    tempVec3.x = x;
    tempVec3.y = y;
    tempVec3.z = z;
    return tempVec3;
}

engine::Vector3 OrvUtils::Vec3(float f) { return Vec3(f, f, f); }
engine::Vector3 OrvUtils::ToVec3(const engine::Vector2& v, float z) { return Vec3(v.x, v.y, z); }
engine::Vector2 OrvUtils::XY(const engine::Vector3& v) { return Vec2(v.x, v.y); }

engine::Vector3 OrvUtils::ClampX(const engine::Vector3& v, float min, float max) {
    return {engine::Mathf::Clamp(v.x, min, max), v.y, v.z};
}

engine::Vector3 OrvUtils::ClampZ(const engine::Vector3& v, float min, float max) {
    return {v.x, v.y, engine::Mathf::Clamp(v.z, min, max)};
}

engine::Vector3 OrvUtils::Average(const std::vector<engine::Vector3>& l) {
    if (l.empty()) return engine::Vector3::zero;
    engine::Vector3 sum = engine::Vector3::zero;
    for (const auto& v : l) sum += v;
    return sum * (1.0f / static_cast<float>(l.size()));
}

// Null entries are skipped and do not count in the divisor; a list of nothing but nulls averages
// to zero.
engine::Vector3 OrvUtils::AveragePositions(const std::vector<engine::Transform*>& l) {
    std::vector<engine::Vector3> positions;
    for (const auto* t : l)
        if (t) positions.push_back(t->position());
    return Average(positions);
}

// A positive angle turns anticlockwise with y pointing up: (1, 0) by 90 degrees gives about (0,
// 1).
engine::Vector2 OrvUtils::Rotate(const engine::Vector2& v, float degrees) {
    float a = degrees * engine::Mathf::Deg2Rad;
    float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Scales fractions of the screen to pixels: x = 0.5 on a screen 1920 wide gives 960. z passes
// through unchanged.
engine::Vector3 OrvUtils::ToScreen(const engine::Vector3& v) {
    return {v.x * engine::DeviceInfo::screenWidth, v.y * engine::DeviceInfo::screenHeight, v.z};
}

// The reverse of ToScreen, a plain division by the screen size; no camera takes part.
engine::Vector3 OrvUtils::ToWorld(const engine::Vector3& v) {
    return {v.x / engine::DeviceInfo::screenWidth, v.y / engine::DeviceInfo::screenHeight, v.z};
}

engine::Vector2 OrvUtils::PixelToScreenSpace(const engine::Vector2& v) {
    return {v.x / engine::DeviceInfo::screenWidth, v.y / engine::DeviceInfo::screenHeight};
}

// Puts the origin at the centre: on a screen 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives
// 1.
engine::Vector2 OrvUtils::PixelToScreenZeroCenter(const engine::Vector2& v) {
    return {2 * v.x / engine::DeviceInfo::screenWidth - 1, 2 * v.y / engine::DeviceInfo::screenHeight - 1};
}

// Pixel diagonal over pixels per inch: 1920 x 1080 at 400 dpi is about 5.5 inches. The density
// must be above 0 for a finite size.
float OrvUtils::PhysicalScreenSize() {
    float w = static_cast<float>(engine::DeviceInfo::screenWidth), h = static_cast<float>(engine::DeviceInfo::screenHeight);
    return std::sqrt(w * w + h * h) / engine::DeviceInfo::screenDpi;
}

// Keeps the aspect r and the physical size: the wanted diagonal in pixels is dpi times the size,
// and the width is its share r / sqrt(r * r + 1). On a 1920 x 1080 screen of 400 dpi, a target of
// 200 gives about 960 x 540.
engine::Vector2 OrvUtils::DpiToResolution(float dpi) {
    float r = static_cast<float>(engine::DeviceInfo::screenWidth) / static_cast<float>(engine::DeviceInfo::screenHeight);
    float x = r * dpi * PhysicalScreenSize() / std::sqrt(r * r + 1);
    return {x, x / r};
}

float OrvUtils::DpiFromResolution(const engine::Vector2& resolution, float screenSize) {
    return resolution.magnitude() / screenSize;
}

bool OrvUtils::IsPointOnScreen(const engine::Camera* c, const engine::Vector3& point) {
    if (!c) {
        Debug::LogError("OrvUtils.IsPointOnScreen: no camera");
        return false;
    }
    engine::Vector3 v = c->WorldToViewportPoint(point);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// Projects the eight corners of the box and stops at the first one inside the viewport; the answer
// rests on the corners alone.
bool OrvUtils::IsVisibleToCamera(const engine::Bounds& b, const engine::Camera* camera) {
    const engine::Vector3 lo = b.min(), hi = b.max();
    const engine::Vector3 corners[] = {lo,
                                       {lo.x, lo.y, hi.z},
                                       {lo.x, hi.y, lo.z},
                                       {hi.x, lo.y, lo.z},
                                       {lo.x, hi.y, hi.z},
                                       {hi.x, lo.y, hi.z},
                                       {hi.x, hi.y, lo.z},
                                       hi};
    for (const auto& corner : corners)
        if (IsPointOnScreen(camera, corner)) return true;
    return false;
}

engine::Matrix4x4 OrvUtils::WorldToMatrix(const engine::Transform* t) {
    // The comma operator logs first and then yields the identity, so a missing transform gives a
    // neutral matrix.
    if (!t) return Debug::LogError("OrvUtils.WorldToMatrix: no transform"), engine::Matrix4x4::identity();
    return engine::Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
}

engine::Matrix4x4 OrvUtils::LocalToMatrix(const engine::Transform* t) {
    if (!t) return Debug::LogError("OrvUtils.LocalToMatrix: no transform"), engine::Matrix4x4::identity();
    return engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
}

// Sets the object itself, then each child's subtree. Layers are bit positions in a 32-bit mask, as
// IsInLayerMask reads them, hence the range 0..31; a bad number is refused before any object is
// changed.
void OrvUtils::SetLayerRecursive(engine::GameObject* go, int layer) {
    if (!go) return;
    if (layer < 0 || layer > 31) {
        Debug::LogError("OrvUtils.SetLayerRecursive: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    go->layer = layer;
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursive(t->GetChild(i)->gameObject(), layer);
}

void OrvUtils::SetLayerRecursive(engine::GameObject* go, const std::string& layerName) {
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Debug::LogError("OrvUtils.SetLayerRecursive: no layer is named '" + layerName + "'");
        return;
    }
    SetLayerRecursive(go, layer);
}

// Tests one bit: mask 5 has bits 0 and 2, so layer 2 is in it and layer 1 is not. The & 31 keeps
// the shift defined for any layer, which makes 33 test bit 1.
bool OrvUtils::IsInLayerMask(int layer, int mask) {
    return (static_cast<uint32_t>(mask) & (1u << (static_cast<uint32_t>(layer) & 31u))) != 0;
}

void OrvUtils::RemoveAllChildren(engine::Transform* a_parent) {
    if (!a_parent) return;
    // Runs from the last child down, so the indices still to visit stay valid whether or not
    // Destroy takes the child out at once.
    for (int i = a_parent->childCount() - 1; i >= 0; --i) engine::Destroy(a_parent->GetChild(i)->gameObject());
}

// Visits the descendants of trans, last child first; trans itself is not tested. A matching child
// is handled before anything beneath it.
void OrvUtils::RecursiveDo(engine::Transform* trans, const std::function<bool(engine::Transform*)>& condition,
                           const std::function<void(engine::Transform*)>& action, bool onlyFirst) {
    if (!trans) return;
    for (int i = trans->childCount() - 1; i >= 0; --i) {
        if (i >= trans->childCount()) continue;   // the action took children away
        engine::Transform* child = trans->GetChild(i);
        // Without a condition nothing matches: no action runs, though the walk still goes through
        // the tree.
        bool holds = condition && condition(child);
        if (action && holds) {
            action(child);
            if (onlyFirst) continue;
        }
        RecursiveDo(child, condition, action, true);
    }
}

void OrvUtils::CollectGarbage() {
    // Memory here is given back as it is released: there is no collector to run.
}

void OrvUtils::Log(const std::string& message) {
    // On iOS the message also goes to standard output, flushed at once by endl.
    if (engine::Application::platform == engine::RuntimePlatform::IPhonePlayer) std::cout << message << std::endl;
    Debug::Log(message);
}

// ---- Colours and curves ----

std::string OrvUtils::ToHexString(const engine::Color32& color) {
    // Six digits and the terminator fit in 8 characters. Alpha is not written: (255, 128, 0) gives
    // "FF8000".
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", color.r, color.g, color.b);
    return buf;
}

// Reads the first six characters as RRGGBB, in upper or lower case and with no leading '#';
// further characters are ignored and alpha is 255. Malformed text is logged and gives opaque
// black.
engine::Color OrvUtils::HexToColor(const std::string& hex) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    int bytes[3];
    bool ok = hex.size() >= 6;
    // Testing ok in the loop head stops at the first bad pair, so the -1 of a non-digit never
    // reaches the colour.
    for (int i = 0; ok && i < 3; ++i) {
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        bytes[i] = hi * 16 + lo;
    }
    if (!ok) {
        Debug::LogError("OrvUtils.HexToColor: '" + hex + "' is not a colour RRGGBB");
        return {0, 0, 0, 1};
    }
    return engine::Color32(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                           static_cast<uint8_t>(bytes[2]), 255);
}

float OrvUtils::Duration(const engine::AnimationCurve& ac) {
    if (ac.keys.empty()) return detail::LogEmpty("Duration"), 0.f;
    // This is the time of the last key, not the distance from the first: keys at 1 and 3 give 3.
    return ac.keys.back().time;
}

// Returns a changed copy and leaves ac as it is. The key is built anew from time and value, so
// anything else the old keyframe held is not carried over.
engine::AnimationCurve OrvUtils::SetKey(const engine::AnimationCurve& ac, int keyIndex, float time, float value) {
    std::vector<engine::Keyframe> keys = ac.keys;
    if (keyIndex < 0 || keyIndex >= static_cast<int>(keys.size())) {
        detail::LogIndex("SetKey", keyIndex, keys.size());
        return ac;
    }
    keys[keyIndex] = engine::Keyframe(time, value);
    return engine::AnimationCurve(std::move(keys));
}

// Works as SetKey, but moves the key's time by timeDelta and keeps its value. A bad index is
// logged and gives the curve back unchanged.
engine::AnimationCurve OrvUtils::ShiftKey(const engine::AnimationCurve& ac, int keyIndex, float timeDelta) {
    std::vector<engine::Keyframe> keys = ac.keys;
    if (keyIndex < 0 || keyIndex >= static_cast<int>(keys.size())) {
        detail::LogIndex("ShiftKey", keyIndex, keys.size());
        return ac;
    }
    keys[keyIndex] = engine::Keyframe(keys[keyIndex].time + timeDelta, keys[keyIndex].value);
    return engine::AnimationCurve(std::move(keys));
}

}  // namespace game
