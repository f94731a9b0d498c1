#pragma once
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A window onto a larger content: dragging moves the content, never past its edges, and what lies
// outside the viewport is neither drawn nor tapped. Normalised positions: 0 shows the content's left
// (bottom) edge, 1 its right (top) edge; with content no larger than the viewport they read 0 and
// setting them does nothing.
class ScrollRect : public UIBehaviour, public IDragHandler {
    ENGINE_COMPONENT(ScrollRect)
  public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // none: this element
    bool horizontal = true;
    bool vertical = true;

    unsigned roles() const override { return kScrollRect; }

    glm::vec2 normalizedPosition() const;
    void set_normalizedPosition(glm::vec2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void set_horizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void set_verticalNormalizedPosition(float v);

    RectTransform* viewRect() const;

    void OnDrag(const PointerEventData& e) override;

  private:
    // The content's box in the viewport's space, and the viewport's own.
    bool Bounds(RectF& contentBox, RectF& view) const;
    void SetAxis(int axis, float v);
};

}  // namespace engine::ui
