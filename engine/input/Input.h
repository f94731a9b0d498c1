#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The keys of a hardware keyboard that the game reads besides the back key (testers' shortcuts).
enum class KeyCode { P, T, F1 };

// One finger on the screen this frame.
struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0};       // screen pixels, origin at the bottom left
    glm::vec2 deltaPosition{0};  // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// One frame's pointer, touch and key state, as the game reads it. Positions are screen pixels of the
// canvas (1440 x 2560 reference units) with the origin at the bottom left. The app (or a test)
// queues raw events between frames; the engine's input step turns them into this frame's state.
//
// The pointer is the mouse, or on a touch screen the primary finger: the finger put down while the
// pointer was up. Other fingers show only in touches(). When the primary finger lifts, the pointer
// is released; a finger still resting does not take over, the next finger put down does.
class Input {
  public:
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Move;
        glm::vec2 position{0};
    };
    struct TouchEvent {
        enum class Kind { Down, Move, Up, Cancel };
        Kind kind = Kind::Move;
        int64_t fingerId = 0;
        glm::vec2 position{0};
    };

    // Fed between frames, in the order they happened.
    static void QueuePointer(PointerEvent e);  // the mouse's left button and movement
    static void QueueTouch(TouchEvent e);
    static void QueueBackKey();
    static void QueueKey(KeyCode key);

    // This frame. A press and release within one frame reads as both went down and released.
    static bool GetMouseButtonDown(int button = 0);  // went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static glm::vec2 mousePosition();
    static glm::vec2 pointerDelta();      // how far the pointer moved this frame
    static bool backKeyDown();            // Escape (or a phone's back key) went down this frame
    static bool GetKeyDown(KeyCode key);  // went down this frame

    // What the pointer does this frame: went down (Tap); held and moved less than `stillDistance`
    // pixels since the last frame (Hold); held and moved at least that (Swipe); else None.
    enum class Gesture { None, Tap, Hold, Swipe };
    static Gesture pointerGesture(float stillDistance = 1);

    // The fingers on the screen, in the order they went down. A finger lifted this frame is listed
    // once more with Ended (or Canceled); one put down and lifted within a frame shows Began, then
    // Ended on the next frame.
    static const std::vector<Touch>& touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    static Touch GetTouch(int index);  // a misuse stops the program when out of range

    // A layer drawn over the whole game (a full-screen advert) takes the pointer: while a taker is
    // set, it reads each frame's input at the input step, and the game then sees the frame as
    // untouched (no pointer, no fingers, no back key). An empty function gives the input back.
    static void SetCapture(std::function<void()> taker);

    // The engine's input step: apply what was queued since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
