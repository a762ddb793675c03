#pragma once
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/RectOffset.h"
#include "engine/TextAnchor.h"

namespace engine {

// Lines up the active children of its object in a row or a column, in child order, spacing apart inside the
// padding, placed by childAlignment. A child keeps its own size unless the group controls that axis; then it
// gets its LayoutElement's preferred size (else its minimum), never below the minimum.
class HorizontalOrVerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // Places the children now (also done when enabled and after every frame's updates).
    void Rebuild();

    static void Describe(Fields<HorizontalOrVerticalLayoutGroup>& f);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}
    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }

private:
    bool vertical;
};

}  // namespace engine
