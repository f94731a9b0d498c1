#pragma once
#include <glm/vec2.hpp>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderResources.h"

namespace engine {

// Draws nothing while the game runs: it records each presented frame, sorted, for tests to read.
// Asked for an image, it draws the last frame with SDL's software renderer into a surface, which
// needs no window, no display and no video driver.
class HeadlessRenderBackend : public RenderBackend {
  public:
    struct Options {
        glm::ivec2 screenSize{1440, 2560};  // the pretend screen, in pixels
        CanvasFit fit = CanvasFit::Letterbox;
        Rgba barColor{0, 0, 0, 1};
        // Keep every frame (tests read them); off, only frames asked for with WantNextFrame are built.
        bool recordEveryFrame = true;
    };

    explicit HeadlessRenderBackend(RenderResources& resources)
        : HeadlessRenderBackend(resources, Options{}) {}
    HeadlessRenderBackend(RenderResources& resources, const Options& options);

    void Present(RenderFrame frame) override;
    const RenderFrame& LastFrame() const override { return last_; }
    bool WantsFrame() const override { return options_.recordEveryFrame || nextWanted_; }
    // The next frame is built and kept even when frames are not recorded (a screenshot's frame).
    void WantNextFrame() { nextWanted_ = true; }
    CanvasMapping Mapping() const override;
    Image RenderToImage(glm::ivec2 pixelSize = {0, 0}) override;

    int framesPresented() const { return framesPresented_; }

  private:
    RenderResources& resources_;
    Options options_;
    RenderFrame last_;
    int framesPresented_ = 0;
    bool nextWanted_ = false;
};

}  // namespace engine
