#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between minValue and maxValue, always clamped, shown along its direction by a fill and a
// handle; pressing or dragging along it sets the value when it is interactable.
class Slider : public Selectable, public IDragHandler {
    ENGINE_COMPONENT(Slider)
  public:
    enum class Direction : int { LeftToRight = 0, RightToLeft = 1 };
    Direction direction = Direction::LeftToRight;  // RightToLeft: the minimum sits at the right end
    Handle<RectTransform> fillRect;                // stretched from the minimum's end to the value
    Handle<RectTransform> handleRect;              // centred on the value
    ValueEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped; fires onValueChanged when the value changes.
    void set_value(float v);
    void SetValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    // 0..1 between min and max.
    float normalizedValue() const;
    void set_normalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void UpdateVisuals();

  private:
    void SetFromPointer(glm::vec2 screen);
    void Set(float v, bool notify);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace engine::ui
