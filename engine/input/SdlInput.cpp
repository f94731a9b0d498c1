/*
 * Translates SDL events into the raw events that Input queues, so their effect shows only after
 * the next Input::BeginFrame. The result of Feed tells whether the event type belongs to input,
 * not whether anything was queued: ignored keys and buttons still return true. Mouse and finger
 * positions both go through toScreen, in window coordinates.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"

namespace engine {

bool SdlInput::Feed(const SDL_Event& ev, const ToScreen& toScreen, glm::vec2 windowSize) {
    switch (ev.type) {
        case SDL_KEYDOWN:
            // Auto-repeat of a key held down would otherwise read as a fresh press each time.
            if (ev.key.repeat) return true;
            switch (ev.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    Input::QueueBackKey();
                    break;
                case SDLK_p:
                    Input::QueueKey(KeyCode::P);
                    break;
                case SDLK_t:
                    Input::QueueKey(KeyCode::T);
                    break;
                case SDLK_F1:
                    Input::QueueKey(KeyCode::F1);
                    break;
                default:
                    break;
            }
            return true;
        case SDL_KEYUP:
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can mirror a touch as a mouse event under this id; the finger cases already
            // queue that touch, so taking both would press twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return true;
            using K = Input::PointerEvent::Kind;
            Input::QueuePointer(
                {ev.type == SDL_MOUSEBUTTONDOWN ? K::Down : K::Up,
                 toScreen({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)})});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;
            Input::QueuePointer(
                {Input::PointerEvent::Kind::Move,
                 toScreen({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)})});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The reverse mirroring: a touch made from the mouse, which the mouse cases handle.
            if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            using K = Input::TouchEvent::Kind;
            const K kind = ev.type == SDL_FINGERDOWN ? K::Down : ev.type == SDL_FINGERUP ? K::Up : K::Move;
            // Touch positions come as fractions of the window.
            const glm::vec2 at{ev.tfinger.x * windowSize.x, ev.tfinger.y * windowSize.y};
            // Scaling first puts fingers in the units the mouse cases pass to toScreen: 0.25
            // across a window 1080 wide becomes 270.
            Input::QueueTouch({kind, static_cast<int64_t>(ev.tfinger.fingerId), toScreen(at)});
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
