#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Object.h"
#include "engine/PointerHandler.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class RectTransform;

// A scroll view: content moved inside a viewport by drags, gliding on after a release when inertia is on.
// Elastic movement is kept inside the bounds like Clamped (there is no overshoot to spring back from).
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;   // share of the speed left after one second
    Ref<RectTransform> viewport;       // none: the scroll view's own rectangle
    Vector2 velocity;                  // content units per second

    // 0 at the content's left (bottom) end, 1 at its right (top) end.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void StopMovement() { velocity = Vector2(); }
    bool dragging() const { return isDragging; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

    std::string TypeName() const override { return "ScrollRect"; }
    static void Describe(Fields<ScrollRect>& f);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // The content's and the view's rectangles in the view's space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // How far the content must move to stay inside the view after moving by delta.
    Vector2 OffsetToStayInside(const Vector2& delta) const;
    void MoveContent(const Vector2& delta);

    bool isDragging = false;
    Vector2 previousPosition;
    bool hasPreviousPosition = false;
};

}  // namespace engine
