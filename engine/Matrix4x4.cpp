/*
 * Builds, reads and applies 4x4 transforms on top of glm. TRS composes a matrix from its parts,
 * and the multiply functions choose through the fourth component whether translation takes part.
 */
#include "engine/Matrix4x4.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Log.h"

namespace engine {

// The rightmost factor acts first. With scale 2, no rotation and position 10 along x, a point at x
// = 1 goes to 2 and then to 12.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    glm::mat4 t = glm::translate(glm::mat4(1.0f), position.toGlm());
    glm::mat4 r = glm::mat4_cast(rotation.toGlm());
    glm::mat4 s = glm::scale(glm::mat4(1.0f), scale.toGlm());
    return Matrix4x4(t * r * s);
}

float Matrix4x4::operator()(int row, int column) const {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        Debug::LogError("Matrix4x4: index (" + std::to_string(row) + ", " + std::to_string(column) +
                        ") is out of range");
        return 0;
    }
    // glm stores columns first, hence the swapped indices; the translation is read at column 3,
    // rows 0 to 2.
    return m[column][row];
}

// w = 1 lets the translation apply. The resulting w is dropped without a divide, so this suits
// affine matrices, not projections.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    glm::vec4 r = m * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

// w = 0 cancels the translation column, leaving rotation and scale for directions and offsets.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    glm::vec4 r = m * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

// Needs a non-zero determinant, which a TRS with a zero scale on one axis does not have.
Matrix4x4 Matrix4x4::inverse() const { return Matrix4x4(glm::inverse(m)); }

}  // namespace engine
