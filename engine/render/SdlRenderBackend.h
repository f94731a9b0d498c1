#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderResources.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
namespace detail {
class SdlFrameDrawer;
}

// A window with an SDL renderer. It opens portrait at the canvas's aspect, as tall as a share of the
// display's usable height, resizable and high-DPI aware; the canvas is fitted into the drawable
// pixels (letterboxed by default). It does not pump events: the input layer owns the event loop.
class SdlRenderBackend : public RenderBackend {
  public:
    struct Options {
        std::string title;
        float displayHeightShare = 0.9f;  // of the usable display height
        CanvasFit fit = CanvasFit::Letterbox;
        Rgba barColor{0, 0, 0, 1};
        bool vsync = true;
        bool hidden = false;    // for tests and tools that only want off-screen images
        glm::ivec2 size{0, 0};  // window points; {0, 0} fits the display as above
    };

    // Null, with an error line, when SDL cannot open a window or a renderer.
    static std::unique_ptr<SdlRenderBackend> Create(RenderResources& resources) {
        return Create(resources, Options{});
    }
    static std::unique_ptr<SdlRenderBackend> Create(RenderResources& resources, const Options& options);
    ~SdlRenderBackend() override;

    void Present(RenderFrame frame) override;
    const RenderFrame& LastFrame() const override { return last_; }
    // In drawable pixels, which on a high-DPI screen are more than the window's size in points.
    CanvasMapping Mapping() const override;
    // Draws the last frame into a target texture and reads it back; the window is left as it was.
    Image RenderToImage(glm::ivec2 pixelSize = {0, 0}) override;

    // Window points (what mouse and touch events carry, origin top left) to canvas units and back.
    glm::vec2 WindowToCanvas(glm::vec2 windowPoint) const;
    glm::vec2 CanvasToWindow(glm::vec2 canvasPoint) const;
    // Drawn over the game's frame before it is shown, and over every off-screen image: the debug
    // panel of debug builds. `shown` is true for a frame going to the window (the overlay may lay
    // itself out anew) and false for an image, which repeats the last layout at the image's size.
    using Overlay = std::function<void(SDL_Renderer*, glm::ivec2 targetPixels, bool shown)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

    glm::ivec2 windowSize() const;
    glm::ivec2 drawableSize() const;
    std::string rendererName() const;

  private:
    SdlRenderBackend(RenderResources& resources, const Options& options, SDL_Window* window,
                     SDL_Renderer* renderer);
    glm::vec2 PixelsPerPoint() const;

    RenderResources& resources_;
    Options options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<detail::SdlFrameDrawer> drawer_;
    RenderFrame last_;
    Overlay overlay_;
};

}  // namespace engine
