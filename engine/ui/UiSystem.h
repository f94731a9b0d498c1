#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

namespace engine {
class Component;
class Engine;
class GameObject;
class SceneRenderer;
class RenderResources;
struct RenderFrame;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class UiDrawer;

struct UiDrawStats {
    int textLayouts = 0;  // texts laid out since the drawer was made
    int cachedTexts = 0;  // text textures kept now
};

// The UI of one engine: set up when its first canvas is enabled. At every input step it lays the
// canvases out and delivers the pointer's events; at every render step it lays them out again and
// draws them through the running SceneRenderer, over the scene.
class UiSystem : public std::enable_shared_from_this<UiSystem> {
  public:
    static UiSystem& For(Engine& engine);
    static UiSystem* Find(const Engine& engine);
    // The current engine's, if it has one.
    static UiSystem* Current();
    ~UiSystem();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Positions, layout groups and this frame's raycast targets for every canvas.
    void LayOut();
    // The input step: lays out, then hands the pointer's press, drag, release and click to the UI.
    void RouteInput();

    bool pointerOverUI() const { return pointerOverUI_; }
    // Lays out now when this frame's input step did not (the pointer was still), so that asking
    // what is under a point sees the UI as it is.
    void MakeCurrent();
    // The objects of the raycast targets under a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screenPoint) const;

    // Lays out and adds every canvas's draw commands to a frame; `pixelScale` is target pixels per
    // screen pixel, so text is rendered sharp.
    void Draw(RenderFrame& frame, UiDrawer& drawer, float pixelScale);
    UiDrawStats drawStats() const;

    // Lays out one element's subtree now (layout groups and positions), with no canvas needed.
    static void LayOutSubtree(GameObject* root);

    struct Hit {
        Handle<GameObject> object;
        glm::vec2 corners[4];  // screen points, in order around the rect
        bool clipped = false;
        RectF clip;  // screen space
    };
    // A graphic to draw, as the pass found it.
    struct DrawItem {
        Graphic* graphic;  // valid within the frame of the pass
        glm::mat4 world;
        RectF rect;
        float alpha;  // of the canvas groups above
        bool clipped;
        RectF clip;  // screen space
        int order;   // the canvas's sorting order
    };

  private:
    explicit UiSystem(Engine& engine);
    void AttachRenderer();
    void DrawInto(std::vector<DrawItem>& items);
    std::vector<Canvas*> SortedCanvases();

    Engine* engine_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Hit> hits_;  // draw order: the topmost last
    bool pointerOverUI_ = false;
    bool routedOnce_ = false;
    uint64_t laidOutFrame_ = 0;  // frame of the last layout of every canvas
    glm::vec2 routedAt_{0, 0};   // where the pointer was at the last routing
    SceneRenderer* renderer_ = nullptr;
    std::weak_ptr<UiDrawer> drawer_;

    struct Press {
        bool active = false;
        bool dragging = false;
        glm::vec2 start{0}, last{0};
        Handle<Component> down, click, drag;
    } press_;
};

}  // namespace engine::ui
