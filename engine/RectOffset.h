/*
 * Stores four whole-number paddings, zero by default, with their sums per axis and their field
 * descriptions.
 */
#pragma once
#include "engine/Fields.h"

namespace engine {

// Padding inside a layout, in interface units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    // Left 3 and right 5 give 8, the padding's whole share of the width.
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset& o) const = default;

    static void Describe(Fields<RectOffset>& f) {
        f.Field("left", &RectOffset::left).Field("right", &RectOffset::right);
        f.Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace engine
