#pragma once
#include "engine/core/EventList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ValueEvent.h"

namespace engine::ui {

// A control the player can press. Not interactable (itself, or under a canvas group that is not)
// it ignores the pointer but still takes the taps its graphics catch, and its target graphic
// takes the disabled tint; held down, the pressed tint.
class Selectable : public UIBehaviour, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(Selectable)
  public:
    enum class Transition { None = 0, ColorTint = 1 };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;  // none: the first graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    unsigned roles() const override { return kSelectable; }
    void Awake() override;
    void OnDisable() override;

    // Interactable, enabled on an active object, and every canvas group above lets it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Sets the target graphic's tint from the state; the UI pass calls it every time with what the
    // canvas groups above allow.
    void UpdateTint();
    void UpdateTint(bool groupsAllow);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

  private:
    bool pressed_ = false;
};

// Runs its click listeners when tapped: the authored calls first, then those added by code.
class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
  public:
    EventList onClick;
    void OnPointerClick(const PointerEventData& e) override;
};

// On or off; a tap flips it. Its `graphic` (a check mark) shows only while on.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
  public:
    Handle<Graphic> graphic;
    ValueEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes.
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnEnable() override;
    void OnPointerClick(const PointerEventData& e) override;
    void UpdateGraphic();

  private:
    bool isOn_ = false;
};

}  // namespace engine::ui
