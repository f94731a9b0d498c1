/*
 * Converts between anchored placement and the transform's local position, in both directions.
 * PlaceIn computes the box, Write sends the position to the transform and remembers it in
 * written_, and Adopt notices when other code has moved the transform since and takes that move
 * into anchoredPosition_. Adopt has to run before a Write or a change of anchors, or the move is
 * lost or measured from the wrong point. SetSizeIn and Drive change the fields only, leaving the
 * write to LayOut or ApplyNow.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

#define UI_FIELD_AS(name, member) ::engine::MakeField<Self>(name, &Self::member)

ENGINE_DESCRIBE(UIBehaviour, Component)
ENGINE_DESCRIBE(RectTransform, UIBehaviour, UI_FIELD_AS("anchorMin", anchorMin_),
                UI_FIELD_AS("anchorMax", anchorMax_), UI_FIELD_AS("anchoredPosition", anchoredPosition_),
                UI_FIELD_AS("sizeDelta", sizeDelta_), UI_FIELD_AS("pivot", pivot_))

void UIBehaviour::Awake() {
    // After this rectTransform() has something to return, so an override in a derived class needs
    // to call it or add the rect itself.
    if (!RectOf(gameObject())) gameObject()->AddComponent<RectTransform>();
}

RectTransform* UIBehaviour::rectTransform() const {
    return RectOf(gameObject());
}

UIBehaviour* UIBehaviour::Cast(Component* c) {
    static const TypeInfo& ui = UIBehaviour::StaticType();
    return c && c->type().IsA(ui) ? static_cast<UIBehaviour*>(c) : nullptr;
}

RectTransform* UIBehaviour::RectOf(const GameObject* object) {
    // The role bit alone justifies the cast, so nothing but a RectTransform may report kRect.
    for (Component* c : object->components())
        if (UIBehaviour* ui = Cast(c); ui && (ui->roles() & kRect)) return static_cast<RectTransform*>(ui);
    return nullptr;
}

void RectTransform::Awake() {
    ApplyNow();
}

RectTransform* RectTransform::parentRect() const {
    // Looks one level up only: a plain object in between cuts the element off from the rects above
    // it.
    Transform* p = transform().parent();
    return p ? RectOf(p->gameObject()) : nullptr;
}

RectTransform::Placement RectTransform::PlaceIn(const RectF& parent) const {
    // A parent rect starting at x -500 and 1000 wide, with anchors 0 and 1, gives -500 and 500. A
    // sizeDelta of -40 then makes the width 960.
    const glm::vec2 a0 = parent.min() + anchorMin_ * parent.size();
    const glm::vec2 a1 = parent.min() + anchorMax_ * parent.size();
    const glm::vec2 size = (a1 - a0) + sizeDelta_;
    Placement p;
    // Relative to the element's own pivot, which is the origin of its local space. Children can
    // therefore use this rect as their parent rect without converting it.
    p.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    p.anchorReference = a0 + (a1 - a0) * pivot_;
    return p;
}

RectF RectTransform::rect() const {
    // Climbs to the topmost rect on each call. There, with no parent to stretch in, sizeDelta is
    // the size itself.
    if (RectTransform* parent = parentRect()) return PlaceIn(parent->rect()).rect;
    return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
}

void RectTransform::Adopt(const RectF& parent) const {
    const glm::vec3 local = transform().localPosition();
    // Before the first Write the local position means nothing here. Afterwards an exact comparison
    // will do, as written_ is a copy of what was set.
    if (!laidOut_ || (local.x == written_.x && local.y == written_.y)) return;
    // The reverse of Write: with the reference at (0, 100), a transform moved to (30, 100) gives
    // (30, 0). Const getters call this too, so the fields it changes are mutable.
    anchoredPosition_ = glm::vec2(local) - PlaceIn(parent).anchorReference;
    written_ = glm::vec2(local);
}

void RectTransform::Write(const RectF& parent) {
    const glm::vec2 at = PlaceIn(parent).anchorReference + anchoredPosition_;
    const glm::vec3 local = transform().localPosition();
    transform().set_localPosition({at.x, at.y, local.z});
    written_ = at;
    laidOut_ = true;
}

RectF RectTransform::LayOut(const RectF* parent) {
    // A root has nothing to be anchored to, so its transform is left alone and only its rect is
    // passed on.
    if (!parent) return rect();
    Adopt(*parent);
    Write(*parent);
    return PlaceIn(*parent).rect;
}

void RectTransform::ApplyNow() {
    if (RectTransform* parent = parentRect()) Write(parent->rect());
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (RectTransform* parent = parentRect()) Adopt(parent->rect());
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(glm::vec2 v) {
    // No Adopt here: the new value replaces any pending move.
    anchoredPosition_ = v;
    ApplyNow();
}

// Changing the box keeps a pending move by other code: it is taken over first.
#define UI_RECT_SETTER(name, member)                                     \
    void RectTransform::set_##name(glm::vec2 v) {                        \
        if (RectTransform* parent = parentRect()) Adopt(parent->rect()); \
        member = v;                                                      \
        ApplyNow();                                                      \
    }
// The offset stays while its reference moves: taking both anchors from 0 to 0.5 in a parent 1000
// wide shifts the element by 500.
UI_RECT_SETTER(anchorMin, anchorMin_)
UI_RECT_SETTER(anchorMax, anchorMax_)
UI_RECT_SETTER(pivot, pivot_)
UI_RECT_SETTER(sizeDelta, sizeDelta_)
#undef UI_RECT_SETTER

void RectTransform::SetSizeIn(const RectF& parent, Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves PlaceIn's size formula for sizeDelta: 960 wanted in a parent of 1000 with anchors 0
    // and 1 gives -40.
    sizeDelta_[i] = size - (anchorMax_[i] - anchorMin_[i]) * parent.size()[i];
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    RectTransform* parent = parentRect();
    const RectF pr = parent ? parent->rect() : RectF{};
    Adopt(pr);
    SetSizeIn(pr, axis, size);
    ApplyNow();
}

namespace {
// Anchors, pivot-relative position and size for one axis pinned to an edge of the parent.
void PinAxis(bool farEdge, float inset, float size, float pivot, float& anchor, float& position) {
    anchor = farEdge ? 1.0f : 0.0f;
    // The offset runs from the edge to the pivot, so inset 10, size 100 and pivot 0.5 give 60 from
    // the near edge and -60 from the far one.
    position = farEdge ? -inset - size * (1 - pivot) : inset + size * pivot;
}
}  // namespace

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    RectTransform* parent = parentRect();
    if (parent) Adopt(parent->rect());
    const int i = (edge == Edge::Left || edge == Edge::Right) ? 0 : 1;
    // y points up, so the top is the far edge of its axis.
    const bool far = edge == Edge::Right || edge == Edge::Top;
    float anchor = 0, position = 0;
    PinAxis(far, inset, size, pivot_[i], anchor, position);
    anchorMin_[i] = anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    anchoredPosition_[i] = position;
    ApplyNow();
}

void RectTransform::Drive(const RectF& parent, Edge horizontal, float xInset, float width, Edge vertical,
                          float yInset, float height) {
    // The position is overwritten below, but this also brings written_ up to date. Otherwise the
    // next LayOut would take an older move for a new one and undo the driven place.
    Adopt(parent);
    float anchor = 0, position = 0;
    PinAxis(horizontal == Edge::Right, xInset, width, pivot_.x, anchor, position);
    anchorMin_.x = anchorMax_.x = anchor;
    anchoredPosition_.x = position;
    sizeDelta_.x = width;
    PinAxis(vertical == Edge::Top, yInset, height, pivot_.y, anchor, position);
    anchorMin_.y = anchorMax_.y = anchor;
    anchoredPosition_.y = position;
    sizeDelta_.y = height;
}

glm::vec2 RectTransform::position() const {
    if (RectTransform* parent = parentRect()) Adopt(parent->rect());
    return glm::vec2(transform().position());
}

void RectTransform::set_position(glm::vec2 screenPoint) {
    const glm::vec3 world{screenPoint.x, screenPoint.y, transform().position().z};
    transform().set_position(world);
    // Taken over at once, so that reading anchoredPosition right after gives the new place.
    if (RectTransform* parent = parentRect()) {
        // Without the flag Adopt would ignore an element that was never written, and the next
        // Write would put it back.
        laidOut_ = true;
        Adopt(parent->rect());
    }
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    if (RectTransform* parent = parentRect()) Adopt(parent->rect());
    const RectF r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0, 1)); };
    // Bottom left, top left, top right, bottom right. Callers that measure sides by index depend
    // on this order.
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

}  // namespace engine::ui
