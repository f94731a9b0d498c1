/*
 * Keeps the last presented frame instead of drawing it, and paints it only when RenderToImage is
 * called. Present replaces that frame and RenderToImage leaves it unchanged, so one frame can be
 * drawn repeatedly at different sizes.
 */
#include "engine/render/HeadlessRenderBackend.h"

#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlFrameDrawer.h"

namespace engine {

HeadlessRenderBackend::HeadlessRenderBackend(RenderResources& resources, const Options& options)
    : resources_(resources), options_(options) {
    // Gives LastFrame and RenderToImage a canvas size to work with before the first Present.
    last_.canvasSize = Mapping().canvasSize;
}

CanvasMapping HeadlessRenderBackend::Mapping() const {
    return CanvasMapping::Fit(kReferenceCanvas, options_.screenSize, options_.fit);
}

void HeadlessRenderBackend::Present(RenderFrame frame) {
    frame.draw.Sort();
    // Overwrites the size the frame came with, so it agrees with Mapping.
    frame.canvasSize = Mapping().canvasSize;
    last_ = std::move(frame);
    ++framesPresented_;
    // A request from WantNextFrame covers one frame and is used up here.
    nextWanted_ = false;
    resources_.EndFrame();
}

Image HeadlessRenderBackend::RenderToImage(glm::ivec2 pixelSize) {
    // One bad dimension replaces both, so the default size keeps the screen's proportions.
    if (pixelSize.x <= 0 || pixelSize.y <= 0) pixelSize = options_.screenSize;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelSize.x, pixelSize.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("cannot make an off-screen surface: ") + SDL_GetError());
        return {};
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return {};
    }
    Image image;
    {
        // The drawer's textures belong to this renderer, so it goes first.
        detail::SdlFrameDrawer drawer(renderer, resources_);
        // Fits the frame's own canvas into the requested size, with Letterbox whatever
        // options_.fit says.
        drawer.Draw(last_, CanvasMapping::Fit(last_.canvasSize, pixelSize, CanvasFit::Letterbox),
                    options_.barColor);
        image.width = pixelSize.x;
        image.height = pixelSize.y;
        image.pixels.resize(static_cast<size_t>(pixelSize.x) * pixelSize.y * 4);
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                                 pixelSize.x * 4) != 0) {
            Log::Error(std::string("cannot read the off-screen frame back: ") + SDL_GetError());
            // Drops the pixels already allocated, so a failed read returns an empty image.
            image = {};
        }
    }
    // The renderer draws into the surface, so it is destroyed before it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
