#pragma once
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Matrix4x4.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "foundation/DataError.h"
#include "foundation/EnumInfo.h"
#include "foundation/IProbabilityItem.h"

namespace engine {
class Animator;
class Camera;
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

namespace detail {
inline float ProbabilityOf(const IProbabilityItem& item) { return item.Probability(); }
inline float ProbabilityOf(const IProbabilityItem* item) { return item ? item->Probability() : 0; }
template <class P>
    requires requires(const P& p) { p.get()->Probability(); }
float ProbabilityOf(const P& p) {
    return p ? p.get()->Probability() : 0;
}
void LogEmpty(const char* operation);
void LogIndex(const char* operation, long long index, size_t count);
// Taking an element from an empty collection: logged, then a default value, or the platform's fault for a type
// without one.
template <class T>
T Empty(const char* operation) {
    LogEmpty(operation);
    if constexpr (std::is_default_constructible_v<T>)
        return T{};
    else
        throw std::out_of_range(std::string("OrvUtils.") + operation + ": the collection is empty");
}
std::string ElementText(bool v);
std::string ElementText(const std::string& v);
std::string ElementText(const char* v);
template <class T>
std::string ElementText(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    } else {
        std::ostringstream os;
        os << v;
        return os.str();
    }
}
}  // namespace detail

// The game's static helpers: routines for timed work, random choice and weights, collections, numbers and
// their display text, saved timestamps, vectors and screen coordinates, colours, curves, text and scene objects.
// The timer factories only build a routine; the caller starts it on one of its own components and keeps the
// handle to stop it. Scaled routines read the frame's deltaTime and the scaled game clock, so they stand still
// while the time scale is 0. Display texts use the invariant culture ("." decimals, "," groups).
class OrvUtils {
public:
    using Action = std::function<void()>;
    using Progress = std::function<void(float)>;
    using Test = std::function<bool()>;
    using SeriesCondition = std::function<bool(float)>;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static const std::array<std::string, 5> clickerAbbreviations;
    static const std::array<std::string, 23> scientificAbbreviations;
    static constexpr int charA = 65;
    static engine::Vector2 tempVec2;
    static engine::Vector3 tempVec3;

    // ---- Timed routines ----

    // Each step adds deltaTime; reports elapsed / time (1 - that when counting down) while below time, then
    // calls onFinish without a last report.
    static engine::Routine TimerLoop(float time, Progress onRepeat, Action onFinish, bool countDown = false);
    // The same, ending with the report 1 (0 when counting down).
    static engine::Routine TimerLoop(float time, Progress onRepeat, bool countDown = false);
    // While paused() holds no time is added; a true cancel() ends it in silence. Pass paused as a Test when
    // calling the overload without onFinish with lambdas.
    static engine::Routine PausableTimerLoop(float time, Progress onRepeat, Action onFinish, Test paused,
                                             Test cancel = nullptr, bool countDown = false);
    static engine::Routine PausableTimerLoop(float time, Progress onRepeat, Test paused, Test cancel = nullptr,
                                             bool countDown = false);
    // On the real-time clock: the first report is 0 (1 when counting down).
    static engine::Routine TimerLoopIgnoreTimescale(float time, Progress onRepeat, bool countDown = false);
    static engine::Routine TimerLoopIgnoreTimescale(float time, Progress onRepeat, Action onFinish,
                                                    bool countDown = false);
    static engine::Routine TimerLoopWithCondition(float time, Test endCondition, Progress onRepeat,
                                                  Action onFinish = nullptr, bool countDown = false,
                                                  bool finalActionOnCondition = false);
    static engine::Routine RepeatIntervalTilCondition(float interval, Test endCondition, Action onRepeat,
                                                      Action onFinish, bool callOnStart = false);
    static engine::Routine RepeatTilCondition(Test endCondition, Action onRepeat, Action onFinish,
                                              bool callOnStart = false, float maxTime = kInfinity);
    // Tests from the next frame on; maxTime in seconds of the scaled game clock.
    static engine::Routine WaitForCondition(Test endCondition, Action onFinish, float maxTime = kInfinity);
    // The condition must hold without a break for duration seconds of the game clock.
    static engine::Routine WaitForConditionForDuration(Test endCondition, float duration, Action onFinish = nullptr,
                                                       float maxTime = kInfinity);
    // The condition must hold on frames + 1 consecutive tests.
    static engine::Routine WaitForConditionForFrames(Test endCondition, int frames, Action onFinish = nullptr,
                                                     float maxTime = kInfinity);
    // The engine's timed wait of scaled seconds; onFinish never runs inside the start call.
    static engine::Routine Delay(float delay, Action onFinish);
    // Counts down per frame; a negative delay or a true skip() finishes inside the start call.
    static engine::Routine Delay(float delay, Action onFinish, Test paused, Test skip = nullptr);
    static engine::Routine Delay(float delay);
    static engine::Routine NextFrame(Action onNextFrame);
    static engine::Routine EndOfFrame(Action onNextFrame);
    // Waits (on caller) for the state animationName (empty: one frame), then (on caller) until the state's
    // current cycle is about to end, when onFinish is called.
    static engine::Routine WaitForAnimation(engine::Animator* anim, engine::Component* caller, Action onFinish,
                                            std::string animationName = {}, int layer = 0);
    // Waits (on caller) until the state is animationName or a cancel state, then until it is not animationName.
    static engine::Routine WaitForAnimationNonTimed(engine::Animator* anim, engine::Component* caller,
                                                    Action onFinish, std::string animationName, int layer = 0,
                                                    std::vector<std::string> cancelIfEntersStates = {});

