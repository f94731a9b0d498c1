#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

// A colour as the draw list carries it: straight (not premultiplied) RGBA, each channel 0..1.
using Rgba = Color;

// The same colour as the bytes a texture or a PNG holds.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// Nearest 8-bit value, clamped; NaN reads as 0 so a bad tween cannot wrap around to white.
inline uint8_t ToByte(float channel) {
    if (!(channel > 0)) return 0;
    if (channel >= 1) return 255;
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

inline Rgba8 ToRgba8(const Rgba& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

inline Rgba FromRgba8(Rgba8 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine
