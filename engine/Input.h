#pragma once
#include <functional>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;   // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { None, Backspace, Tab, Return, Escape, Space, LeftShift, A, B, D, F, G, N, P, R, S, W };

// The pointer and keys as the game reads them during a frame.
//
// Feeding (host and tests): queue what the player does with TouchDown/TouchMove/TouchUp/TouchCancel,
// MouseDown/MouseUp/MouseMove and KeyDown/KeyUp/PressKey, then call NextFrame() once before each
// Scene::RunFrame; it turns the queue into this frame's state. A touch reads Began on its first frame,
// then Moved or Stationary, and Ended or Canceled on its last; a press and release queued for the same
// frame shows the press this frame and the release on the next, so short taps are never lost.
class Input {
public:
    // Reading (game code).
    static int touchCount();
    static Touch GetTouch(int index);   // an index out of range is logged and gives a default touch
    static bool GetMouseButtonDown(int button);   // 0 left, 1 right, 2 middle
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The primary pointer, as the engine simulates mouse button 0 from the first touch: the first touch while a
    // finger is on the screen, else the mouse. Down on its first frame, held until it lifts, up on that frame.
    static bool GetPrimaryDown();
    static bool GetPrimary();
    static bool GetPrimaryUp();
    static Vector3 primaryPosition();

    // Whether the pointer is over an element of the interface; the interface toolkit installs the test.
    static inline std::function<bool()> pointerOverUI;
    static bool IsPointerOverUI() { return pointerOverUI ? pointerOverUI() : false; }

    // Feeding.
    static void TouchDown(int fingerId, Vector2 position);
    static void TouchMove(int fingerId, Vector2 position);
    static void TouchUp(int fingerId);
    static void TouchCancel(int fingerId);
    static void MouseDown(int button, Vector2 position);
    static void MouseUp(int button);
    static void MouseMove(Vector2 position);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void PressKey(KeyCode key) { KeyDown(key), KeyUp(key); }
    static void NextFrame();

    // Drops every touch, button, key and queued event (the pointerOverUI test stays).
    static void Reset();
};

}  // namespace engine
