#include "engine/input/Input.h"

namespace engine {

namespace {
struct State {
    std::vector<Input::PointerEvent> queued;
    bool backQueued = false;
    bool down = false, held = false, up = false, back = false;
    glm::vec2 position{0};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::QueuePointer(PointerEvent e) { S().queued.push_back(e); }
void Input::QueueBackKey() { S().backQueued = true; }

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
glm::vec2 Input::mousePosition() { return S().position; }
bool Input::backKeyDown() { return S().back; }

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    s.back = s.backQueued;
    s.backQueued = false;
    for (const auto& e : s.queued) {
        s.position = e.position;
        if (e.kind == PointerEvent::Kind::Down) {
            s.down = true;
            s.held = true;
        } else if (e.kind == PointerEvent::Kind::Up) {
            if (s.held) s.up = true;
            s.held = false;
        }
    }
    s.queued.clear();
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
