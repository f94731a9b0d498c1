/*
 * Keeps a value within its range and shows it by moving the anchors of the fill and handle. Value
 * changes made here go through Set, which clamps, stores, redraws and then notifies. A pointer
 * position becomes a fraction of the sliding area and reaches Set by way of set_normalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

#define UI_FIELD_AS(name, member) ::engine::MakeField<Self>(name, &Self::member)

ENGINE_DESCRIBE(Slider, Selectable, ENGINE_FIELD(direction), ENGINE_FIELD(fillRect), ENGINE_FIELD(handleRect),
                ENGINE_FIELD(onValueChanged), UI_FIELD_AS("minValue", minValue_),
                UI_FIELD_AS("maxValue", maxValue_), UI_FIELD_AS("value", value_))

void Slider::Set(float v, bool notify) {
    // Ordered first because std::clamp needs low <= high, and the minimum may be set above the
    // maximum.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    // NaN would pass through the clamp and compare unequal to itself, so it becomes the low bound.
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the value is unchanged, since a new minimum or maximum moves the fraction
    // shown.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::set_value(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::set_minValue(float v) {
    minValue_ = v;
    // Clamps the current value to the new range, firing the event if that changes it.
    Set(value_, true);
}

void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::set_normalizedValue(float t) {
    set_value(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    // Brings the stored value into range and shows it without notifying.
    Set(value_, false);
}

void Slider::UpdateVisuals() {
    const bool reversed = direction == Direction::RightToLeft;
    const float t = reversed ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        // Value 3 in 0..10 fills 0 to 0.3 from the left; reversed, t is 0.7 and the fill spans 0.7
        // to 1. Vertical anchors are kept.
        fill->set_anchorMin({reversed ? t : 0, fill->anchorMin().y});
        fill->set_anchorMax({reversed ? 1 : t, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->set_anchorMin({t, handle->anchorMin().y});
        handle->set_anchorMax({t, handle->anchorMax().y});
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    // The area the fill or handle slides in; the slider's own rect without them.
    RectTransform* area = nullptr;
    // Measures against the parent because the fill's own rect changes with the value.
    if (RectTransform* fill = fillRect.get())
        area = fill->parentRect();
    else if (RectTransform* handle = handleRect.get())
        area = handle->parentRect();
    if (!area) area = rectTransform();
    if (!area) return;
    const glm::vec3 local = area->transform().InverseTransformPoint({screen.x, screen.y, 0});
    const RectF r = area->rect();
    if (r.width <= 0) return;
    // Local x is relative to the pivot, hence the subtraction: with xMin -100 and width 200, x =
    // 50 gives 0.75, or 0.25 when reversed. Points beyond the ends are clamped by
    // set_normalizedValue.
    const float along = (local.x - r.xMin()) / r.width;
    set_normalizedValue(direction == Direction::RightToLeft ? 1 - along : along);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base handler records the press and tint before the value jumps to the pointer.
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
