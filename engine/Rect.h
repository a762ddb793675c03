/*
 * Holds a rectangle as a corner and a size. Edges, centre and far corner are computed from these
 * four floats on request, so changing a field leaves nothing stale.
 */
#pragma once
#include "engine/Fields.h"
#include "engine/Vector2.h"

namespace engine {

// An axis-aligned rectangle: position is its minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(const Vector2& position, const Vector2& size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    // Edges 2 and 5 on x become x 2 and width 3. Reversed edges are not swapped and give a
    // negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included on the minimum side only, as the engine does.
    constexpr bool Contains(const Vector2& p) const {
        // With x 0 and width 10, 0 is inside and 10 is not, so two rectangles side by side never
        // both claim their shared edge. A zero or negative size contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect& o) const = default;

    static void Describe(Fields<Rect>& f) {
        f.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
    }
};

}  // namespace engine
