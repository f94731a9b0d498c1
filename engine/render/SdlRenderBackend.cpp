/*
 * Opens an SDL window with a renderer, presents frames in it and can repeat the last frame as an
 * image. Create acquires the video subsystem, the window and the renderer in that order, and gives
 * back what it holds when a later step fails; the destructor releases them in reverse. Present
 * leaves the sorted frame in last_, and RenderToImage draws that same frame again at the size
 * asked for. The canvas mapping is worked out from the current drawable size at each call, so a
 * resized window needs no notification here.
 */
#include "engine/render/SdlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlFrameDrawer.h"

namespace engine {

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Create(RenderResources& resources,
                                                           const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // Portrait at the canvas's aspect, as tall as the share of the usable display asks, and never
    // wider than the display (a portrait monitor).
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        Log::Warning(std::string("no display bounds: ") + SDL_GetError());
    const float aspect = kReferenceCanvas.x / kReferenceCanvas.y;
    float h = usable.h * options.displayHeightShare;
    float w = h * aspect;
    // With an aspect of 0.5, a share of 0.9 and a usable area of 400 by 1000, the height gives 900
    // by 450 wide; that exceeds 360, so the window becomes 360 wide and 720 tall.
    if (w > usable.w * options.displayHeightShare) {
        w = usable.w * options.displayHeightShare;
        h = w / aspect;
    }
    // An explicit size replaces the fitted one only when both sides are positive; {300, 0} still
    // fits the display.
    if (options.size.x > 0 && options.size.y > 0) {
        w = static_cast<float>(options.size.x);
        h = static_cast<float>(options.size.y);
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // The minimum of 90 by 160 holds for explicit sizes too, so {50, 50} opens at 90 by 160.
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(90, static_cast<int>(w)), std::max(160, static_cast<int>(h)), flags);
    if (!window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Where SDL ends up with its software renderer (no GPU, Xvfb), the finished frame goes straight
    // to the window; by default SDL would pass it through an OpenGL texture, which on Mesa's
    // software OpenGL costs more than drawing the frame. The environment may still say otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    // Without the accelerated flag SDL may choose its software renderer. Target textures are still
    // asked for, because RenderToImage draws into one.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer) {
        Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(resources, options, window, renderer));
}

// Takes over the window and the renderer. The drawer's initializer calls rendererName(), which
// reads renderer_, so renderer_ must stay declared before drawer_ in the class.
SdlRenderBackend::SdlRenderBackend(RenderResources& resources, const Options& options, SDL_Window* window,
                                   SDL_Renderer* renderer)
    : resources_(resources),
      options_(options),
      window_(window),
      renderer_(renderer),
      drawer_(std::make_unique<detail::SdlFrameDrawer>(renderer, resources, rendererName() == "software")) {
    // Gives RenderToImage a canvas size to fit even before the first Present.
    last_.canvasSize = Mapping().canvasSize;
}

SdlRenderBackend::~SdlRenderBackend() {
    drawer_.reset();  // its textures go before their renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlRenderBackend::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 SdlRenderBackend::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

std::string SdlRenderBackend::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

CanvasMapping SdlRenderBackend::Mapping() const {
    return CanvasMapping::Fit(kReferenceCanvas, drawableSize(), options_.fit);
}

// A 1440 by 2560 drawable in a 720 by 1280 window gives (2, 2). The floor of 1 keeps a window of
// size zero from causing a division by zero.
glm::vec2 SdlRenderBackend::PixelsPerPoint() const {
    const glm::vec2 window = glm::max(glm::vec2(windowSize()), glm::vec2(1));
    return glm::vec2(drawableSize()) / window;
}

// Points become pixels first, since the mapping works in drawable pixels: at a ratio of 2, point
// (100, 50) enters it as (200, 100). CanvasToWindow undoes the steps in the opposite order.
glm::vec2 SdlRenderBackend::WindowToCanvas(glm::vec2 windowPoint) const {
    return Mapping().TargetToCanvas(windowPoint * PixelsPerPoint());
}

glm::vec2 SdlRenderBackend::CanvasToWindow(glm::vec2 canvasPoint) const {
    return Mapping().CanvasToTarget(canvasPoint) / PixelsPerPoint();
}

void SdlRenderBackend::Present(RenderFrame frame) {
    const CanvasMapping mapping = Mapping();
    // Sorting before the frame is stored lets RenderToImage redraw last_ without sorting again.
    frame.draw.Sort();
    frame.canvasSize = mapping.canvasSize;
    last_ = std::move(frame);
    drawer_->Draw(last_, mapping, options_.barColor);
    if (overlay_) overlay_(renderer_, drawableSize(), true);
    SDL_RenderPresent(renderer_);
    drawer_->Sweep();
    resources_.EndFrame();
}

Image SdlRenderBackend::RenderToImage(glm::ivec2 pixelSize) {
    // One side that is zero or negative discards both: {800, 0} yields an image of the drawable
    // size.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) pixelSize = drawableSize();
    if (!SDL_RenderTargetSupported(renderer_)) {
        Log::Error("this renderer cannot draw off-screen; no image taken");
        return {};
    }
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            pixelSize.x, pixelSize.y);
    if (!target) {
        Log::Error(std::string("cannot make an off-screen target: ") + SDL_GetError());
        return {};
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    // Fits the canvas size recorded with the last frame, and letterboxes it whatever options_.fit
    // says, so the image does not depend on the window's present shape.
    drawer_->Draw(last_, CanvasMapping::Fit(last_.canvasSize, pixelSize, CanvasFit::Letterbox),
                  options_.barColor);
    if (overlay_) overlay_(renderer_, pixelSize, false);
    Image image;
    image.width = pixelSize.x;
    image.height = pixelSize.y;
    // Four bytes per pixel with no padding between rows, matching the pitch passed below; a 2 by 3
    // image takes 24 bytes. The read must come before the previous target is restored, as SDL
    // reads from the current one.
    image.pixels.resize(static_cast<size_t>(pixelSize.x) * pixelSize.y * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             pixelSize.x * 4) != 0) {
        // A failed read does not return early, because the render target must still be restored
        // and the texture destroyed.
        Log::Error(std::string("cannot read the off-screen frame back: ") + SDL_GetError());
        image = {};
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_DestroyTexture(target);
    return image;
}

}  // namespace engine
