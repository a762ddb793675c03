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
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(std::array<Vector3, 4>& corners) const;
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The rectangle of the parent object, when it has one.
    RectTransform* parentRect() const;
    // The canvas and the first canvas group on this object, when it has them; several groups set `more`.
    // Both are kept until the object's components change, since the interface asks for them every frame.
    Canvas* OwnCanvas() const;
    CanvasGroup* OwnGroup(bool& more) const;

    std::string TypeName() const override { return "RectTransform"; }
    static void Describe(Fields<RectTransform>& f);

protected:
    void Awake() override;

private:
    Vector2 AnchorReference() const;
    void FindOwnParts() const;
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
};

}  // namespace engine
