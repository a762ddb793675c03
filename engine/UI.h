#pragma once
#include <string_view>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Graphic;
class RectTransform;

// What a finger does to the interface, for the host and the tests, and what lies under a screen point.
class UI {
public:
    // Taps the button (or toggle) of the object at a scene path ("Canvas/MainMenu/Play"), as a finger would:
    // only when the object is active, the control enabled and interactable and no canvas group above it
    // turns interaction or taps off. Pointer down, up and click reach every enabled pointer handler on the
    // object. False, with a warning saying why, when the tap does not reach the control.
    static bool Press(std::string_view path);

    // A drag on the object at a path (a scroll view): delta in screen pixels. Run frames between the steps so
    // that the scroll view measures its speed. False, with a warning, when the object is missing or inactive.
    static bool BeginDrag(std::string_view path);
    static bool Drag(std::string_view path, const Vector2& delta);
    static bool EndDrag(std::string_view path);

    // Graphics that catch a tap at a screen point, topmost first: active, enabled, raycast targets under a
    // canvas, with no canvas group above them letting taps through.
    static std::vector<GameObject*> RaycastAll(const Vector2& screenPosition);
    // Whether any of them does; allocates nothing, so it may run every frame.
    static bool IsPointerOverUI(const Vector2& screenPosition);
    // At the first touch, else at the mouse.
    static bool IsPointerOverUI();
    // The element's rectangle on the screen, in pixels; false when it is under no canvas.
    static bool ScreenRect(const RectTransform* rt, Rect& out);

    // Lets Input::IsPointerOverUI ask the interface (done when the first canvas wakes).
    static void InstallPointerTest();

private:
    static bool CatchesTap(Graphic* graphic, const Vector2& screenPosition);
};

}  // namespace engine
