#pragma once
#include "engine/Vector3.h"

namespace engine {

// An axis-aligned box, as a renderer's or collider's world bounds.
struct Bounds {
    Vector3 center;
    Vector3 extents;   // half the size

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
};

}  // namespace engine
