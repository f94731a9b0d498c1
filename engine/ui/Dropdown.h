#pragma once
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// One choice of a drop-down.
struct OptionData {
    ENGINE_RECORD_BODY(OptionData)
    std::string text;
};

// A choice among options. The caption shows the chosen one; a tap opens a list built from
// `template` (an inactive element whose item carries a Toggle with `itemText` in it): one item per
// option, on top of the whole canvas, with a transparent blocker behind it that closes the list.
// Choosing an item sets the value and closes the list.
class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
  public:
    Handle<RectTransform> template_;
    Handle<Text> captionText;
    Handle<Text> itemText;
    std::vector<OptionData> options;
    ValueEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; fires onValueChanged when the value changes.
    void set_value(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEventData& e) override;

  private:
    void Choose(int index);

    int value_ = 0;
    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

}  // namespace engine::ui
