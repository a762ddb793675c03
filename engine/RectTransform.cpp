#include "engine/RectTransform.h"

#include <cmath>

#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::RectTransform)

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin);
    f.Field("anchorMax", &RectTransform::anchorMax);
    f.Field("anchoredPosition", &RectTransform::describedAnchoredPosition);
    f.Field("sizeDelta", &RectTransform::sizeDelta);
    f.Field("pivot", &RectTransform::pivot);
}

void RectTransform::Awake() {
    if (!std::isnan(describedAnchoredPosition.x) && !std::isnan(describedAnchoredPosition.y))
        SetAnchoredPosition(describedAnchoredPosition);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    // The versions are compared before the kept pointer is read: a removed component changes them.
    if (p != parentSeen || (p && p->gameObject()->ComponentsVersion() != parentVersion) ||
        (parentRectFound && parentRectFound->IsDestroyed())) {
        parentSeen = p;
        parentVersion = p ? p->gameObject()->ComponentsVersion() : ~0u;
        parentRectFound = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return parentRectFound;
}

void RectTransform::FindOwnParts() const {
    const GameObject* g = gameObject();
    if (ownVersion == g->ComponentsVersion() && !(ownCanvas && ownCanvas->IsDestroyed()) &&
        !(ownGroup && ownGroup->IsDestroyed()))
        return;
    ownVersion = g->ComponentsVersion();
    ownCanvas = g->GetComponent<Canvas>();
    ownGroup = nullptr;
    moreGroups = false;
    for (const auto& c : g->Components()) {
        auto* group = c->IsDestroyed() ? nullptr : dynamic_cast<CanvasGroup*>(c.get());
        if (!group) continue;
        if (ownGroup) {
            moreGroups = true;
            break;
        }
        ownGroup = group;
    }
}

Canvas* RectTransform::OwnCanvas() const {
    FindOwnParts();
    return ownCanvas;
}

CanvasGroup* RectTransform::OwnGroup(bool& more) const {
    FindOwnParts();
    more = moreGroups;
    return ownGroup;
}

Rect RectTransform::rect() const {
    Vector2 size;
    // A root canvas drawn over the screen covers it, whatever its own values say.
    Canvas* canvas = OwnCanvas();
    if (canvas && canvas->isRootCanvas() && canvas->renderMode != RenderMode::WorldSpace) {
        size = canvas->ScreenSizeInUnits();
    } else {
        const RectTransform* parent = parentRect();
        Vector2 parentSize = parent ? parent->rect().size() : Vector2();
        size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return pr.min() + pr.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform()->localPosition();
    return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Vector2 p = AnchorReference() + position;
    transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
    Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    GetLocalCorners(corners);
    for (auto& c : corners) c = transform()->TransformPoint(c);
}

}  // namespace engine
