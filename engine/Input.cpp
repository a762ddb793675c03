/*
 * Turns queued touch, mouse and key events into a state that holds still for a whole frame. The
 * feeding calls only append to queues or set the pending mouse position; NextFrame applies them,
 * and the reading calls look at the result. Events that would hide a press or a lift within one
 * frame stay queued for the next. Mouse buttons and keys share one set of held, down and up flags,
 * and the primary pointer is worked out from the first touch and mouse button 0 on each read.
 */
#include "engine/Input.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace engine {

namespace {

enum class EventKind { Down, Move, Up, Cancel };

struct TouchEvent {
    EventKind kind;
    int fingerId;
    Vector2 position;
};

struct ButtonEvent {
    int code;   // a mouse button, or a key's value offset by kKeyBase
    bool down;
};

constexpr int kMouseButtons = 3;
constexpr int kKeyBase = 16;
// Relies on W being the last key: W is 16, so the arrays have 33 places and W takes the last, 32.
// A key added after it would get no index until this names the new last one.
constexpr int kCodes = kKeyBase + static_cast<int>(KeyCode::W) + 1;

struct State {
    std::vector<Touch> touches;
    // Runs index for index with touches: both must be added to and erased from together, or a
    // finger's movement would be measured from another's position.
    std::vector<Vector2> previous;   // position of each touch at the end of the previous frame
    std::vector<TouchEvent> pendingTouches;
    std::vector<ButtonEvent> pendingButtons;
    bool held[kCodes] = {};
    bool down[kCodes] = {};
    bool up[kCodes] = {};
    Vector2 mouse;
    Vector2 pendingMouse;
    bool mouseMoved = false;
};

State& S() {
    static State s;
    return s;
}

// None and values beyond the table give -1, which readers report as not pressed and the feeding
// calls ignore.
int KeyIndex(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && kKeyBase + i < kCodes ? kKeyBase + i : -1;
}

bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }

Touch* Find(std::vector<Touch>& touches, int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Drops finished touches, applies the queue, then works out movement. Down, Up, Down queued at
// once for one finger spread over three frames: Began, then Ended, then a new Began.
void StepTouches(State& s) {
    // Touches that ended last frame are gone now.
    for (size_t i = s.touches.size(); i-- > 0;)
        if (s.touches[i].phase == TouchPhase::Ended || s.touches[i].phase == TouchPhase::Canceled) {
            s.touches.erase(s.touches.begin() + static_cast<long>(i));
            s.previous.erase(s.previous.begin() + static_cast<long>(i));
        }
    // Stationary is the starting guess; the last loop turns it into Moved if the position changed.
    for (auto& t : s.touches) t.phase = TouchPhase::Stationary;

    // Events that must wait for the next frame keep their order: once one event of a finger waits, the
    // finger's later events wait with it.
    std::vector<TouchEvent> later;
    std::vector<int> begun, waiting;
    auto has = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    auto wait = [&](const TouchEvent& e) {
        later.push_back(e);
        if (!has(waiting, e.fingerId)) waiting.push_back(e.fingerId);
    };
    for (const auto& e : s.pendingTouches) {
        // Without this a later Move or Down could overtake the finger's waiting Up.
        if (has(waiting, e.fingerId)) {
            wait(e);
            continue;
        }
        // Looked up anew for each event, as a push_back may move the touches in memory.
        Touch* t = Find(s.touches, e.fingerId);
        switch (e.kind) {
            case EventKind::Down:
                if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
                    wait(e);   // lifted this frame: the new touch begins on the next
                    break;
                }
                if (t) {   // a finger that is already down just moves
                    t->position = e.position;
                    break;
                }
                s.touches.push_back(Touch{e.fingerId, e.position, Vector2(), TouchPhase::Began});
                s.previous.push_back(e.position);
                begun.push_back(e.fingerId);
                break;
            case EventKind::Move:
                if (t) t->position = e.position;
                break;
            case EventKind::Up:
            case EventKind::Cancel:
                if (!t) break;
                if (has(begun, e.fingerId))
                    wait(e);   // began this frame: it ends on the next, so the tap is seen
                else
                    t->phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
        }
    }
    s.pendingTouches = std::move(later);

    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        // Began, Ended and Canceled keep their phase even when the finger moved, so the change
        // must be read from deltaPosition there.
        t.deltaPosition = t.position - s.previous[i];
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;
        s.previous[i] = t.position;
    }
}

