#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Rgba.h"

namespace engine {

// Pixels on the CPU side: what the caches keep and what a screenshot reads back.
// RGBA, four bytes a pixel, rows from the top, straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    static Image Filled(int width, int height, Rgba8 colour);

    bool empty() const { return width <= 0 || height <= 0; }
    Rgba8 At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Rgba8 c) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

// Writes a PNG; on failure writes an error line and returns false.
bool SavePng(const Image& image, const std::string& path);

// The image in the QOI format ("Quite OK Image": lossless, RGBA), which decodes about four times
// faster than PNG for a file about twice the size. The atlas sheets use it, as they are read at
// every start.
std::vector<uint8_t> EncodeQoi(const Image& image);

}  // namespace engine
