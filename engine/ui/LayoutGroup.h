#pragma once
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Space left free inside a layout group's rect, in canvas units.
struct RectOffset {
    ENGINE_RECORD_BODY(RectOffset)
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active children (each needs a RectTransform) inside its rect, pinned to its top left,
// every time the UI is laid out, and at once on LayoutRebuilder::ForceRebuildLayoutImmediate.
// childAlignment places the children (or the grid) inside the padded rect. With fitContent on, the
// group's own size along its stacking direction grows or shrinks to its children plus padding
// (a scroll view's content, say).
class LayoutGroup : public UIBehaviour {
    ENGINE_COMPONENT(LayoutGroup)
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;

    unsigned roles() const override { return kLayoutGroup; }

    // Resizes the group to its content (when fitContent), in its parent's rect.
    virtual void Fit(const RectF& parentRect) = 0;
    // Places the children inside the group's rect.
    virtual void Place(const RectF& rect) = 0;

  protected:
    std::vector<RectTransform*> Children() const;
};

// A row (horizontal) or a column (vertical) with `spacing` between children. With child control
// on an axis, the children are sized on it: across the row they fill the padded rect, along it
// they share it equally.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup)
  public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void Fit(const RectF& parentRect) override;
    void Place(const RectF& rect) override;

  protected:
    virtual bool vertical() const = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
  protected:
    bool vertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
  protected:
    bool vertical() const override { return true; }
};

// Cells of one size in rows from the top left. Flexible: as many columns as fit the width;
// otherwise a fixed number of columns or of rows.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
  public:
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Fit(const RectF& parentRect) override;
    void Place(const RectF& rect) override;

    // Columns and rows for `count` children in a rect `width` wide.
    glm::ivec2 GridShape(int count, float width) const;
};

// Immediate layout, for code that reads positions right after changing a list.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
};

}  // namespace engine::ui
