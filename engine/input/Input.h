#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// One frame's pointer and key state, as the game reads it. Positions are screen pixels of the canvas
// (1440 × 2560 reference units) with the origin at the bottom left. The app (or a test) feeds raw
// events between frames; the engine's input step turns them into this frame's state.
class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Move, Up };
        Kind kind = Kind::Move;
        glm::vec2 position{0};
    };

    // Fed between frames.
    static void QueuePointer(PointerEvent e);
    static void QueueBackKey();

    // This frame.
    static bool GetMouseButtonDown(int button = 0);  // went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // released this frame
    static glm::vec2 mousePosition();
    static bool backKeyDown();  // Escape on the desktop

    // The engine's input step: apply what was queued since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
