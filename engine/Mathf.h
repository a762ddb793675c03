/*
 * Scalar float and int maths gathered as static functions, so there is no object and no state of
 * its own. The one outside input is Time::deltaTime, which the damping functions read as a default
 * argument, afresh at each call that omits it. Interpolation goes through Clamp01, and
 * float-to-int conversion goes through ToInt, so range handling sits in one place each. Calls with
 * mixed int and float arguments are forwarded to the float overloads by constrained templates.
 */
#pragma once
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

#include "engine/Time.h"

namespace engine {

// Mixed int/float arguments (Clamp(x, 0, 1)) resolve to the float overloads, as callers expect.
template <class... T>
concept MathfMixedArgs = (std::is_arithmetic_v<T> && ...) && (std::is_floating_point_v<T> || ...);

// Scalar helpers with the engine's names and edge-case behaviour.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    // The smallest positive denormal float, not the gap between 1 and the next float. Adding it to
    // an ordinary value changes nothing, so it cannot serve as a general tolerance; Approximately
    // scales its own.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;

    // The lower bound is tested first, so with min > max a value below min gives min. NaN fails
    // both tests and comes back as NaN.
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    // An all-int call does not meet the constraint and stays with the int overload; an all-float
    // call prefers the plain function. Without this template, Clamp(0.5f, 0, 1) would be ambiguous
    // between the two. Doubles are narrowed to float here.
    template <class A, class B, class C>
        requires MathfMixedArgs<A, B, C>
    static float Clamp(A value, B min, C max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    // t is not limited, so values outside 0..1 extrapolate: from 10 to 20 with t = 1.5 gives 25,
    // where Lerp stops at 20.
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float LerpAngle(float a, float b, float t);
    // 0 when a == b, so a degenerate range never yields NaN.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Cubic easing with zero slope at both ends. For t = 0.25 the weight is -2 * 0.015625 + 3 *
    // 0.0625 = 0.15625, so going from 0 to 10 gives 1.5625.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Snapping within maxDelta prevents overshooting: towards 10 in steps of 3, 2 becomes 5, then
    // 8, then exactly 10. A negative maxDelta moves away from the target.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Critically damped spring; currentVelocity carries the state between calls.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::deltaTime);

    // Shortest signed difference in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);

    // The tolerance grows with the larger magnitude, about 0.001 for values near 1000. The Epsilon
    // * 8 floor keeps it above zero, without which the strict < would make 0 differ from 0.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) <
               std::fmax(0.000001f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f);
    static int RoundToInt(float f) { return ToInt(Round(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Flooring before the conversion matters for negatives: -1.5 gives -2, while a bare cast would
    // truncate to -1.
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }

    static float Abs(float f) { return std::fabs(f); }
    // The lowest int has no positive counterpart and negating it would overflow, so it maps to the
    // highest int.
    static int Abs(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : (v < 0 ? -v : v); }
    // Zero counts as positive and gives 1, not 0.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    template <class A, class B>
        requires MathfMixedArgs<A, B>
    static float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <class A, class B>
        requires MathfMixedArgs<A, B>
    static float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
    // An empty list gives 0, like the engine.
    static float Min(std::initializer_list<float> values);
    static float Max(std::initializer_list<float> values);
    static int Min(std::initializer_list<int> values);
    static int Max(std::initializer_list<int> values);

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // A power of two has a single bit set, which value - 1 clears: 8 & 7 is 0, but 6 & 5 is 4. The
    // value > 0 test keeps out zero, which would pass the bit test.
    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);

    // Gradient noise in [0, 1], 0.5 on integer lattice points; the same input always gives the same value.
    static float PerlinNoise(float x, float y);

private:
    // Saturating float -> int; NaN gives 0 instead of undefined behaviour.
    static int ToInt(float f) {
        if (std::isnan(f)) return 0;
        // The literal rounds to 2147483648 as a float, so >= catches the first value that does not
        // fit. The next float below it is 2147483520, which converts exactly.
        if (f >= 2147483647.0f) return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }
};

namespace detail {
// Out-of-range component access on a vector/colour: logged once per call, never a crash.
void LogBadComponentIndex(const char* type, int index);
}  // namespace detail

}  // namespace engine
