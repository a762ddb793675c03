#pragma once
#include <array>
#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Transform;

// The rectangle of an interface element, beside its Transform. Its position is the transform's local
// position; anchoredPosition is that position seen from the anchors' reference point in the parent's rectangle.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // In the element's own space, around its pivot.
    Rect rect() const { return RectInPass(0); }
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const { LocalCornersInPass(corners, 0); }
    void GetWorldCorners(std::array<Vector3, 4>& corners) const { WorldCornersInPass(corners, 0); }
    // The same values for one pass of the pointer test over the graphics (numbered from 1; 0 is no pass): a
    // rectangle is worked out once in a pass, since the graphics of a panel share their parents, and the
    // pass reads it again from here. Nothing a pass does changes a rectangle; each new pass works it out anew.
    Rect RectInPass(unsigned pass) const;
    void LocalCornersInPass(std::array<Vector3, 4>& corners, unsigned pass) const;
    void WorldCornersInPass(std::array<Vector3, 4>& corners, unsigned pass) const;
    // The rectangle of the parent object, when it has one.
    RectTransform* parentRect() const;
    // The canvas and the first canvas group on this object, when it has them; several groups set `more`.
    // Both are kept until the object's components change, since the interface asks for them every frame.
    Canvas* OwnCanvas() const;
    CanvasGroup* OwnGroup(bool& more) const;
    // The nearest canvas on this object or above it and the outermost one, for one pass as above.
    void CanvasesInPass(unsigned pass, Canvas*& nearest, Canvas*& root) const;
    // The same three for one pass: looked for again at its first question only, since nothing in a pass adds,
    // removes or moves objects or components.
    RectTransform* ParentRectInPass(unsigned pass) const;
    Canvas* OwnCanvasInPass(unsigned pass) const;
    CanvasGroup* OwnGroupInPass(unsigned pass, bool& more) const;

    std::string TypeName() const override { return "RectTransform"; }
    static void Describe(Fields<RectTransform>& f);

protected:
    void Awake() override;

private:
    Vector2 AnchorReference() const;
    void FindOwnParts() const;
    void FindPartsForPass(unsigned pass) const;
    // A description's anchoredPosition waits here until Awake, when the parent's rectangle is known.
    Vector2 describedAnchoredPosition{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};

    // Found again when this object's (or the parent's) components change or the parent changes.
    mutable Canvas* ownCanvas = nullptr;
    mutable CanvasGroup* ownGroup = nullptr;
    mutable bool moreGroups = false;
    mutable unsigned ownVersion = ~0u;
    mutable RectTransform* parentRectFound = nullptr;
    mutable const Transform* parentSeen = nullptr;
    mutable unsigned parentVersion = ~0u;
    // What the passes numbered here found: the rectangle, the canvases, the group letting taps through.
    friend class CanvasGroup;
    mutable unsigned rectPass = 0, canvasPass = 0, groupPass = 0, partsPass = 0;
    mutable Rect passRect;
    mutable Canvas* passNearest = nullptr;
    mutable Canvas* passRoot = nullptr;
    mutable CanvasGroup* passNonBlocking = nullptr;
};

}  // namespace engine
