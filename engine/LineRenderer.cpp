/*
 * Keeps a line's points in a vector and guards access by index. Size changes go through
 * SetPositionCount or a whole replacement, never through SetPosition, so a caller must set the
 * count before it writes further points.
 */
#include "engine/LineRenderer.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace engine {

HAVLOK_COMPONENT(engine::LineRenderer)

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    // Tested while still signed: cast first, -1 would become a huge size_t. With two points, the
    // valid indices are 0 and 1.
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("[LineRenderer] point " + std::to_string(index) + " is outside a line of " +
                        std::to_string(positionCount()));
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("[LineRenderer] point " + std::to_string(index) + " is outside a line of " +
                        std::to_string(positionCount()));
        // The origin can also be a real point, so the result alone doesn't tell a caller that the
        // index was bad.
        return {};
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    f.Field("positions", &LineRenderer::positions);
}

}  // namespace engine
