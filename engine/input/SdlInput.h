#pragma once
#include <functional>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

// Hands the window's pointer, touch and key events to Input. SDL also reports every touch a second
// time as a mouse event, and (when asked to) the mouse as a touch; those copies are dropped, so a
// finger is one pointer, not two.
class SdlInput {
  public:
    // Window points (origin top left) to the game's screen pixels (origin bottom left).
    using ToScreen = std::function<glm::vec2(glm::vec2 windowPoint)>;

    // Queues what the event means to Input. True when it was a pointer, touch or key event (used or
    // dropped); false for any other kind, which the caller handles.
    static bool Feed(const SDL_Event& event, const ToScreen& toScreen, glm::vec2 windowSize);
};

}  // namespace engine
