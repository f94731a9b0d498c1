/*
 * Works out the scale and offset that place the canvas in a target of pixels.
 */
#include "engine/render/CanvasMapping.h"

#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

CanvasMapping CanvasMapping::Fit(glm::vec2 referenceSize, glm::ivec2 targetSize, CanvasFit fit) {
    CanvasMapping m;
    // A minimised window reports no pixels; one pixel keeps every division defined.
    m.targetSize = glm::max(targetSize, glm::ivec2(1));
    const glm::vec2 ref = glm::max(referenceSize, glm::vec2(1));
    const glm::vec2 target(m.targetSize);
    if (fit == CanvasFit::MatchHeight) {
        m.scale = target.y / ref.y;
        m.canvasSize = {target.x / m.scale, ref.y};
        m.offset = {0, 0};
    } else {
        // The tighter axis decides: 1440 x 2560 in a 1080 x 2400 target gives min(0.75, 0.9375) =
        // 0.75, with bars of 240 pixels above and below.
        m.scale = std::min(target.x / ref.x, target.y / ref.y);
        m.canvasSize = ref;
        m.offset = (target - ref * m.scale) * 0.5f;
    }
    return m;
}

}  // namespace engine
