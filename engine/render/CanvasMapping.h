#pragma once
#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace engine {

// The reference screen the art is drawn for: portrait 9:16, 2560 units high.
inline constexpr glm::vec2 kReferenceCanvas{1440, 2560};

enum class CanvasFit {
    Letterbox,    // the canvas keeps its size and aspect; bars fill the rest of the target
    MatchHeight,  // the canvas keeps its height; its width follows the target's aspect
};

// Where the canvas lands in a target of pixels (a window's drawable, an off-screen texture).
struct CanvasMapping {
    glm::vec2 canvasSize = kReferenceCanvas;  // units the frame is laid out in
    glm::ivec2 targetSize{1440, 2560};        // pixels
    float scale = 1;                          // pixels per canvas unit
    glm::vec2 offset{0, 0};                   // pixels from the target's top left to the canvas's

    static CanvasMapping Fit(glm::vec2 referenceSize, glm::ivec2 targetSize, CanvasFit fit);

    glm::vec2 CanvasToTarget(glm::vec2 p) const { return offset + p * scale; }
    glm::vec2 TargetToCanvas(glm::vec2 p) const { return (p - offset) / scale; }
    Rect CanvasToTarget(const Rect& r) const {
        return {offset.x + r.x * scale, offset.y + r.y * scale, r.w * scale, r.h * scale};
    }
    // The canvas area in target pixels (the part that is not bars).
    Rect CanvasRect() const { return CanvasToTarget(Rect{0, 0, canvasSize.x, canvasSize.y}); }
};

}  // namespace engine
