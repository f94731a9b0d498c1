#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/CanvasMapping.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

// Where frames go: a window, or nowhere but a record (headless). The caller lays a frame out in
// canvasSize() units, then hands it over; the backend sorts it into draw order and keeps it as the
// last frame, which screenshots redraw.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Sorts the frame, stamps its canvas size, draws it (or records it) and keeps it.
    virtual void Present(RenderFrame frame) = 0;
    virtual const RenderFrame& LastFrame() const = 0;
    // Whether this frame will be looked at: a frame nobody draws or reads is not built.
    virtual bool WantsFrame() const { return true; }

    // The canvas in the backend's own target (the window's drawable pixels, or the headless screen).
    virtual CanvasMapping Mapping() const = 0;
    glm::vec2 canvasSize() const { return Mapping().canvasSize; }

    // Draws the last frame off-screen at a size in pixels ({0, 0}: the target's size), the canvas
    // letterboxed into it, and reads the pixels back. Empty (with an error line) if that fails.
    virtual Image RenderToImage(glm::ivec2 pixelSize = {0, 0}) = 0;
    bool SaveScreenshot(const std::string& pngPath, glm::ivec2 pixelSize = {0, 0}) {
        const Image image = RenderToImage(pixelSize);
        return !image.empty() && SavePng(image, pngPath);
    }
};

}  // namespace engine
