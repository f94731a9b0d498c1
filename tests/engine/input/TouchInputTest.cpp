#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The window of these tests is the reference screen itself: window points only flip in y.
constexpr glm::vec2 kWindow{1440, 2560};
glm::vec2 ToScreen(glm::vec2 p) {
    return {p.x, kWindow.y - p.y};
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x / kWindow.x;
    e.tfinger.y = y / kWindow.y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

struct Frame {
    std::vector<SDL_Event> events;  // what SDL delivered before this frame
    Input::Gesture gesture;
    bool down, held, up;
    glm::vec2 pointer;  // screen pixels, origin bottom left
    std::vector<TouchPhase> phases;
};

class TouchInput : public EngineTest {
  protected:
    void Run(const std::vector<Frame>& frames) {
        MakeEngine();
        for (size_t i = 0; i < frames.size(); ++i) {
            for (const SDL_Event& e : frames[i].events) EXPECT_TRUE(SdlInput::Feed(e, ToScreen, kWindow));
            Frames(1);
            const Frame& f = frames[i];
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(Input::pointerGesture(1), f.gesture);
            EXPECT_EQ(Input::GetMouseButtonDown(), f.down);
            EXPECT_EQ(Input::GetMouseButton(), f.held);
            EXPECT_EQ(Input::GetMouseButtonUp(), f.up);
            EXPECT_NEAR(Input::mousePosition().x, f.pointer.x, 0.01f);
            EXPECT_NEAR(Input::mousePosition().y, f.pointer.y, 0.01f);
            std::vector<TouchPhase> phases;
            for (const Touch& t : Input::touches()) phases.push_back(t.phase);
            EXPECT_EQ(phases, f.phases);
        }
    }
};

using G = Input::Gesture;
using P = TouchPhase;
constexpr SDL_FingerID kFirst = 11, kSecond = 12;

// A recorded stream as a phone's SDL delivers it: each touch is followed by its synthetic mouse copy
// (placed a little off here, so that taking the copy would show as a jump or a second press).
TEST_F(TouchInput, TapHoldAndSwipeFromARecordedStream) {
    Run({
        {{Finger(SDL_FINGERDOWN, kFirst, 400, 1000),
          Mouse(SDL_MOUSEBUTTONDOWN, 430, 1030, SDL_TOUCH_MOUSEID)},
         G::Tap,
         true,
         true,
         false,
         {400, 1560},
         {P::Began}},
        {{}, G::Hold, false, true, false, {400, 1560}, {P::Stationary}},
        // Less than a pixel: still a hold, though the finger did move.
        {{Finger(SDL_FINGERMOTION, kFirst, 400.5f, 1000),
          Mouse(SDL_MOUSEMOTION, 480, 1000, SDL_TOUCH_MOUSEID)},
         G::Hold,
         false,
         true,
         false,
         {400.5f, 1560},
         {P::Moved}},
        {{Finger(SDL_FINGERMOTION, kFirst, 460, 980), Finger(SDL_FINGERMOTION, kFirst, 520, 960)},
         G::Swipe,
         false,
         true,
         false,
         {520, 1600},
         {P::Moved}},
        {{Finger(SDL_FINGERUP, kFirst, 520, 960), Mouse(SDL_MOUSEBUTTONUP, 550, 990, SDL_TOUCH_MOUSEID)},
         G::None,
         false,
         false,
         true,
         {520, 1600},
         {P::Ended}},
        {{}, G::None, false, false, false, {520, 1600}, {}},
        // The real mouse still drives the pointer; SDL's touch copy of it is dropped.
        {{Mouse(SDL_MOUSEBUTTONDOWN, 100, 2460), Finger(SDL_FINGERDOWN, 0, 100, 2460, SDL_MOUSE_TOUCHID)},
         G::Tap,
         true,
         true,
         false,
         {100, 100},
         {}},
        {{Mouse(SDL_MOUSEMOTION, 130, 2460)}, G::Swipe, false, true, false, {130, 100}, {}},
    });
    EXPECT_NEAR(Input::pointerDelta().x, 30, 0.01f);
}

TEST_F(TouchInput, ThePrimaryFingerIsThePointerAndOthersOnlyTouches) {
    Run({
        {{Finger(SDL_FINGERDOWN, kFirst, 100, 100)}, G::Tap, true, true, false, {100, 2460}, {P::Began}},
        // A second finger neither presses again nor moves the pointer.
        {{Finger(SDL_FINGERDOWN, kSecond, 900, 900), Finger(SDL_FINGERMOTION, kSecond, 950, 900)},
         G::Hold,
         false,
         true,
         false,
         {100, 2460},
         {P::Stationary, P::Began}},
        // The primary lifts: the pointer is released though a finger still rests.
        {{Finger(SDL_FINGERUP, kFirst, 100, 100), Finger(SDL_FINGERMOTION, kSecond, 1000, 900)},
         G::None,
         false,
         false,
         true,
         {100, 2460},
         {P::Ended, P::Moved}},
        {{}, G::None, false, false, false, {100, 2460}, {P::Stationary}},
        // The next finger put down is the pointer again.
        {{Finger(SDL_FINGERDOWN, kFirst, 300, 300)},
         G::Tap,
         true,
         true,
         false,
         {300, 2260},
         {P::Stationary, P::Began}},
        // Put down and lifted within one frame: a press and a release now, the touch ends next frame.
        {{Finger(SDL_FINGERUP, kFirst, 300, 300), Finger(SDL_FINGERDOWN, 7, 600, 600),
          Finger(SDL_FINGERUP, 7, 600, 600)},
         G::Tap,
         true,
         false,
         true,
         {600, 1960},
         {P::Stationary, P::Ended, P::Began}},
        {{}, G::None, false, false, false, {600, 1960}, {P::Stationary, P::Ended}},
        {{Finger(SDL_FINGERUP, kSecond, 1000, 900)}, G::None, false, false, false, {600, 1960}, {P::Ended}},
    });
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, kSecond);
}

TEST_F(TouchInput, EscapeAndThePhoneBackKeyAreTheBackKeyButNotTheirRepeats) {
    MakeEngine();
    struct Case {
        SDL_Event event;
        bool back;
    };
    const Case cases[] = {{Key(SDLK_ESCAPE), true},
                          {Key(SDLK_AC_BACK), true},
                          {Key(SDLK_ESCAPE, /*repeat*/ true), false},
                          {Key(SDLK_SPACE), false}};
    for (const Case& c : cases) {
        SdlInput::Feed(c.event, ToScreen, kWindow);
        Frames(1);
        EXPECT_EQ(Input::backKeyDown(), c.back) << SDL_GetKeyName(c.event.key.keysym.sym);
    }
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(SdlInput::Feed(other, ToScreen, kWindow)) << "left to the app";
}

}  // namespace