    // ---- Random choice and weights ----

    static bool Roll(float f);
    template <class C>
    static int GetRandomIndex(const C& items) {
        return engine::Random::Range(0, static_cast<int>(std::size(items)));
    }
    // The first index whose running sum of weights exceeds a draw from 0 to the total; the last index when none.
    template <class C>
        requires std::is_convertible_v<decltype(*std::begin(std::declval<const C&>())), float>
    static int GetWeightedRandomIndex(const C& weights) {
        return WeightedIndex(weights, [](float w) { return w; });
    }
    template <class C>
        requires(!std::is_convertible_v<decltype(*std::begin(std::declval<const C&>())), float>)
    static int GetWeightedRandomIndex(const C& items) {
        return WeightedIndex(items, [](const auto& item) { return detail::ProbabilityOf(item); });
    }
    template <class C>
    static auto GetWeightedRandomItem(const C& items) -> std::remove_cvref_t<decltype(*std::begin(items))> {
        using T = std::remove_cvref_t<decltype(*std::begin(items))>;
        if (std::size(items) == 0) return detail::Empty<T>("GetWeightedRandomItem");
        return *(std::begin(items) + GetWeightedRandomIndex(items));
    }
    template <class C>
    static int GetPercentageIndex(const C& weights, float t) {
        float sum = 0;
        int i = 0;
        for (float w : weights) {
            sum += w;
            if (sum > t) return i;
            ++i;
        }
        return static_cast<int>(std::size(weights)) - 1;
    }
    static std::vector<int> WeightedShuffledIndicies(const std::vector<float>& weights);
    static void InsertProbabilityAndScaleOthers(std::vector<float>& weights, int insertionIndex, float newValue);
    // Each index from the first swaps with one drawn over the whole copy.
    template <class C>
    static C Shuffled(const C& items) {
        C copy = items;
        const int count = static_cast<int>(std::size(copy));
        for (int i = 0; i < count; ++i) {
            int j = engine::Random::Range(0, count);
            std::swap(*(std::begin(copy) + i), *(std::begin(copy) + j));
        }
        return copy;
    }
    // Every ordering (Heap's algorithm), the given one first; list is left in the last ordering.
    template <class T>
    static std::vector<std::vector<T>> Permutations(std::vector<T>& list) {
        std::vector<std::vector<T>> result;
        const int n = static_cast<int>(list.size());
        if (n == 0) return result;
        result.push_back(list);
        std::vector<int> c(n, 0);
        int i = 1;
        while (i < n) {
            if (c[i] < i) {
                if (i % 2 == 0)
                    Swap(list, 0, i);
                else
                    Swap(list, c[i], i);
                result.push_back(list);
                ++c[i];
                i = 1;
            } else {
                c[i] = 0;
                ++i;
            }
        }
        return result;
    }

    // ---- Collections ----

