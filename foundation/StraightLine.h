#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Vector3.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace game {

// Draws its line through the objects under a container, in hierarchy order.
class StraightLine : public engine::Component {
public:
    engine::Ref<engine::Transform> pointContainer;   // none: its own transform
    bool autoUpdate = false;                         // redraw every frame
    bool loop = false;                               // close the line on its first point
    engine::Vector3 offset;                          // added to every point

    static void Describe(engine::Fields<StraightLine>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();

    engine::Ref<engine::LineRenderer> line;
    std::vector<engine::Vector3> points;
};

}  // namespace game
