#pragma once
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

// What a pointer event carries: screen pixels with the origin at the bottom left.
struct PointerEventData {
    glm::vec2 position{0, 0};
    glm::vec2 pressPosition{0, 0};  // where the press began
    glm::vec2 delta{0, 0};          // since the last event of this press
    bool dragging = false;
};

// Components take pointer events by deriving from these. An event goes to the first enabled
// component that takes it, on the topmost raycast target under the pointer or on its ancestors.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// Sent to whatever took the press, wherever the pointer is released.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A press and a release over the same handler, unless a drag of something else came between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Queries about where the UI takes taps, as laid out at this frame's input step.
class EventSystem {
  public:
    // A press that moves this far (canvas units) from where it began becomes a drag.
    static constexpr float kDragThreshold = 24;

    // The pointer is over a raycast target of some canvas: the UI takes it, so the world should not.
    static bool IsPointerOverGameObject();
    // The same test for any screen point (another touch, say).
    static bool IsPointOverUI(glm::vec2 screenPoint);
    // The objects of the raycast targets under a screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint);
};

}  // namespace engine::ui
