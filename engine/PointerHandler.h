#pragma once
#include "engine/Vector2.h"

namespace engine {

// One pointer's event, in screen pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 delta;   // since the previous drag event
    int pointerId = 0;
};

// Components that take the interface's pointer events derive from this too; UI delivers them to every enabled
// handler on the object the pointer acts on.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
