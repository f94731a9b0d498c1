#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// A stand-in for perspective: the orthographic camera draws far and near at one size, so figures
// are scaled by their world depth (z) instead. The scale runs linearly from minScale at beginDepth
// to maxScale at endDepth and is held at those ends (e.g. 0.8 at depth 9 to 1 at depth 5.5).
inline float DepthScale(float z, float minScale, float maxScale, float beginDepth, float endDepth) {
    const float s = minScale + (maxScale - minScale) * (z - beginDepth) / (endDepth - beginDepth);
    if (std::isnan(s)) return minScale;  // a range of no length, asked at its one depth
    return std::clamp(s, std::min(minScale, maxScale), std::max(minScale, maxScale));
}

}  // namespace engine
