/*
 * Raw events pile up in one process-wide State, and BeginFrame replays them in arrival order to
 * build the snapshot the getters read, so a queued event is invisible until the next BeginFrame.
 * Mouse and touch share one queue, which keeps their relative order, and both drive the same
 * pointer fields through PointerDown and PointerUp. Nothing here locks, so queueing, stepping and
 * reading belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Raw {
    bool touch = false;
    int kind = 0;  // PointerEvent::Kind or TouchEvent::Kind
    int64_t fingerId = 0;
    glm::vec2 position{0};
};

struct Finger {
    glm::vec2 frameStart{0};
    std::optional<TouchPhase> endNext;  // lifted in the frame it went down: ends on the next frame
};

// Index i in touches and fingers describes the same finger, so a push, erase or clear must be done
// to both.
struct State {
    std::vector<Raw> queued;
    bool backQueued = false;
    unsigned keysQueued = 0, keysDown = 0;  // one bit per KeyCode
    bool down = false, held = false, up = false, back = false;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    std::vector<Touch> touches;
    std::vector<Finger> fingers;  // alongside touches
    std::optional<int64_t> primary;
    std::function<void()> capture;
};
State& S() {
    static State s;
    return s;
}

int IndexOf(const State& s, int64_t finger) {
    for (size_t i = 0; i < s.touches.size(); ++i)
        if (s.touches[i].fingerId == finger) return static_cast<int>(i);
    return -1;
}

bool Ending(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

void PointerDown(State& s, glm::vec2 at) {
    s.position = at;
    s.down = true;
    s.held = true;
}

void PointerUp(State& s, glm::vec2 at) {
    s.position = at;
    // A release with no press held moves the pointer but reports no up. down is left set, so a
    // press and release in one frame report both.
    if (s.held) s.up = true;
    s.held = false;
}

void ApplyTouch(State& s, const Raw& e) {
    using K = Input::TouchEvent::Kind;
    const K kind = static_cast<K>(e.kind);
    int i = IndexOf(s, e.fingerId);
    if (kind == K::Down && (i < 0 || Ending(s.touches[i].phase))) {
        if (i >= 0) {  // the same id again after a lift this frame: a new touch
            s.touches.erase(s.touches.begin() + i);
            s.fingers.erase(s.fingers.begin() + i);
        }
        s.touches.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
        s.fingers.push_back({e.position, {}});
        // A finger that lands while the mouse or another finger holds the pointer does not become
        // primary later, since this is tested only at its press.
        if (!s.primary && !s.held) {
            s.primary = e.fingerId;
            PointerDown(s, e.position);
        }
        return;
    }
    if (i < 0) return;  // moved or lifted without a press we saw: nothing to track
    Touch& t = s.touches[i];
    // Once an end is recorded, later moves and lifts of this id are ignored and the position stays
    // where it lifted.
    if (Ending(t.phase) || s.fingers[i].endNext) return;
    t.position = e.position;
    const bool isPrimary = s.primary && *s.primary == e.fingerId;
    if (kind == K::Down || kind == K::Move) {
        if (isPrimary) s.position = e.position;
        return;
    }
    const TouchPhase end = kind == K::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
    // Overwriting Began would hide the press from readers of touches(), so the end waits in
    // endNext. The pointer below still releases in this same frame.
    if (t.phase == TouchPhase::Began)
        s.fingers[i].endNext = end;
    else
        t.phase = end;
    if (isPrimary) {
        s.primary.reset();
        PointerUp(s, e.position);
    }
}

void ApplyPointer(State& s, const Raw& e) {
    using K = Input::PointerEvent::Kind;
    switch (static_cast<K>(e.kind)) {
        case K::Down:
            PointerDown(s, e.position);
            break;
        case K::Up:
            PointerUp(s, e.position);
            break;
        case K::Move:
            s.position = e.position;
            break;
    }
}
}  // namespace

void Input::QueuePointer(PointerEvent e) {
    S().queued.push_back({false, static_cast<int>(e.kind), 0, e.position});
}
void Input::QueueTouch(TouchEvent e) {
    S().queued.push_back({true, static_cast<int>(e.kind), e.fingerId, e.position});
}
void Input::QueueBackKey() {
    S().backQueued = true;
}
void Input::QueueKey(KeyCode key) {
    S().keysQueued |= 1u << static_cast<unsigned>(key);
}

bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().down;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().held;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().up;
}
glm::vec2 Input::mousePosition() {
    return S().position;
}
glm::vec2 Input::pointerDelta() {
    return S().delta;
}
bool Input::backKeyDown() {
    return S().back;
}
bool Input::GetKeyDown(KeyCode key) {
    return (S().keysDown >> static_cast<unsigned>(key)) & 1u;
}

Input::Gesture Input::pointerGesture(float stillDistance) {
    const State& s = S();
    // Tested first because delta on a press frame includes the jump from the old position to the
    // press point, which could otherwise read as a swipe.
    if (s.down) return Gesture::Tap;
    if (!s.held) return Gesture::None;
    return glm::length(s.delta) < stillDistance ? Gesture::Hold : Gesture::Swipe;
}

const std::vector<Touch>& Input::touches() {
    return S().touches;
}

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || static_cast<size_t>(index) >= t.size())
        Fatal("Input::GetTouch(" + std::to_string(index) + ") with " + std::to_string(t.size()) + " touches");
    return t[static_cast<size_t>(index)];
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    s.back = s.backQueued;
    s.backQueued = false;
    s.keysDown = s.keysQueued;
    s.keysQueued = 0;
    // Delta is the net move over the frame: x going from 10 to 30 and back to 25 gives 15.
    const glm::vec2 before = s.position;

    // Last frame's lifted fingers leave; the rest start the frame still.
    for (size_t i = s.touches.size(); i-- > 0;) {
        if (!Ending(s.touches[i].phase)) continue;
        s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
        s.fingers.erase(s.fingers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        Finger& f = s.fingers[i];
        // A parked end surfaces here, before the replay, so the finger is listed for this frame
        // and erased at the start of the next.
        t.phase = f.endNext ? *f.endNext : TouchPhase::Stationary;
        f.endNext.reset();
        f.frameStart = t.position;
        t.deltaPosition = {0, 0};
    }

    for (const Raw& e : s.queued) {
        if (e.touch)
            ApplyTouch(s, e);
        else
            ApplyPointer(s, e);
    }
    s.queued.clear();

    for (size_t i = 0; i < s.touches.size(); ++i) {
        Touch& t = s.touches[i];
        // A finger pressed at x 10 and dragged to 14 in one frame shows position 14 with zero
        // delta, and the next frame measures from 14.
        if (t.phase == TouchPhase::Began) continue;
        t.deltaPosition = t.position - s.fingers[i].frameStart;
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0)) t.phase = TouchPhase::Moved;
    }
    s.delta = s.position - before;

    if (s.capture) {
        // A copy is called because SetCapture from inside the taker replaces s.capture, which
        // would destroy the function while it runs. The wipe below still happens that frame, and a
        // finger still down must then be pressed again to be tracked.
        const auto taker = s.capture;  // it may give the input back from inside
        taker();
        s.down = s.up = s.held = s.back = false;
        s.delta = {0, 0};
        s.touches.clear();
        s.fingers.clear();
        s.primary.reset();
    }
}

void Input::SetCapture(std::function<void()> taker) {
    S().capture = std::move(taker);
}

// Queued events and the capture are dropped too.
void Input::Reset() {
    S() = State{};
}

}  // namespace engine
