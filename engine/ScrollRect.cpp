/*
 * Moves a content rectangle within a view, by drags and by a glide after release. Both go through
 * MoveContent, which drops the switched-off axes and corrects the step to stay in bounds;
 * SetNormalizedPosition sets the position directly instead. LateUpdate measures the velocity from
 * how far the content really moved during a drag, and uses it up once the drag is over.
 */
#include "engine/ScrollRect.h"

#include <array>
#include <cmath>

#include "engine/Canvas.h"
#include "engine/ComponentRegistry.h"
#include "engine/Mathf.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

HAVLOK_COMPONENT(engine::ScrollRect)

void ScrollRect::Describe(Fields<ScrollRect>& f) {
    f.Field("content", &ScrollRect::content);
    f.Field("horizontal", &ScrollRect::horizontal);
    f.Field("vertical", &ScrollRect::vertical);
    f.Field("movementType", &ScrollRect::movementType, {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    f.Field("inertia", &ScrollRect::inertia);
    f.Field("decelerationRate", &ScrollRect::decelerationRate);
    f.Field("viewport", &ScrollRect::viewport);
}

RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

// False without a content or a view, and the rectangles are then not to be used. Rotated content
// is measured by the upright box around its four corners.
bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = ViewRect();
    if (!content || !view) return false;
    viewBounds = view->rect();
    std::array<Vector3, 4> corners;
    content->GetWorldCorners(corners);
    Vector2 lo{Mathf::Infinity, Mathf::Infinity}, hi{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (auto& c : corners) {
        Vector3 p = view->transform()->InverseTransformPoint(c);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    contentBounds = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return 0;
    float hidden = cb.size()[axis] - vb.size()[axis];
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (hidden <= 0) return vb.min()[axis] > cb.min()[axis] ? 1.0f : 0.0f;
    // With the view from 0 to 100 and the content from -50 to 250, 200 is hidden and the position
    // is 50 / 200 = 0.25.
    return (vb.min()[axis] - cb.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    float hidden = cb.size()[axis] - vb.size()[axis];
    // The inverse of NormalizedPosition; value isn't clamped, so 1.5 puts the content past its
    // end.
    float wantedMin = vb.min()[axis] - value * hidden;
    // Content bounds are in the view's space; its parent is normally the view, so the step carries over.
    Vector3 p = content->transform()->localPosition();
    p[axis] += wantedMin - cb.min()[axis];
    content->transform()->SetLocalPosition(p);
}

Vector2 ScrollRect::OffsetToStayInside(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = cb.min()[axis] + delta[axis], hi = cb.max()[axis] + delta[axis];
        float maxOffset = vb.max()[axis] - hi, minOffset = vb.min()[axis] - lo;
        // In a view from 0 to 100, content from -50 to 250 moved by 60 would start at 10, so the
        // offset is -10. The tolerance keeps rounding errors from counting as a reached end, which
        // would stop a glide.
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(const Vector2& delta) {
    Vector2 d = delta;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    d += OffsetToStayInside(d);
    content->SetAnchoredPosition(content->anchoredPosition() + d);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    isDragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    if (!isDragging || !content || !isActiveAndEnabled()) return;
    // Pointer pixels to canvas units.
    Canvas* canvas = GetComponentInParent<Canvas>();
    float s = canvas ? canvas->rootCanvas()->ScaleFactorNow() : 1.0f;
    MoveContent(eventData.delta / s);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { isDragging = false; }

// Without this an old glide would go on once the component is enabled again.
void ScrollRect::OnDisable() {
    isDragging = false;
    velocity = Vector2();
    hasPreviousPosition = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime;
    if (!isDragging && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
        Vector2 step;
        for (int axis = 0; axis < 2; ++axis) {
            if (inertia) {
                // The power makes the decay independent of the frame rate: at a rate of 0.135, two
                // frames of half a second each leave 0.367 of the speed, together 0.135.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1) velocity[axis] = 0;
                step[axis] = velocity[axis] * dt;
            } else {
                velocity[axis] = 0;
            }
        }
        if (step.x != 0 || step.y != 0) {
            // A glide that reaches an end of the bounds stops there.
            Vector2 cut = OffsetToStayInside(step);
            for (int axis = 0; axis < 2; ++axis)
                if (cut[axis] != 0) velocity[axis] = 0;
            MoveContent(step);
        }
    }
    Vector2 now = content->anchoredPosition();
    if (isDragging && inertia && dt > 0 && hasPreviousPosition) {
        // Content held at an end measures zero, so pulling against it builds up no glide.
        Vector2 measured = (now - previousPosition) / dt;
        // A frame of 0.02 s takes a fifth of the new measurement, one of 0.1 s or more all of it,
        // which evens out jerky drags.
        velocity = Vector2::LerpUnclamped(velocity, measured, Mathf::Min(dt * 10, 1.0f));
    }
    previousPosition = now;
    hasPreviousPosition = true;
}

}  // namespace engine
