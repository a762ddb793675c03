/*
 * A three-float vector for positions, directions and scales, with the same style of helpers as
 * Vector2 plus cross products, projections and turning. SlerpUnclamped and RotateTowards split
 * their inputs into length and unit direction, let TurnTowards rotate the direction, and then
 * scale the result by an interpolated or stepped length. Both fall back to straight-line movement
 * when an input is too short to have a direction. SmoothDamp relies on a velocity that the caller
 * keeps from one call to the next.
 */
#pragma once
#include <cmath>

#include <glm/vec3.hpp>

#include "engine/Mathf.h"
#include "engine/Vector2.h"

namespace engine {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    // Below this length a vector counts as having no direction, in normalized() as well as in the
    // slerp and rotation code; its square limits operator==.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
    constexpr Vector3(float x, float y) : x(x), y(y), z(0) {}
    // Implicit both ways, like the engine: a Vector2 is a Vector3 on the z = 0 plane.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}
    // Drops z without notice, so a Vector3 passed where a Vector2 is expected loses its depth.
    constexpr operator Vector2() const { return {x, y}; }
    // Explicit, unlike the Vector2 conversions, so a change from glm types stays visible at the
    // call.
    explicit constexpr Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 toGlm() const { return {x, y, z}; }

    float operator[](int i) const {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        detail::LogBadComponentIndex("Vector3", i);
        return 0.0f;
    }
    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        detail::LogBadComponentIndex("Vector3", i);
        static thread_local float scratch;  // bad writes land here, not in a component
        // Cleared on each bad access, so the reference handed out starts at 0 whatever was written
        // before.
        return scratch = 0.0f;
    }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float mag = magnitude();
        // The zero vector stays zero here, so callers that need a unit result must check for it.
        return mag > kEpsilon ? Vector3(x / mag, y / mag, z / mag) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    static Vector3 Normalize(const Vector3& v) { return v.normalized(); }
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // Approximate, like the engine: nearly coincident points compare equal.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < kEpsilon * kEpsilon; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and zero when they are parallel. Order matters, as swapping
    // them flips the sign: Cross(right, up) is forward, Cross(up, right) is back.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Magnitude(const Vector3& v) { return v.magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Returns the target itself when it is within reach, so repeated calls arrive exactly. A
    // negative step moves away without limit.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
        Vector3 d = target - current;
        float sqDist = d.sqrMagnitude();
        // Without the zero test, coinciding points and a negative step would divide by zero below.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + d / std::sqrt(sqDist) * maxDistanceDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // The root is taken only for vectors that are too long; (0, 6, 8) limited to 5 becomes (0,
        // 3, 4).
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
    // Unsigned, in degrees; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < kEpsilonNormalSqrt) return 0.0f;
        // The clamp keeps rounding from handing acos a value outside -1 to 1, which would yield
        // NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Sign follows the rotation about `axis` (clockwise seen from the tip, as the frame is left-handed).
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product counts, so the axis may have any length above zero.
        // From right to up about forward the cross product is forward itself, which gives +90;
        // about back it gives -90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) gives
    // 6 / 4 = 1.5, hence (3, 0, 0).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Vector3();
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        float sq = Dot(planeNormal, planeNormal);
        // A normal near zero defines no plane, so the vector comes back unchanged, whereas Project
        // returns zero in the same case.
        if (sq < Mathf::Epsilon) return v;
        return v - planeNormal * (Dot(v, planeNormal) / sq);
    }
    // Flips the part of the direction along inNormal and keeps the rest. The normal must have unit
    // length, since nothing here normalizes it.
    static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
        return inNormal * (-2.0f * Dot(inNormal, inDirection)) + inDirection;
    }
    // Direction turns along the great circle, length interpolates linearly.
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Turns by at most maxRadiansDelta (negative turns away) and changes length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    // target is taken by value because the body moves it when the speed limit applies.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity, float deltaTime = Time::deltaTime);

    static const Vector3 zero, one, forward, back, up, down, left, right, positiveInfinity, negativeInfinity;

private:
    // Unit direction `angle` radians from unit `from` towards unit `to` (dot = their dot product).
    static Vector3 TurnTowards(const Vector3& from, const Vector3& to, float dot, float angle);
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

constexpr Vector3 operator*(float d, const Vector3& v) { return v * d; }

// Both directions must be unit length and dot must belong to them. The part of `to` perpendicular
// to `from` becomes a second axis, and cosine and sine combine the two, so the result is again a
// unit vector.
inline Vector3 Vector3::TurnTowards(const Vector3& from, const Vector3& to, float dot, float angle) {
    Vector3 side = to - from * dot;
    // Nothing usable is left after the subtraction, and normalizing it would give zero and lose
    // the turn.
    if (side.sqrMagnitude() < 1e-12f) {
        // Parallel or opposite: any perpendicular plane will do.
        side = Cross(from, Vector3::up);
        // `from` runs along up itself, so that cross product vanished too; right cannot be
        // parallel to it as well.
        if (side.sqrMagnitude() < 1e-12f) side = Cross(from, Vector3::right);
    }
    side.Normalize();
    return from * std::cos(angle) + side * std::sin(angle);
}

inline Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lenA = a.magnitude(), lenB = b.magnitude();
    // A vector without length has no direction to turn, and dividing by its length below would
    // fail.
    if (lenA < kEpsilon || lenB < kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 da = a / lenA, db = b / lenB;
    float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    float theta = std::acos(dot);
    // From (2, 0, 0) to (0, 4, 0) at t = 0.5 the direction turns 45 degrees and the length is 3,
    // giving about (2.12, 2.12, 0). A t above 1 carries the turn on past b.
    return TurnTowards(da, db, dot, theta * t) * (lenA + (lenB - lenA) * t);
}

inline Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                      float maxMagnitudeDelta) {
    float lenA = current.magnitude(), lenB = target.magnitude();
    // The angle limit has no meaning without a direction, so only maxMagnitudeDelta applies here.
    if (lenA < kEpsilon || lenB < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vector3 da = current / lenA, db = target / lenB;
    float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    float theta = std::acos(dot);
    // Never past the target, and turning away stops at the opposite direction.
    float angle = Mathf::Max(Mathf::Min(maxRadiansDelta, theta), theta - Mathf::PI);
    // With theta = 1 and maxRadiansDelta = -5 the angle becomes 1 - PI, about -2.14, which points
    // exactly away from the target. Length is stepped separately, so a vector can finish turning
    // before it reaches the target's length.
    return TurnTowards(da, db, dot, angle) * Mathf::MoveTowards(lenA, lenB, maxMagnitudeDelta);
}

inline Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                                   float maxSpeed, float deltaTime) {
    // A zero smoothTime would make omega infinite; the floor turns it into a very fast approach
    // instead.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // Scales the whole vector, so the direction of travel is kept. With maxSpeed 2 and smoothTime
    // 0.5, a distance of 10 is treated as 1.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;

    Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    // Reads the old velocity through temp, so these three lines must keep their order. With
    // deltaTime 0, temp is zero and exp is 1, leaving position and velocity unchanged.
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = target + (change + temp) * exp;

    // Never overshoot: snap and stop.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // The dot product is positive when output lies beyond the goal as seen from current.
        // Clearing the velocity keeps the next call from carrying on past it.
        output = originalTo;
        currentVelocity = Vector3();
    }
    return output;
}

}  // namespace engine
