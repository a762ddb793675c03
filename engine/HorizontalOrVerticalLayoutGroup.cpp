/*
 * Places children in a row or column in two passes. Rebuild first collects the children that take
 * part with their sizes, since the total length must be known before the first can be placed. It
 * then walks them again, turning a running offset from the top-left corner into each child's
 * anchors, size and position.
 */
#include "engine/HorizontalOrVerticalLayoutGroup.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Describe(Fields<HorizontalOrVerticalLayoutGroup>& f) {
    f.Field("padding", &HorizontalOrVerticalLayoutGroup::padding);
    f.Field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment, kTextAnchorNames);
    f.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    f.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    f.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

namespace {
// A negative minimum or preferred size counts as unset. Preferred 50 with minimum 80 gives 80; no
// preferred with minimum 30 gives 30, even if the child is now 100.
float ControlledSize(float current, float minimum, float preferred) {
    float size = preferred >= 0 ? preferred : (minimum >= 0 ? minimum : current);
    return minimum >= 0 ? Mathf::Max(size, minimum) : size;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::Rebuild() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    struct Item {
        RectTransform* rt;
        Vector2 size;
    };
    std::vector<Item> items;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        auto* rt = child->GetComponent<RectTransform>();
        if (!child->activeSelf() || !rt) continue;
        auto* le = child->GetComponent<LayoutElement>();
        if (le && le->enabled() && le->ignoreLayout) continue;
        Vector2 size = rt->rect().size();
        if (le && le->enabled()) {
            if (childControlWidth) size.x = ControlledSize(size.x, le->minWidth, le->preferredWidth);
            if (childControlHeight) size.y = ControlledSize(size.y, le->minHeight, le->preferredHeight);
        }
        items.push_back({rt, size});
    }
    // Also keeps the unsigned items.size() - 1 below from wrapping round.
    if (items.empty()) return;

    int a = vertical ? 1 : 0;   // the axis the children line up on
    Rect area = own->rect();
    Vector2 inner{area.width - padding.horizontal(), area.height - padding.vertical()};
    float total = spacing * static_cast<float>(items.size() - 1);
    for (auto& it : items) total += it.size[a];
    int anchor = static_cast<int>(childAlignment);
    // The anchor counts row by row, three to a row: value 5 gives alignX 1 and alignY 0.5.
    float alignX = static_cast<float>(anchor % 3) * 0.5f;   // 0 left, 1 right
    float alignY = static_cast<float>(anchor / 3) * 0.5f;   // 0 top, 1 bottom
    // The free length goes before the first child by alignment: three children of 80 with spacing
    // 10 in 300 leave 40, so centred they start at 20, 110 and 200. Children that are too long
    // make this negative and spill out.
    float along = (inner[a] - total) * (a == 0 ? alignX : alignY);

    for (auto& it : items) {
        // Measured from the top-left corner, x to the right and y downwards.
        Vector2 offset;
        if (a == 0) {
            offset = {padding.left + along, padding.top + (inner.y - it.size.y) * alignY};
            along += it.size.x + spacing;
        } else {
            offset = {padding.left + (inner.x - it.size.x) * alignX, padding.top + along};
            along += it.size.y + spacing;
        }
        RectTransform* rt = it.rt;
        // With both anchors on one point sizeDelta is the whole size, so the next Rebuild reads
        // the same size back.
        rt->anchorMin = rt->anchorMax = Vector2(0, 1);
        rt->sizeDelta = it.size;
        // The position is that of the pivot, with y upwards: offset (20, 10), size 80 by 40 and a
        // central pivot give (60, -30).
        rt->SetAnchoredPosition(
            {offset.x + rt->pivot.x * it.size.x, -(offset.y + (1.0f - rt->pivot.y) * it.size.y)});
    }
}

}  // namespace engine
