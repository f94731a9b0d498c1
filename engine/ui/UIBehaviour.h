#pragma once
#include "engine/core/Descriptor.h"

namespace engine::ui {

class RectTransform;

// Base of every UI component. The UI pass looks at each component of an element once; the roles say
// what it found without a cast per kind.
class UIBehaviour : public Component {
    ENGINE_COMPONENT(UIBehaviour)
  public:
    enum Role : unsigned {
        kRect = 1u << 0,
        kGraphic = 1u << 1,
        kSelectable = 1u << 2,
        kLayoutGroup = 1u << 3,
        kCanvasGroup = 1u << 4,
        kScrollRect = 1u << 5,
        kCanvas = 1u << 6,
        kEffect = 1u << 7,
    };
    virtual unsigned roles() const { return 0; }

    // Every UI element has a rect: one is added at creation when the object has none.
    void Awake() override;

    RectTransform* rectTransform() const;

    // The UI side of a component, or null: through the descriptors' type chain, which is far
    // cheaper than a dynamic_cast in the per-element pass.
    static UIBehaviour* Cast(Component* c);
    // The rect of an object, or null.
    static RectTransform* RectOf(const GameObject* object);
};

}  // namespace engine::ui
