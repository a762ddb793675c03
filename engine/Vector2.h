/*
 * A two-float vector with the arithmetic, interpolation and angle helpers that game code needs,
 * all inline. Most operations return a new value; the compound assignments, Normalize, Set and the
 * writable index change the vector in place. Lengths are compared squared where possible, so a
 * root is taken only when its result is used. SmoothDamp is the one helper that carries state
 * between calls, through a velocity the caller owns.
 */
#pragma once
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    // Shortest length that normalized() still divides by; its square is the distance limit of
    // operator==.
    static constexpr float kEpsilon = 0.00001f;
    // Angle() compares this with the product of the two lengths, so short but usable vectors still
    // give an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    explicit constexpr Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    glm::vec2 toGlm() const { return {x, y}; }

    float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        detail::LogBadComponentIndex("Vector2", i);
        return 0.0f;
    }
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        detail::LogBadComponentIndex("Vector2", i);
        static thread_local float scratch;  // bad writes land here, not in x or y
        // Zeroed on each bad access, so a value written through an earlier bad index is not read
        // back. Being thread_local, it is not shared between threads.
        return scratch = 0.0f;
    }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        float mag = magnitude();
        // A vector too short to have a reliable direction becomes zero instead of being divided by
        // a length near 0.
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Approximate, like the engine: nearly coincident points compare equal.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < kEpsilon * kEpsilon; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Steps along the straight line and lands exactly on the target once it is within reach. From
    // (0, 0) to (3, 4) with a step of 2 the distance is 5, so the result is (1.2, 1.6). A negative
    // step moves away from the target.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        Vector2 d = target - current;
        float sqDist = d.sqrMagnitude();
        // The zero test also protects the division below when the step is negative and the points
        // coincide.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned, in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to) {
        // The root of the product equals the product of the two lengths, for one root instead of
        // two.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
        // return NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the z of the cross product: from (1, 0) to (0, 1) it is 1, which
        // gives +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A quarter turn counter-clockwise at the same length: (1, 0) becomes (0, 1).
    static Vector2 Perpendicular(const Vector2& d) { return {-d.y, d.x}; }
    // inNormal must have unit length, or the result is scaled wrongly. (1, -1) against (0, 1) has
    // a dot of -1, so (0, 2) is added and the result is (1, 1).
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // The caller keeps currentVelocity between calls and passes the same variable each time. The
    // default deltaTime is read anew at every call.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime);

    // Only declared here, because the type is still incomplete inside its own body; the
    // definitions follow the class.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

constexpr Vector2 operator*(float d, const Vector2& v) { return v * d; }

inline Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: for x = 1 the divisor is 2.715, giving about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector2 change = current - target;
    Vector2 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // Caps the distance the spring sees, which limits the speed. With the default infinite
    // maxSpeed this does not trigger.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    // The spring now aims at a point no farther than maxChange away; originalTo keeps the real
    // goal for the overshoot test.
    target = current - change;

    // Must be computed before currentVelocity is overwritten, since the output needs the old
    // velocity. From 0 to 10 at rest, with smoothTime 1 and deltaTime 0.5, temp is -10, the new
    // velocity about 7.37 and the output about 2.63.
    Vector2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector2 output = target + (change + temp) * exp;

    // Never overshoot: snap and stop.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = Vector2();
    }
    return output;
}

}  // namespace engine
