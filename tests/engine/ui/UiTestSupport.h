#pragma once
// A fresh engine with UI built in code, and a pointer to tap and drag with.
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/Harness.h"

namespace ui_test {

using engine::GameObject;
using engine::ui::RectTransform;

class UiTest : public testing_support::EngineTest {
  protected:
    UiTest() { MakeEngine(); }
    ~UiTest() override { engine::Camera::SetScreenSize({1440, 2560}); }

    // A screen of this many pixels (the canvas follows at the next layout).
    void Screen(glm::vec2 size) {
        engine::Camera::SetScreenSize(size);
        engine::ui::Canvas::ForceUpdateCanvases();
    }

    GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
        return go;
    }

    // An element with a rect: anchors, anchored position, size and pivot.
    RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 anchorMin,
                           glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                           glm::vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->set_anchorMin(anchorMin);
        rt->set_anchorMax(anchorMax);
        rt->set_pivot(pivot);
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        return rt;
    }
    // A point-anchored box at the parent's centre, `center` from it.
    RectTransform* Box(const std::string& name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
        return Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
    }
    template <class T>
    T* With(RectTransform* rt) {
        return rt->gameObject()->AddComponent<T>();
    }
    engine::ui::Image* Img(RectTransform* rt) { return With<engine::ui::Image>(rt); }

    // The element's rect on screen, as {x, y, width, height} with y up.
    static engine::ui::RectF ScreenRect(const RectTransform* rt) {
        const auto c = rt->GetWorldCorners();
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    using K = engine::Input::PointerEvent::Kind;
    void Tap(glm::vec2 at) {
        engine::Input::QueuePointer({K::Down, at});
        Frames(1);
        engine::Input::QueuePointer({K::Up, at});
        Frames(1);
    }
    void Press(glm::vec2 at) {
        engine::Input::QueuePointer({K::Down, at});
        Frames(1);
    }
    void MoveTo(glm::vec2 at) {
        engine::Input::QueuePointer({K::Move, at});
        Frames(1);
    }
    void Release(glm::vec2 at) {
        engine::Input::QueuePointer({K::Up, at});
        Frames(1);
    }
    // The screen point of a canvas position given from the top left, as the art is laid out.
    static glm::vec2 FromTop(float x, float y) { return {x, engine::Camera::ScreenSize().y - y}; }
};

}  // namespace ui_test
