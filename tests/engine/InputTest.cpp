/*
 * Drives the static Input state by hand and checks what a frame gets to see of it. Events such as
 * TouchDown or PressKey are fed in first, and NextFrame then turns them into the phases and edges
 * that the getters report. An event that cannot share a frame with an earlier one is held for a
 * later frame. As the state is static, the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // The phases of finger 0 over the next frames.
    static std::vector<TouchPhase> Phases(int frames) {
        std::vector<TouchPhase> out;
        for (int i = 0; i < frames; ++i) {
            Input::NextFrame();
            // A frame without a touch adds nothing, so asking for one frame more than the phases
            // expected also proves that the touch is gone.
            if (Input::touchCount() == 1) out.push_back(Input::GetTouch(0).phase);
        }
        return out;
    }
};

}  // namespace

TEST_F(InputTest, TouchGoesThroughItsPhasesWithPositionAndDelta) {
    Input::TouchDown(0, {10, 10});
    Input::NextFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Input::NextFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(0, {15, 8});
    Input::NextFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(15, 8));
    // The move from (10, 10) to (15, 8) gives (5, -2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, -2));
    Input::TouchUp(0);
    Input::NextFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::NextFrame();
    EXPECT_EQ(Input::touchCount(), 0);

    engine::LogCapture log;
    // An index out of range yields a touch with finger id 0 and logs an error.
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "touch index 3"));
}

TEST_F(InputTest, ShortTapsAndQuickRetouchesAreNeverLost) {
    // Down and up within one frame: Began on this frame, Ended on the next.
    Input::TouchDown(0, {1, 1});
    Input::TouchUp(0);
    EXPECT_EQ(Phases(3), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));

    // Lifted and put down again within one frame: the old touch ends, the new one begins on the next frame.
    Input::TouchDown(0, {1, 1});
    Input::NextFrame();
    Input::TouchUp(0);
    // Three events in one frame are spread over three: the old touch ends, the new one begins,
    // then ends.
    Input::TouchDown(0, {4, 4});
    Input::TouchUp(0);
    EXPECT_EQ(Phases(4), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}));
}

TEST_F(InputTest, KeysAndButtonsPressedAndReleasedInOneFrameShowBothEdges) {
    // No release is fed in, yet the key goes up by itself on the next frame.
    Input::PressKey(KeyCode::Escape);
    Input::NextFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    Input::NextFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    Input::NextFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));

    Input::MouseDown(0, {30, 40});
    Input::NextFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 30);
    Input::NextFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::MouseUp(0);
    Input::NextFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An unknown button reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));

    // This hook is static too, so it is put back for later tests. When null, the pointer counts as
    // not over the UI.
    auto installed = Input::pointerOverUI;
    Input::pointerOverUI = nullptr;
    EXPECT_FALSE(Input::IsPointerOverUI());
    Input::pointerOverUI = [] { return true; };
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::pointerOverUI = installed;
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstTouchElseTheMouse) {
    struct Frame {
        const char* what;
        bool down, held, up;
        Vector2 at;
    };
    // Each check advances one frame, so the order of calls matters.
    auto check = [](const Frame& f) {
        SCOPED_TRACE(f.what);
        Input::NextFrame();
        EXPECT_EQ(Input::GetPrimaryDown(), f.down);
        EXPECT_EQ(Input::GetPrimary(), f.held);
        EXPECT_EQ(Input::GetPrimaryUp(), f.up);
        EXPECT_EQ(Vector2(Input::primaryPosition()), f.at);
    };
    Input::MouseMove({5, 5});
    check({"mouse resting", false, false, false, {5, 5}});
    Input::TouchDown(0, {100, 200});
    check({"finger down", true, true, false, {100, 200}});
    Input::TouchMove(0, {120, 200});
    check({"finger held", false, true, false, {120, 200}});
    Input::TouchUp(0);
    check({"finger lifted", false, false, true, {120, 200}});
    // The mouse's own position was kept while the finger led, so (5, 5) returns.
    check({"finger gone: the mouse again", false, false, false, {5, 5}});
    Input::MouseDown(0, {7, 8});
    check({"mouse pressed", true, true, false, {7, 8}});
}
