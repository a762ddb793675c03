/*
 * Works out an interface element's rectangle from its anchors, its size delta and its parent's
 * rectangle, and converts between anchored and local positions. Rectangles and canvases are found
 * by recursion up the parents. Two kinds of cache keep this cheap: component lookups last until a
 * version number changes, and results tagged with a pass number last for that pass. Pass 0 never
 * reads or stores the pass results, so plain calls see the current values.
 */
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
    // NaN marks a description that gave no anchoredPosition; the transform's local position then
    // stays as it is.
    if (!std::isnan(describedAnchoredPosition.x) && !std::isnan(describedAnchoredPosition.y))
        SetAnchoredPosition(describedAnchoredPosition);
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform()->parent();
    // The versions are compared before the kept pointer is read: a removed component changes them.
    if (p != parentSeen || (p && p->gameObject()->ComponentsVersion() != parentVersion) ||
        (parentRectFound && parentRectFound->IsDestroyed())) {
        parentSeen = p;
        // With no parent the version is reset to the starting value, and the null result is kept
        // until a parent appears.
        parentVersion = p ? p->gameObject()->ComponentsVersion() : ~0u;
        parentRectFound = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return parentRectFound;
}

void RectTransform::FindOwnParts() const {
    const GameObject* g = gameObject();
    // The version alone does not settle it: a kept canvas or group may already be marked destroyed
    // while the version is unchanged, so both are asked as well.
    if (ownVersion == g->ComponentsVersion() && !(ownCanvas && ownCanvas->IsDestroyed()) &&
        !(ownGroup && ownGroup->IsDestroyed()))
        return;
    ownVersion = g->ComponentsVersion();
    ownCanvas = g->GetComponent<Canvas>();
    ownGroup = nullptr;
    moreGroups = false;
    // Destroyed components are skipped. The first living group is kept, and the search stops at a
    // second one, because callers need only know that there are more.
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

void RectTransform::FindPartsForPass(unsigned pass) const {
    // The first question of a pass refreshes the own parts and the parent's rectangle together;
    // later ones in that pass skip even the version checks. This relies on callers using a new
    // number after any change to the hierarchy.
    if (pass != 0 && pass == partsPass) return;
    FindOwnParts();
    parentRect();
    partsPass = pass;
}

RectTransform* RectTransform::ParentRectInPass(unsigned pass) const {
    if (pass == 0) return parentRect();
    FindPartsForPass(pass);
    return parentRectFound;
}

Canvas* RectTransform::OwnCanvasInPass(unsigned pass) const {
    if (pass == 0) return OwnCanvas();
    FindPartsForPass(pass);
    return ownCanvas;
}

CanvasGroup* RectTransform::OwnGroupInPass(unsigned pass, bool& more) const {
    if (pass == 0) return OwnGroup(more);
    FindPartsForPass(pass);
    more = moreGroups;
    return ownGroup;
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

void RectTransform::CanvasesInPass(unsigned pass, Canvas*& nearest, Canvas*& root) const {
    if (pass != 0 && pass == canvasPass) {
        nearest = passNearest;
        root = passRoot;
        return;
    }
    // What lies above first: through the parent's rectangle, or, above the last rectangle, asking each object.
    Canvas* aboveNearest = nullptr;
    // Going upwards, the first canvas met is the nearest and the last one met is the outermost.
    Canvas* aboveRoot = nullptr;
    if (const RectTransform* parent = ParentRectInPass(pass)) {
        parent->CanvasesInPass(pass, aboveNearest, aboveRoot);
    } else {
        for (const Transform* t = transform()->parent(); t; t = t->parent())
            if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
                if (!aboveNearest) aboveNearest = c;
                aboveRoot = c;
            }
    }
    Canvas* own = OwnCanvasInPass(pass);
    // The own canvas wins as nearest, but is root only when nothing above has one. For canvas A
    // above canvas B, an element under B gets nearest B and root A, while A itself gets A for
    // both.
    nearest = own ? own : aboveNearest;
    root = aboveRoot ? aboveRoot : own;
    if (pass != 0) {
        canvasPass = pass;
        passNearest = nearest;
        passRoot = root;
    }
}

Rect RectTransform::RectInPass(unsigned pass) const {
    if (pass != 0 && pass == rectPass) return passRect;
    Vector2 size;
    // A root canvas drawn over the screen covers it, whatever its own values say.
    Canvas* canvas = OwnCanvasInPass(pass);
    // In a pass the canvases above are known already: the own canvas is a root when it is the outermost.
    auto isRoot = [&] {
        // This lookup never asks for a rectangle, so calling it from within RectInPass cannot loop
        // back here.
        if (pass == 0) return canvas->isRootCanvas();
        Canvas* nearest = nullptr;
        Canvas* root = nullptr;
        CanvasesInPass(pass, nearest, root);
        return root == canvas;
    };
    if (canvas && canvas->renderMode != RenderMode::WorldSpace && isRoot()) {
        size = canvas->ScreenSizeInUnitsAsRoot();
    } else {
        const RectTransform* parent = ParentRectInPass(pass);
        Vector2 parentSize = parent ? parent->RectInPass(pass).size() : Vector2();
        // The anchors take a share of the parent and sizeDelta is added: a parent 200 wide,
        // anchors 0.25 to 0.75 and a delta of 10 give 110. Equal anchors leave just sizeDelta, and
        // without a parent rectangle the share is zero.
        size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    }
    // The origin is the pivot, so width 110 with pivot 0.5 runs from -55 to 55.
    const Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (pass != 0) {
        rectPass = pass;
        passRect = r;
    }
    return r;
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    // The reference point lies between the anchors in proportion to the pivot. Both anchors at (0,
    // 1) in a centred 200 by 100 parent give (-100, 50), its top-left corner.
    Vector2 anchor{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
                   anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return pr.min() + pr.size() * anchor;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3& p = transform()->localPosition();
    return Vector2(p.x, p.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // The inverse of anchoredPosition: nothing is stored but the transform's local position, and
    // its z is kept. A later change to anchors, pivot or parent size therefore changes the
    // anchored position read back.
    Vector2 p = AnchorReference() + position;
    transform()->SetLocalPosition({p.x, p.y, transform()->localPosition().z});
}

void RectTransform::LocalCornersInPass(std::array<Vector3, 4>& corners, unsigned pass) const {
    Rect r = RectInPass(pass);
    corners[0] = Vector3(r.xMin(), r.yMin(), 0);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0);
}

void RectTransform::WorldCornersInPass(std::array<Vector3, 4>& corners, unsigned pass) const {
    LocalCornersInPass(corners, pass);
    // The corners are built in local space first, then each is replaced by its world position.
    for (auto& c : corners) c = transform()->TransformPoint(c);
}

}  // namespace engine
