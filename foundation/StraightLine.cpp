/*
 * Feeds a line renderer with the positions of the objects under a container. Enabling the
 * component redraws once; after that Update redraws only while autoUpdate is set. Both go through
 * Refresh, which rebuilds the whole point list each time.
 */
#include "foundation/StraightLine.h"

#include "engine/ComponentRegistry.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace game {

HAVLOK_COMPONENT(game::StraightLine)

void StraightLine::Describe(engine::Fields<StraightLine>& f) {
    f.Field("pointContainer", &StraightLine::pointContainer);
    f.Field("autoUpdate", &StraightLine::autoUpdate);
    f.Field("loop", &StraightLine::loop);
    f.Field("offset", &StraightLine::offset);
}

void StraightLine::OnEnable() {
    Refresh();
}

void StraightLine::Update() {
    if (autoUpdate) Refresh();
}

void StraightLine::Refresh() {
    // Looked up on first need and kept; while none is found, each refresh tries again.
    if (!line) line = GetComponent<engine::LineRenderer>();
    if (!line) {
        engine::Debug::LogError("[StraightLine] " + name() + " has no line renderer");
        return;
    }
    engine::Transform* container = pointContainer ? pointContainer.get() : transform();
    // The container itself comes first; the line runs through everything under it, switched off or not.
    std::vector<engine::Transform*> all = container->GetComponentsInChildren<engine::Transform>(true);
    points.clear();
    for (size_t i = 1; i < all.size(); ++i) points.push_back(all[i]->position() + offset);
    // An empty list has no front to copy. Three points become four, the last equal to the first.
    if (loop && !points.empty()) points.push_back(points.front());
    line->SetPositions(points);
}

}  // namespace game