void StepButtons(State& s) {
    // Down and up last a single frame; held carries over.
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    std::vector<ButtonEvent> later;
    for (const auto& e : s.pendingButtons) {
        if (e.down) {
            // A repeated press of something already held does not read as a new press.
            if (!s.held[e.code]) s.down[e.code] = true;
            s.held[e.code] = true;
        } else if (s.down[e.code]) {
            // Otherwise down and up would both show in one frame. The release finds down cleared
            // next time and goes through.
            later.push_back(e);   // pressed this frame: released on the next
        } else if (s.held[e.code]) {
            s.held[e.code] = false;
            s.up[e.code] = true;
        }
    }
    s.pendingButtons = std::move(later);
}

}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    auto& s = S();
    // The index is a place in the list, not a finger id, and may change when an earlier touch
    // goes.
    if (index < 0 || index >= static_cast<int>(s.touches.size())) {
        Debug::LogError("[Input] touch index " + std::to_string(index) + " out of bounds");
        return {};
    }
    return s.touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().down[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().up[button]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse.x, S().mouse.y, 0); }

bool Input::GetKeyDown(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().down[i];
}
bool Input::GetKey(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().held[i];
}
bool Input::GetKeyUp(KeyCode key) {
    int i = KeyIndex(key);
    return i >= 0 && S().up[i];
}

namespace {
// New touches go to the back, so the front is the one down longest. When it goes, the next finger
// takes over as primary without a Began of its own, so GetPrimary can hold with no new
// GetPrimaryDown.
const Touch* FirstTouch() { return S().touches.empty() ? nullptr : &S().touches.front(); }
bool Lifting(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }
}  // namespace

bool Input::GetPrimaryDown() {
    const Touch* t = FirstTouch();
    return (t && t->phase == TouchPhase::Began) || GetMouseButtonDown(0);
}
bool Input::GetPrimary() {
    const Touch* t = FirstTouch();
    // On the lifting frame this touch no longer counts as held, while GetPrimaryUp reports it.
    return (t && !Lifting(*t)) || GetMouseButton(0);
}
bool Input::GetPrimaryUp() {
    const Touch* t = FirstTouch();
    return (t && Lifting(*t)) || GetMouseButtonUp(0);
}
Vector3 Input::primaryPosition() {
    const Touch* t = FirstTouch();
    return t ? Vector3(t->position.x, t->position.y, 0) : mousePosition();
}

void Input::TouchDown(int fingerId, Vector2 position) {
    S().pendingTouches.push_back({EventKind::Down, fingerId, position});
}
void Input::TouchMove(int fingerId, Vector2 position) {
    S().pendingTouches.push_back({EventKind::Move, fingerId, position});
}
void Input::TouchUp(int fingerId) { S().pendingTouches.push_back({EventKind::Up, fingerId, {}}); }
void Input::TouchCancel(int fingerId) { S().pendingTouches.push_back({EventKind::Cancel, fingerId, {}}); }

void Input::MouseDown(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    // Queues the position too, so the press and its place show in the same frame.
    MouseMove(position);
    S().pendingButtons.push_back({button, true});
}
void Input::MouseUp(int button) {
    if (ValidButton(button)) S().pendingButtons.push_back({button, false});
}
void Input::MouseMove(Vector2 position) {
    S().pendingMouse = position;
    S().mouseMoved = true;
}

void Input::KeyDown(KeyCode key) {
    if (int i = KeyIndex(key); i >= 0) S().pendingButtons.push_back({i, true});
}
void Input::KeyUp(KeyCode key) {
    if (int i = KeyIndex(key); i >= 0) S().pendingButtons.push_back({i, false});
}

// Everything queued since the last call lands here; of several mouse moves only the last position
// counts.
void Input::NextFrame() {
    auto& s = S();
    StepTouches(s);
    StepButtons(s);
    if (s.mouseMoved) s.mouse = s.pendingMouse;
    s.mouseMoved = false;
}

// Held buttons and keys vanish without an up frame, and touches without Ended or Canceled.
void Input::Reset() { S() = State{}; }

}  // namespace engine
