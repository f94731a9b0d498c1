/*
 * Scrolls by shifting the content's anchored position, with no scroll offset stored: positions are
 * worked out from where the boxes are now. Bounds measures content and viewport in the viewport's
 * space. The setters and dragging each choose a new low edge there, and MoveContent carries the
 * difference over to the content's parent space.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine::ui {

ENGINE_DESCRIBE(ScrollRect, UIBehaviour, ENGINE_FIELD(content), ENGINE_FIELD(viewport),
                ENGINE_FIELD(horizontal), ENGINE_FIELD(vertical))

namespace {
// Overhang up to this much counts as nothing to scroll, which also keeps the division in
// normalizedPosition away from zero.
constexpr float kNoRoom = 0.001f;

// Moves the content by a distance measured in the viewport's space.
void MoveContent(RectTransform& content, const RectTransform& view, glm::vec2 byInView) {
    // Subtracting the transformed origin leaves a pure displacement; the w of 0 below likewise
    // keeps the parent's translation out of it.
    const glm::vec3 world = view.transform().TransformPoint({byInView.x, byInView.y, 0}) -
                            view.transform().TransformPoint({0, 0, 0});
    const Transform* parent = content.transform().parent();
    const glm::vec3 local = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(world, 0)) : world;
    content.set_anchoredPosition(content.anchoredPosition() + glm::vec2(local));
}
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

bool ScrollRect::Bounds(RectF& box, RectF& view) const {
    RectTransform* c = content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return false;
    const auto corners = c->GetWorldCorners();
    // Starts beyond any expected corner so the first one replaces both. Taking extremes over four
    // corners gives the enclosing box even when the content is rotated against the viewport.
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const glm::vec3& w : corners) {
        const glm::vec2 p = glm::vec2(v->transform().InverseTransformPoint(w));
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    box = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    view = v->rect();
    return true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    RectF box, view;
    if (!Bounds(box, view)) return {0, 0};
    glm::vec2 out{0, 0};
    for (int i = 0; i < 2; ++i) {
        const float hidden = box.size()[i] - view.size()[i];
        // With a viewport from 0 to 100 and content 300 wide starting at -50, 200 is hidden and
        // the position is 50 / 200 = 0.25.
        if (hidden > kNoRoom) out[i] = (view.min()[i] - box.min()[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetAxis(int axis, float v) {
    RectF box, view;
    if (!Bounds(box, view)) return;
    const float hidden = box.size()[axis] - view.size()[axis];
    if (hidden <= kNoRoom) return;
    // The inverse of normalizedPosition: 0.25 with 200 hidden puts the low edge 50 below the
    // viewport's.
    const float wantedMin = view.min()[axis] - std::clamp(v, 0.0f, 1.0f) * hidden;
    glm::vec2 by{0, 0};
    by[axis] = wantedMin - box.min()[axis];
    MoveContent(*content.get(), *viewRect(), by);
}

void ScrollRect::set_normalizedPosition(glm::vec2 v) {
    SetAxis(0, v.x);
    SetAxis(1, v.y);
}
void ScrollRect::set_horizontalNormalizedPosition(float v) {
    SetAxis(0, v);
}
void ScrollRect::set_verticalNormalizedPosition(float v) {
    SetAxis(1, v);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectF box, view;
    if (!Bounds(box, view)) return;
    RectTransform* v = viewRect();
    // The pointer's move in the viewport's space.
    const glm::vec2 move = glm::vec2(
        v->transform().InverseTransformPoint({e.position.x, e.position.y, 0}) -
        v->transform().InverseTransformPoint({e.position.x - e.delta.x, e.position.y - e.delta.y, 0}));
    glm::vec2 by{0, 0};
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        const float hidden = box.size()[i] - view.size()[i];
        if (!axes[i] || hidden <= kNoRoom) continue;
        // The content always covers the viewport: its low edge stays between these two.
        const float lo = view.min()[i] - hidden, hi = view.min()[i];
        by[i] = std::clamp(box.min()[i] + move[i], lo, hi) - box.min()[i];
    }
    if (by != glm::vec2(0)) MoveContent(*content.get(), *v, by);
}

}  // namespace engine::ui