    template <class C>
    static auto Last(const C& items) -> std::remove_cvref_t<decltype(*std::begin(items))> {
        using T = std::remove_cvref_t<decltype(*std::begin(items))>;
        if (std::size(items) == 0) return detail::Empty<T>("Last");
        return *(std::begin(items) + (std::size(items) - 1));
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        if (list.empty()) return detail::LogEmpty("RemoveLast");
        list.pop_back();
    }
    // Order is not kept.
    template <class T>
    static void FastRemove(std::vector<T>& list, int i) {
        if (i < 0 || i >= static_cast<int>(list.size())) return detail::LogIndex("FastRemove", i, list.size());
        if (static_cast<size_t>(i) != list.size() - 1) list[i] = std::move(list.back());
        list.pop_back();
    }
    template <class T, class P>
        requires std::is_invocable_r_v<bool, P, const T&>
    static void FastRemove(std::vector<T>& list, P predicate) {
        for (size_t i = 0; i < list.size(); ++i)
            if (predicate(list[i])) return FastRemove(list, static_cast<int>(i));
    }
    template <class M, class K, class V>
    static void AddOrUpdate(M& dictionary, const K& key, V&& value) {
        dictionary[key] = std::forward<V>(value);
    }
    template <class T>
    static void Swap(std::vector<T>& list, int pos1, int pos2) {
        const int n = static_cast<int>(list.size());
        if (pos1 < 0 || pos1 >= n) return detail::LogIndex("Swap", pos1, list.size());
        if (pos2 < 0 || pos2 >= n) return detail::LogIndex("Swap", pos2, list.size());
        std::swap(list[pos1], list[pos2]);
    }
    template <class T, class C>
    static void UnionWith(std::vector<T>& range, const C& newRange) {
        for (const auto& e : newRange)
            if (std::find(range.begin(), range.end(), e) == range.end()) range.push_back(e);
    }
    template <class C, class T>
    static bool Contains(const C& array, const T& element) {
        return std::find(std::begin(array), std::end(array), element) != std::end(array);
    }
    template <class C, class T>
    static bool ArrayContains(const C& a_array, const T& a_element) {
        return Contains(a_array, a_element);
    }
    template <class C, class T>
    static bool ArrayContains(const C& a_array, const T& a_element, int& a_index) {
        a_index = -1;
        int i = 0;
        for (const auto& e : a_array) {
            if (e == a_element) return a_index = i, true;
            ++i;
        }
        return false;
    }
    template <class T, class C>
    static bool EqualsAnyOf(const T& t, const C& possibles) {
        return Contains(possibles, t);
    }
    template <class T>
    static bool EqualsAnyOf(const T& t, std::initializer_list<T> possibles) {
        return std::find(possibles.begin(), possibles.end(), t) != possibles.end();
    }
    template <class T>
    static std::vector<std::vector<T>> MakeCopy(const std::vector<std::vector<T>>& a) {
        return a;
    }
    // Every cell of b gets a's cell at the same place (a must be at least as large).
    template <class T>
    static std::vector<std::vector<T>>& CopyTo(const std::vector<std::vector<T>>& a, std::vector<std::vector<T>>& b) {
        for (size_t i = 0; i < b.size(); ++i)
            for (size_t j = 0; j < b[i].size(); ++j) {
                if (i >= a.size() || j >= a[i].size()) {
                    detail::LogIndex("CopyTo", static_cast<long long>(i >= a.size() ? i : j),
                                     i >= a.size() ? a.size() : a[i].size());
                    return b;
                }
                b[i][j] = a[i][j];
            }
        return b;
    }
    template <class To, class C>
    static std::vector<To> ArrayCast(const C& a_array) {
        std::vector<To> out;
        for (const auto& e : a_array) out.push_back(static_cast<To>(e));
        return out;
    }
    // In ascending order of the values read as unsigned numbers (negative values come last).
    template <NamedEnum E>
    static std::vector<E> GetEnumValues() {
        std::vector<E> values = EnumValues<E>();
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::stable_sort(values.begin(), values.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
        return values;
    }
    // Exact case; a name that is not a value raises DataError("Requested value '" + s + "' was not found.").
    template <NamedEnum E>
    static E ToEnum(std::string_view s) {
        if (auto v = EnumFromName<E>(s, false)) return *v;
        throw DataError("Requested value '" + std::string(s) + "' was not found.");
    }
    // One line per inner array: "[", each element followed by ",", "]".
    template <class T>
    static void Log(const std::vector<std::vector<T>>& a) {
        std::string text;
        for (const auto& inner : a) {
            text += "[";
            for (const auto& e : inner) text += detail::ElementText(e) + ",";
            text += "]\n";
        }
        Log(text);
    }
    static bool AllTrue(const std::vector<bool>& a);
    static bool AnyTrue(const std::vector<bool>& a);
    static int SumTrue(const std::vector<bool>& a);
    static bool AllFalse(const std::vector<bool>& a);
    static bool AnyFalse(const std::vector<bool>& a);
    static int SumFalse(const std::vector<bool>& a);

    // ---- Numbers, time and text ----

    // Below 1000 the value rounded half to even; else a mantissa cut down to hundredths with a suffix
    // ("2.20K", "12.3K", "123K", "1.00M", then "AA", "AB", ... past "T").
    static std::string Abbreviate(float f);
    static std::string Abbreviate(double d);
    // The same text written over `into`: a number below 1000 is written in place, with no string between.
    static void Abbreviate(double d, std::string& into);
    // "MM/dd/yyyy HH:mm:ss", invariant culture, 24-hour clock.
    static std::string ToExactString(const engine::DateTime& time);
    // Parses exactly that form; anything else gives fallback.
    static engine::DateTime ToExactDateTime(const std::string& s, const engine::DateTime& fallback);
    static std::optional<engine::DateTime> ToExactDateTime(const std::optional<std::string>& s,
                                                           const std::optional<engine::DateTime>& fallback);
    // Cut down to a whole multiple of roundTicks (100 ns ticks), keeping the kind; roundTicks 0 gives the zero date.
    static engine::DateTime Trim(const engine::DateTime& date, int64_t roundTicks);
    // Cut towards zero; roundTicks 0 gives zero.
    static engine::TimeSpan Trim(const engine::TimeSpan& time, int64_t roundTicks);
    // "[-][d.]hh:mm:ss".
    static std::string FormatSecondsToTime(int totalSeconds);
    static std::string FormatSecondsToTime(float totalSeconds);
    static std::string FormatHoursToTime(float totalhours);
    static int Levenshtein(const std::string& source, const std::string& target);
    static std::string StripNonNumeric(const std::string& s);
    // An index outside the text is logged and gives the text unchanged.
    static std::string SetChar(const std::string& s, int index, char c);
    static std::string SetLastChar(const std::string& s, char c);

    // ---- Mathematics ----

    static float NormToOneRange(float normalised) { return 2 * normalised - 1; }
    static float OneRangeToNorm(float oneRange) { return (oneRange + 1) * 0.5f; }
    static double LerpUnclamped(double a, double b, double t) { return a + (b - a) * t; }
    static float LerpAs(float a, float b, float v, float minV, float maxV);
    static float ToRadians(float f) { return f * 3.1415927f / 180; }
    static float ParabConvex(float x) { return (2 * x - 1) * (2 * x - 1); }
    static float ParabConcave(float x) { return 1 - (2 * x - 1) * (2 * x - 1); }
    static float Sum(const std::vector<float>& fs);
    static float Product(const std::vector<float>& fs);
    static float SumTo(const std::vector<float>& fs, int index);
    static float ProductTo(const std::vector<float>& fs, int index, SeriesCondition condition = nullptr);
    static bool IsApprox(double a, double b);

    // ---- Vectors, screen and scene ----

    static engine::Vector2 Vec2(float x, float y);
    static engine::Vector3 Vec3(float x, float y, float z);
    static engine::Vector3 Vec3(float f);
    static engine::Vector3 ToVec3(const engine::Vector2& v, float z);
    static engine::Vector2 XY(const engine::Vector3& v);
    static engine::Vector3 SetX(const engine::Vector3& v, float x) { return {x, v.y, v.z}; }
    static engine::Vector2 SetX(const engine::Vector2& v, float x) { return {x, v.y}; }
    static engine::Vector3 SetY(const engine::Vector3& v, float y) { return {v.x, y, v.z}; }
    static engine::Vector2 SetY(const engine::Vector2& v, float y) { return {v.x, y}; }
    static engine::Vector3 SetZ(const engine::Vector3& v, float z) { return {v.x, v.y, z}; }
    static engine::Vector3 AddX(const engine::Vector3& v, float x) { return {v.x + x, v.y, v.z}; }
    static engine::Vector2 AddX(const engine::Vector2& v, float x) { return {v.x + x, v.y}; }
    static engine::Vector3 AddY(const engine::Vector3& v, float y) { return {v.x, v.y + y, v.z}; }
    static engine::Vector3 AddZ(const engine::Vector3& v, float z) { return {v.x, v.y, v.z + z}; }
    static engine::Vector3 InvertX(const engine::Vector3& v) { return {-v.x, v.y, v.z}; }
    static engine::Vector3 InvertY(const engine::Vector3& v) { return {v.x, -v.y, v.z}; }
    static engine::Vector3 InvertZ(const engine::Vector3& v) { return {v.x, v.y, -v.z}; }
    static engine::Vector3 ClampX(const engine::Vector3& v, float min, float max);
    static engine::Vector3 ClampZ(const engine::Vector3& v, float min, float max);
    static engine::Vector3 Scale(const engine::Vector3& v, const engine::Vector3& s) {
        return {v.x * s.x, v.y * s.y, v.z * s.z};
    }
    // An empty collection gives zero.
    static engine::Vector3 Average(const std::vector<engine::Vector3>& l);
    template <size_t N>
    static engine::Vector3 Average(const std::array<engine::Vector3, N>& l) {
        return Average(std::vector<engine::Vector3>(l.begin(), l.end()));
    }
    static engine::Vector3 AveragePositions(const std::vector<engine::Transform*>& l);
    // Counter-clockwise by degrees.
    static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);
    static engine::Vector3 ToScreen(const engine::Vector3& v);
    static engine::Vector3 ToWorld(const engine::Vector3& v);
    static engine::Vector2 PixelToScreenSpace(const engine::Vector2& v);
    static engine::Vector2 PixelToScreenZeroCenter(const engine::Vector2& v);
    static float PhysicalScreenSize();
    static engine::Vector2 DpiToResolution(float dpi);
    static float DpiFromResolution(const engine::Vector2& resolution, float screenSize);
    // Viewport x and y both within 0..1, edges included; depth is not tested.
    static bool IsPointOnScreen(const engine::Camera* c, const engine::Vector3& point);
    // Any corner of the bounds on screen.
    static bool IsVisibleToCamera(const engine::Bounds& rendererBounds, const engine::Camera* camera);
    template <class R>
        requires requires(const R& r) { engine::Bounds(r.bounds()); }
    static bool IsVisibleToCamera(const R& r, const engine::Camera* camera) {
        return IsVisibleToCamera(engine::Bounds(r.bounds()), camera);
    }
    static engine::Matrix4x4 WorldToMatrix(const engine::Transform* t);
    static engine::Matrix4x4 LocalToMatrix(const engine::Transform* t);
    static void SetLayerRecursive(engine::GameObject* go, int layer);
    // An unknown layer name is logged and changes nothing.
    static void SetLayerRecursive(engine::GameObject* go, const std::string& layerName);
    static bool IsInLayerMask(int layer, int mask);
    // Last child first, at the end of the frame.
    static void RemoveAllChildren(engine::Transform* a_parent);
    // Children last first: where condition holds and an action is given, the action runs and, with onlyFirst,
    // the walk doesn't go below that child; otherwise it goes below (deeper levels always use onlyFirst).
    static void RecursiveDo(engine::Transform* trans, const std::function<bool(engine::Transform*)>& condition,
                            const std::function<void(engine::Transform*)>& action, bool onlyFirst = true);
    static void CollectGarbage();
    static void Log(const std::string& message);

    // ---- Colours and curves ----

    static engine::Color SetAlpha(const engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }
    static std::string ToHexString(const engine::Color32& color);
    // "RRGGBB" (no leading '#'), alpha 1; a text that doesn't read is logged and gives opaque black.
    static engine::Color HexToColor(const std::string& hex);
    static float Duration(const engine::AnimationCurve& ac);
    static engine::AnimationCurve SetKey(const engine::AnimationCurve& ac, int keyIndex, float time, float value);
    static engine::AnimationCurve ShiftKey(const engine::AnimationCurve& ac, int keyIndex, float timeDelta);

private:
    template <class C, class W>
    static int WeightedIndex(const C& items, W weightOf) {
        float total = 0;
        for (const auto& e : items) total += weightOf(e);
        float r = engine::Random::Range(0.0f, total);
        float sum = 0;
        int i = 0;
        for (const auto& e : items) {
            sum += weightOf(e);
            if (sum > r) return i;
            ++i;
        }
        return static_cast<int>(std::size(items)) - 1;
    }
    static std::string AbbreviateText(double number, double m, int p);
};

}  // namespace game
