/*
 * Queues pointer and back-key events and checks what Input reports frame by frame. The next frame
 * takes in the queued events; down, up and back-key flags last for that frame, while the held
 * state stays until the release.
 */
#include "engine/input/Input.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

TEST_F(EngineTest, PointerWentDownHeldAndReleasedFrameByFrame) {
    MakeEngine();
    using K = Input::PointerEvent::Kind;
    Input::QueuePointer({K::Down, {100, 200}});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButton());
    Input::QueuePointer({K::Move, {110, 210}});
    // Both events land in one frame, so the position is that of the last one, (120, 220), and the
    // button no longer reads as held.
    Input::QueuePointer({K::Up, {120, 220}});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_FALSE(Input::GetMouseButton());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(120, 220));
    // A tap inside one frame still reads as down and up.
    Input::QueuePointer({K::Down, {5, 5}});
    Input::QueuePointer({K::Up, {5, 5}});
    Input::QueueBackKey();
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_TRUE(Input::backKeyDown());
    Frames(1);
    EXPECT_FALSE(Input::backKeyDown());
}

}  // namespace
