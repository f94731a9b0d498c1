#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

// The root of a screen's UI: an overlay over the scene, 2560 canvas units high whatever the window
// (the width follows the screen's shape: 1440 on the 9:16 reference screen). Its rect covers the
// screen; one canvas unit is screenHeight / 2560 pixels. Canvases draw in order of sortingOrder
// (then of creation), over the scene, each in hierarchy order; taps go to the topmost first.
// A canvas under another canvas is an ordinary element of the outer one.
class Canvas : public UIBehaviour {
    ENGINE_COMPONENT(Canvas)
  public:
    static constexpr float kReferenceHeight = 2560;
    // Draw-list layer of overlay UI: above any sprite layer.
    static constexpr int kSortLayer = 1 << 20;

    int sortingOrder = 0;

    unsigned roles() const override { return kCanvas; }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen the UI covers, in pixels (the render canvas).
    static glm::vec2 screenSize();
    // Places the canvas over the screen as it is now (the UI pass does this every time).
    void FitScreen();
    // This element's outermost canvas, or null.
    static Canvas* RootOf(const GameObject* object);

    // Lays out every canvas now (layout groups included), so that positions read right away.
    static void ForceUpdateCanvases();
};

// Fades and locks a part of the UI: its alpha multiplies every graphic below it; not interactable
// locks every control below; not blocking raycasts lets taps pass through everything below.
class CanvasGroup : public UIBehaviour {
    ENGINE_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    unsigned roles() const override { return kCanvasGroup; }
};

}  // namespace engine::ui
