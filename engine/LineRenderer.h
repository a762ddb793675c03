#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace engine {

// A line through a list of points. Nothing is drawn: the points are kept for whoever reads them. A new line
// has two points, at the origin and one unit forward, as the engine's did.
class LineRenderer : public Component {
public:
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points start at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    // An index outside the line is logged and ignored (reads give the origin).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces the whole line.
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    const std::vector<Vector3>& GetPositions() const { return positions; }

    static void Describe(Fields<LineRenderer>& f);

private:
    std::vector<Vector3> positions{Vector3(0, 0, 0), Vector3(0, 0, 1)};
};

}  // namespace engine
