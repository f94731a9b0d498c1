/*
 * Fits the outermost canvas to the screen when it wakes and again on each enable, then registers
 * it with the current engine's UiSystem until it is disabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

ENGINE_DESCRIBE(Canvas, UIBehaviour, ENGINE_FIELD(sortingOrder))
ENGINE_DESCRIBE(CanvasGroup, UIBehaviour, ENGINE_FIELD(alpha), ENGINE_FIELD(interactable),
                ENGINE_FIELD(blocksRaycasts))

glm::vec2 Canvas::screenSize() {
    return Camera::ScreenSize();
}

float Canvas::scaleFactor() const {
    // Only height sets the scale: a screen twice kReferenceHeight high gives 2. The fallback of 1
    // keeps FitScreen from dividing by zero.
    const float h = screenSize().y;
    return h > 0 ? h / kReferenceHeight : 1.0f;
}

void Canvas::Awake() {
    UIBehaviour::Awake();
    FitScreen();
}

void Canvas::OnEnable() {
    FitScreen();
    UiSystem::For(Engine::Current()).Register(this);
}

void Canvas::OnDisable() {
    if (Engine* e = Engine::CurrentOrNull())
        if (UiSystem* s = UiSystem::Find(*e)) s->Unregister(this);
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* g = object; g;) {
        // The walk continues to the top, so the outermost enabled canvas wins; disabled ones are
        // skipped.
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
        const Transform* p = g->transform().parent();
        g = p ? p->gameObject() : nullptr;
    }
    return root;
}

void Canvas::FitScreen() {
    Transform* parent = transform().parent();
    if (parent && RootOf(parent->gameObject())) return;  // an inner canvas is laid out as an element
    const glm::vec2 screen = screenSize();
    const float s = scaleFactor();
    transform().set_position({screen.x * 0.5f, screen.y * 0.5f, transform().position().z});
    const glm::vec3 above = parent ? parent->lossyScale() : glm::vec3(1);
    // Dividing by the parent's scale cancels it out: s = 3 under a parent scaled 2 gives 1.5. A
    // zero parent scale can't be cancelled, so s is used as is.
    transform().set_localScale({above.x != 0 ? s / above.x : s, above.y != 0 ? s / above.y : s, 1});
    if (RectTransform* rt = rectTransform()) {
        // The height comes out as kReferenceHeight, while the width follows the aspect ratio.
        const glm::vec2 size = screen / s;
        if (rt->sizeDelta() != size) rt->set_sizeDelta(size);
        if (rt->pivot() != glm::vec2(0.5f)) rt->set_pivot(glm::vec2(0.5f));
    }
}

}  // namespace engine::ui
