#include "engine/Quaternion.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Degrees folded into [0, 360); float rounding must not leave exactly 360 or -0.
float WrapDegrees(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

}  // namespace

float Quaternion::operator[](int i) const {
    switch (i) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: detail::LogBadComponentIndex("Quaternion", i); return 0.0f;
    }
}

float& Quaternion::operator[](int i) {
    switch (i) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: {
            detail::LogBadComponentIndex("Quaternion", i);
            static thread_local float scratch;  // bad writes land here, not in a component
            return scratch = 0.0f;
        }
    }
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    float hx = ex * Mathf::Deg2Rad * 0.5f;
    float hy = ey * Mathf::Deg2Rad * 0.5f;
    float hz = ez * Mathf::Deg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero;
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;

    // The rotation matrix is Ry * Rx * Rz; only the entries that separate the three angles are needed.
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    double cosX = std::hypot(m10, m11);
    double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis, so put it all in y.
        az = 0.0;
        ay = m12 < 0.0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * kToDeg), WrapDegrees(ay * kToDeg), WrapDegrees(az * kToDeg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    float mag = axis.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half) / mag;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw) * Mathf::Rad2Deg;
    float s = std::sqrt(1.0f - cw * cw);
    if (s < 0.000001f) {
        axis = Vector3::right;  // no rotation: any axis will do
    } else {
        axis = Vector3(q.x / s, q.y / s, q.z / s);
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const float mag = forward.magnitude();
    if (mag < Vector3::kEpsilon) return identity;
    const Vector3 f = forward * (1 / mag);
    Vector3 r = Vector3::Cross(up, f);
    const float r2 = r.sqrMagnitude();
    if (r2 < 1e-12f) return FromToRotation(Vector3::forward, f);  // up is useless along forward
    r = r * (1 / std::sqrt(r2));
    const Vector3 u = Vector3::Cross(f, r);
    // The rotation whose matrix has the columns r, u, f (where x, y and z end up), read from the largest of
    // its four diagonal combinations so that the root is never of a small number. r, u and f are orthonormal,
    // so the result is unit to rounding.
    const float fourW = r.x + u.y + f.z, fourX = r.x - u.y - f.z, fourY = u.y - r.x - f.z, fourZ = f.z - r.x - u.y;
    int biggest = 0;
    float most = fourW;
    if (fourX > most) {
        most = fourX;
        biggest = 1;
    }
    if (fourY > most) {
        most = fourY;
        biggest = 2;
    }
    if (fourZ > most) {
        most = fourZ;
        biggest = 3;
    }
    const float big = std::sqrt(most + 1) * 0.5f, mult = 0.25f / big;
    switch (biggest) {
        case 0: return {(u.z - f.y) * mult, (f.x - r.z) * mult, (r.y - u.x) * mult, big};
        case 1: return {big, (r.y + u.x) * mult, (f.x + r.z) * mult, (u.z - f.y) * mult};
        case 2: return {(r.y + u.x) * mult, big, (u.z + f.y) * mult, (f.x - r.z) * mult};
        default: return {(f.x + r.z) * mult, (u.z + f.y) * mult, big, (r.y - u.x) * mult};
    }
}

Quaternion Quaternion::FromToRotation(const Vector3& fromDirection, const Vector3& toDirection) {
    float fromMag = fromDirection.magnitude(), toMag = toDirection.magnitude();
    if (fromMag < Vector3::kEpsilon || toMag < Vector3::kEpsilon) return identity;
    Vector3 a = fromDirection / fromMag, b = toDirection / toMag;
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return identity;
    if (d <= -1.0f + kEpsilon) {
        // Opposite: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    float s = std::sqrt((1.0f + d) * 2.0f);  // 2 cos(half angle)
    return Normalize({axis.x / s, axis.y / s, axis.z / s, s * 0.5f});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n2 = Dot(q, q);
    if (n2 < Mathf::Epsilon) return identity;
    // A division by one changes nothing: a unit rotation (an unturned parent) costs no division.
    if (n2 == 1) return {-q.x, -q.y, -q.z, q.w};
#if defined(__SSE2__)
    // The four divisions in one: each lane rounds as the single division would.
    alignas(16) float r[4];
    _mm_store_ps(r, _mm_div_ps(_mm_setr_ps(-q.x, -q.y, -q.z, q.w), _mm_set1_ps(n2)));
    return {r[0], r[1], r[2], r[3]};
#else
    return {-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2};
#endif
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float mag = std::sqrt(Dot(q, q));
    if (mag < Mathf::Epsilon) return identity;
    return Scaled(q, 1.0f / mag);
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(end, t)));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f) {
        d = -d;
        end = Scaled(b, -1.0f);
    }
    if (d > 0.9995f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(end, t)));  // sin(theta) too small to divide by
    float theta = std::acos(d);
    float s = std::sin(theta);
    return Normalize(Sum(Scaled(a, std::sin((1.0f - t) * theta) / s), Scaled(end, std::sin(t * theta) / s)));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
