/*
 * Arranges children by rewriting their anchors, offsets and sizes through RectTransform::Drive,
 * measured from the group's left and top edges. Place works in the rect it is given, so Fit has to
 * come first where the group's size depends on its content. Neither moves a transform: the new
 * values show once the RectTransforms are laid out. Fit does not look at fitContent, so that test
 * is up to its caller.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

ENGINE_DESCRIBE_RECORD(RectOffset, ENGINE_FIELD(left), ENGINE_FIELD(right), ENGINE_FIELD(top),
                       ENGINE_FIELD(bottom))
ENGINE_DESCRIBE(LayoutGroup, UIBehaviour, ENGINE_FIELD(padding), ENGINE_FIELD(childAlignment),
                ENGINE_FIELD(fitContent))
ENGINE_DESCRIBE(HorizontalOrVerticalLayoutGroup, LayoutGroup, ENGINE_FIELD(spacing),
                ENGINE_FIELD(childControlWidth), ENGINE_FIELD(childControlHeight))
ENGINE_DESCRIBE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)
ENGINE_DESCRIBE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)
ENGINE_DESCRIBE(GridLayoutGroup, LayoutGroup, ENGINE_FIELD(cellSize), ENGINE_FIELD(spacing),
                ENGINE_FIELD(constraint), ENGINE_FIELD(constraintCount))

using Edge = RectTransform::Edge;
using Axis = RectTransform::Axis;

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().children()) {
        GameObject* g = child->gameObject();
        // An inactive child or one being destroyed must not hold a slot or add spacing. The order
        // of the transform's children becomes the layout order.
        if (!g->activeSelf() || g->destroying()) continue;
        if (RectTransform* rt = RectOf(g)) out.push_back(rt);
    }
    return out;
}

void HorizontalOrVerticalLayoutGroup::Place(const RectF& rect) {
    const auto kids = Children();
    if (kids.empty()) return;
    // Indexes into the vectors, 0 for x and 1 for y, so that one body serves rows and columns.
    const int main = vertical() ? 1 : 0, cross = 1 - main;
    const glm::vec2 inner{rect.width - padding.left - padding.right,
                          rect.height - padding.top - padding.bottom};
    const bool control[2] = {childControlWidth, childControlHeight};
    const float n = static_cast<float>(kids.size());
    std::vector<glm::vec2> sizes;
    sizes.reserve(kids.size());
    float total = spacing * (n - 1);
    for (RectTransform* k : kids) {
        // The child's own size, kept on each axis the group does not control. Drive then pins both
        // anchors to one edge, so a child that stretched with the group has a fixed size from then
        // on.
        glm::vec2 s = k->RectIn(rect).size();
        // Three children in 500 units with spacing 10 get (500 - 20) / 3 = 160 each. The floor at
        // 0 covers padding or gaps larger than the rect.
        if (control[main]) s[main] = std::max(0.0f, (inner[main] - spacing * (n - 1)) / n);
        if (control[cross]) s[cross] = std::max(0.0f, inner[cross]);
        total += s[main];
        sizes.push_back(s);
    }
    const glm::vec2 align = AnchorFraction(childAlignment);  // across, down
    // Shifts the whole run by a share of the free space: padding 10, 400 inside, 300 used and a
    // centred fraction of 0.5 start at 60. When the children overflow the space is negative, and a
    // centred run sticks out at both ends.
    float along = (vertical() ? padding.top : padding.left) + (inner[main] - total) * align[main];
    for (size_t i = 0; i < kids.size(); ++i) {
        const glm::vec2 s = sizes[i];
        // Unlike the start along the run, this is worked out per child, so children of different
        // sizes each align on their own.
        const float off = (inner[cross] - s[cross]) * align[cross];
        if (vertical())
            kids[i]->Drive(rect, Edge::Left, padding.left + off, s.x, Edge::Top, along, s.y);
        else
            kids[i]->Drive(rect, Edge::Left, along, s.x, Edge::Top, padding.top + off, s.y);
        along += s[main] + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Fit(const RectF& parentRect) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const RectF own = rt->RectIn(parentRect);
    const auto kids = Children();
    const int main = vertical() ? 1 : 0;
    float total = vertical() ? padding.top + padding.bottom : padding.left + padding.right;
    for (RectTransform* k : kids) total += k->RectIn(own).size()[main];
    // Without the test an empty group would come out one spacing smaller than its padding.
    if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    // Only the stacking axis is resized; the other keeps its size.
    rt->SetSizeIn(parentRect, vertical() ? Axis::Vertical : Axis::Horizontal, total);
}

glm::ivec2 GridLayoutGroup::GridShape(int count, float width) const {
    if (count <= 0) return {0, 0};
    int cols = 1, rows = 1;
    // A count of 0 or less would divide by zero below.
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = fixed;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        // Rounds up. Cells fill row by row, so the row count is a limit rather than a promise:
        // four children with three rows give two columns, and so two rows.
        cols = (count + rows - 1) / rows;
    } else {
        const float inner = width - padding.left - padding.right;
        // n cells need n - 1 gaps, so one spacing is added to the width before dividing: 320
        // inside, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps rounding from
        // losing a column that fits exactly, and a rect narrower than a cell still gets one.
        cols = std::max(
            1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    // Columns that would stay empty are dropped, so that alignment works on the width really used.
    cols = std::min(cols, count);
    rows = (count + cols - 1) / cols;
    return {cols, rows};
}

void GridLayoutGroup::Place(const RectF& rect) {
    const auto kids = Children();
    const glm::ivec2 shape = GridShape(static_cast<int>(kids.size()), rect.width);
    if (shape.x == 0) return;
    const glm::vec2 inner{rect.width - padding.left - padding.right,
                          rect.height - padding.top - padding.bottom};
    // The outer size of the grid, with gaps only between cells, which is aligned as one piece.
    const glm::vec2 block{shape.x * cellSize.x + (shape.x - 1) * spacing.x,
                          shape.y * cellSize.y + (shape.y - 1) * spacing.y};
    const glm::vec2 align = AnchorFraction(childAlignment);
    const float x0 = padding.left + (inner.x - block.x) * align.x;
    const float y0 = padding.top + (inner.y - block.y) * align.y;
    for (size_t i = 0; i < kids.size(); ++i) {
        const int col = static_cast<int>(i) % shape.x, row = static_cast<int>(i) / shape.x;
        // The cell size replaces whatever size the child had.
        kids[i]->Drive(rect, Edge::Left, x0 + col * (cellSize.x + spacing.x), cellSize.x, Edge::Top,
                       y0 + row * (cellSize.y + spacing.y), cellSize.y);
    }
}

void GridLayoutGroup::Fit(const RectF& parentRect) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The present width decides the columns when flexible, and the height then follows from the
    // rows. A fixed row count goes the other way and sets the width.
    const glm::ivec2 shape = GridShape(static_cast<int>(Children().size()), rt->RectIn(parentRect).width);
    if (constraint == Constraint::FixedRowCount) {
        const float w =
            padding.left + padding.right + shape.x * cellSize.x + std::max(0, shape.x - 1) * spacing.x;
        rt->SetSizeIn(parentRect, Axis::Horizontal, w);
    } else {
        // Three rows of 100 with spacing 10 and padding 20 above and below give 40 + 300 + 20 =
        // 360. The max keeps an empty grid at its padding.
        const float h =
            padding.top + padding.bottom + shape.y * cellSize.y + std::max(0, shape.y - 1) * spacing.y;
        rt->SetSizeIn(parentRect, Axis::Vertical, h);
    }
}

}  // namespace engine::ui
