/*
 * Tracks whether a control is pressed, shows its state as a tint on the target graphic, and lets
 * buttons and toggles act on a click only while interactable. Pointer handlers and disabling
 * change the pressed flag and then refresh the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

#define UI_FIELD_AS(name, member) ::engine::MakeField<Self>(name, &Self::member)

ENGINE_DESCRIBE(Selectable, UIBehaviour, ENGINE_FIELD(interactable), ENGINE_FIELD(transition),
                ENGINE_FIELD(targetGraphic), ENGINE_FIELD(normalColor), ENGINE_FIELD(pressedColor),
                ENGINE_FIELD(disabledColor))
ENGINE_DESCRIBE(Button, Selectable, ENGINE_FIELD(onClick))
ENGINE_DESCRIBE(Toggle, Selectable, ENGINE_FIELD(graphic), ENGINE_FIELD(onValueChanged),
                UI_FIELD_AS("isOn", isOn_))

void Selectable::Awake() {
    UIBehaviour::Awake();
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Ends the press here so that the control does not come back with the pressed tint when
    // enabled again.
    pressed_ = false;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // Climbs from this object to the root, so a group on the object itself counts too; disabled
    // groups are skipped.
    for (const GameObject* g = gameObject(); g;) {
        for (const CanvasGroup* group : g->GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
        const Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    return true;
}

void Selectable::UpdateTint() {
    UpdateTint(IsInteractable());
}

void Selectable::UpdateTint(bool groupsAllow) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    // The caller's answer covers only the groups, so the control's own conditions are tested
    // again.
    const bool on = groupsAllow && interactable && isActiveAndEnabled();
    g->set_tint(!on ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    UpdateTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::set_isOn(bool on) {
    if (on == isOn_) return;
    // Value and graphic are updated before the event, so listeners that read the toggle see the
    // new state.
    isOn_ = on;
    UpdateGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnEnable() {
    // The described field is isOn_ itself, so a value filled in that way has not passed through a
    // setter and is shown from here.
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    // Hides the mark through zero alpha, leaving the graphic enabled.
    if (Graphic* g = graphic.get()) g->set_tint({1, 1, 1, isOn_ ? 1.0f : 0.0f});
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) set_isOn(!isOn_);
}

}  // namespace engine::ui
