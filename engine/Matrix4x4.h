#pragma once
#include <glm/mat4x4.hpp>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

// A 4x4 transformation matrix, column vectors (a point is transformed as M * p), as the engine's.
struct Matrix4x4 {
    glm::mat4 m{1.0f};

    Matrix4x4() = default;
    explicit Matrix4x4(const glm::mat4& g) : m(g) {}

    static Matrix4x4 identity() { return Matrix4x4(); }
    // Translation, then rotation, then scale applied to a point first.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    // Element at (row, column); indices outside 0..3 are logged and read 0.
    float operator()(int row, int column) const;
    Vector3 GetPosition() const { return {m[3][0], m[3][1], m[3][2]}; }
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    Matrix4x4 inverse() const;
};

}  // namespace engine
