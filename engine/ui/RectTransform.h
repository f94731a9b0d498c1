#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

// The box of a UI element inside its parent's box. Anchors are fractions of the parent's rect
// (0,0 its bottom left, 1,1 its top right); the pivot is a fraction of this element's rect; the
// anchored position is the pivot's offset from the anchor point, and the size delta is the size
// minus the anchors' span. Units are canvas units (the canvas is 2560 high); world positions on
// the canvas are screen pixels with the origin at the bottom left.
//
// The element's Transform position follows: the UI pass (and every setter here) writes its local
// position. A Transform move made by other code is taken over as a new anchored position once
// the element has been laid out (that is, once it was active).
class RectTransform : public UIBehaviour {
    ENGINE_COMPONENT(RectTransform)
  public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    unsigned roles() const override { return kRect; }
    void Awake() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(glm::vec2 v);
    glm::vec2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(glm::vec2 v);
    glm::vec2 pivot() const { return pivot_; }
    void set_pivot(glm::vec2 v);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(glm::vec2 v);
    glm::vec2 anchoredPosition() const;
    void set_anchoredPosition(glm::vec2 v);

    // In this element's space, relative to its pivot, from the parent's rect as it is now.
    RectF rect() const;

    // Pins the element to one edge of its parent: `inset` from that edge, `size` across it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Makes the rect `size` long on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The pivot as a screen point (pixels, origin bottom left); setting it moves the element there.
    glm::vec2 position() const;
    void set_position(glm::vec2 screenPoint);

    // The rect's corners as screen points: bottom left, top left, top right, bottom right.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // ---- for the UI pass ----
    // Lays the element out in its parent's rect (given, as the pass already knows it) and returns
    // its own rect. Elements with no parent rect (a canvas) are not moved.
    RectF LayOut(const RectF* parentRect);
    // The parent's rect, or null for a root element.
    RectTransform* parentRect() const;
    // Sets anchors, pivot-relative position and size in one go, as a layout group drives a child.
    void Drive(const RectF& parentRect, Edge horizontal, float xInset, float width, Edge vertical,
               float yInset, float height);
    void SetSizeIn(const RectF& parentRect, Axis axis, float size);
    // This element's rect were its parent's rect `parentRect`.
    RectF RectIn(const RectF& parentRect) const { return PlaceIn(parentRect).rect; }

  private:
    struct Placement {
        RectF rect;
        glm::vec2 anchorReference;  // where the anchored position is measured from, in the parent
    };
    Placement PlaceIn(const RectF& parentRect) const;
    // Adopts a Transform move made by other code since the last layout.
    void Adopt(const RectF& parentRect) const;
    void Write(const RectF& parentRect);
    void ApplyNow();  // writes the local position from the parent's current rect

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    mutable glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
    glm::vec2 pivot_{0.5f, 0.5f};
    mutable glm::vec2 written_{0, 0};  // the local position last written, to tell a move by other code
    mutable bool laidOut_ = false;
};

}  // namespace engine::ui
