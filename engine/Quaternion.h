#pragma once
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Mathf.h"
#include "engine/Vector3.h"

namespace engine {

// Unit rotation. Angles are degrees; Euler angles apply z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat toGlm() const { return glm::quat(w, x, y, z); }

    float operator[](int i) const;
    float& operator[](int i);

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each component in [0, 360).
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }

    static Quaternion AngleAxis(float angle, const Vector3& axis);
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Turns Vector3::forward onto `forward`, keeping `up` as close to up as it can; zero forward gives identity.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);

    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // All interpolations take the shorter way round.
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // Engine rule: q and a nearly identical q compare equal (q and -q do not).
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - kEpsilon; }

    static const Quaternion identity;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Applies rhs first, then lhs.
constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
}

inline Quaternion& operator*=(Quaternion& lhs, const Quaternion& rhs) { return lhs = lhs * rhs; }

inline Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
