/*
 * Moves pixels between the packed Image layout and SDL surfaces, and writes images out as PNG or
 * QOI. An Image has no gap between rows, while a surface may have one, so code that reads a
 * surface steps by its pitch.
 */
#include "engine/render/Image.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {

Image Image::Filled(int width, int height, Rgba8 colour) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = colour.r;
        image.pixels[i + 1] = colour.g;
        image.pixels[i + 2] = colour.b;
        image.pixels[i + 3] = colour.a;
    }
    return image;
}

// The surface borrows the image's pixels without a copy, so it must be freed before they go;
// freeing it leaves them in place.
bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        Log::Error("cannot save an empty image to " + path);
        return false;
    }
    // SDL only reads through the pointer here; the cast is for its C signature.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("cannot wrap an image for saving: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) Log::Error("cannot save " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

// Writes each pixel in the shortest form that fits: a run, a slot number, a small difference, or
// full values. A decoder rebuilds `prev` and `seen` from the same bytes, so their starting values
// and the slot formula must stay as they are.
std::vector<uint8_t> EncodeQoi(const Image& image) {
    std::vector<uint8_t> out;
    if (image.empty()) return out;
    const auto put32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    };
    // A guess at the packed size; the 22 covers the 14-byte header and the 8-byte end mark.
    out.reserve(image.pixels.size() / 3 + 22);
    out.insert(out.end(), {'q', 'o', 'i', 'f'});
    put32(static_cast<uint32_t>(image.width));
    put32(static_cast<uint32_t>(image.height));
    out.push_back(4);  // RGBA
    out.push_back(0);  // sRGB with linear alpha
    uint8_t seen[64][4] = {};
    uint8_t prev[4] = {0, 0, 0, 255};
    int run = 0;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &image.pixels[i * 4];
        if (std::memcmp(p, prev, 4) == 0) {
            // A run stops at 62 because 63 and 64 would give 0xfe and 0xff, the tags of full
            // pixels. 100 equal pixels become 0xfd (62) and 0xe5 (38). The last pixel also closes
            // a run, as nothing after it would.
            if (++run == 62 || i + 1 == count) {
                out.push_back(static_cast<uint8_t>(0xc0 | (run - 1)));
                run = 0;
            }
            continue;
        }
        // The run comes before this pixel in the image, so it must be written first.
        if (run > 0) {
            out.push_back(static_cast<uint8_t>(0xc0 | (run - 1)));
            run = 0;
        }
        // Opaque red gives 255 * 3 + 255 * 11 = 3570, slot 50. Colours that share a slot replace
        // each other, hence the full comparison below.
        const int slot = (p[0] * 3 + p[1] * 5 + p[2] * 7 + p[3] * 11) % 64;
        if (std::memcmp(seen[slot], p, 4) == 0) {
            out.push_back(static_cast<uint8_t>(slot));
        } else {
            std::memcpy(seen[slot], p, 4);
            // The difference forms carry no alpha, so it must equal the previous pixel's.
            if (p[3] == prev[3]) {
                // Differences wrap at 256: going from 255 to 0 counts as +1, so it still fits a
                // short form.
                const int dr = static_cast<int8_t>(p[0] - prev[0]);
                const int dg = static_cast<int8_t>(p[1] - prev[1]);
                const int db = static_cast<int8_t>(p[2] - prev[2]);
                const int drg = dr - dg, dbg = db - dg;
                // Each difference from -2 to 1 is stored plus 2 in two bits: 1, 0, -1 gives 0x79.
                if (dr > -3 && dr < 2 && dg > -3 && dg < 2 && db > -3 && db < 2) {
                    out.push_back(static_cast<uint8_t>(0x40 | (dr + 2) << 4 | (dg + 2) << 2 | (db + 2)));
                } else if (drg > -9 && drg < 8 && dg > -33 && dg < 32 && dbg > -9 && dbg < 8) {
                    out.push_back(static_cast<uint8_t>(0x80 | (dg + 32)));
                    out.push_back(static_cast<uint8_t>((drg + 8) << 4 | (dbg + 8)));
                } else {
                    out.insert(out.end(), {0xfe, p[0], p[1], p[2]});
                }
            } else {
                out.insert(out.end(), {0xff, p[0], p[1], p[2], p[3]});
            }
        }
        std::memcpy(prev, p, 4);
    }
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 1});
    return out;
}

}  // namespace engine

namespace engine::detail {

// SDL shares one counted record per pixel format. This reference is never released, so the RGBA32
// record stays alive while surfaces come and go. The static makes repeated calls take only one.
void HoldRgbaFormat() {
    static SDL_PixelFormat* const held = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    (void)held;
}

// The caller still owns `surface`; only the converted copy is freed here.
Image ImageFromSurface(SDL_Surface* surface) {
    // Decoders and the rasteriser mostly give RGBA bytes already: copy them without a converted
    // surface in between (a full-screen picture costs a visible part of the start-up otherwise).
    if (surface && surface->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(surface)) {
        Image image;
        image.width = surface->w;
        image.height = surface->h;
        const size_t row = static_cast<size_t>(surface->w) * 4;
        const auto* src = static_cast<const uint8_t*>(surface->pixels);
        // Without padding the rows are contiguous, so one copy takes them all; otherwise each row
        // is copied alone to leave the padding out.
        if (surface->pitch == static_cast<int>(row)) {
            image.pixels.assign(src, src + row * surface->h);
        } else {
            image.pixels.resize(row * surface->h);
            for (int y = 0; y < surface->h; ++y)
                std::memcpy(&image.pixels[y * row], src + static_cast<size_t>(y) * surface->pitch, row);
        }
        return image;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::Error(std::string("cannot convert an image to RGBA: ") + SDL_GetError());
        return {};
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // The fast path refuses surfaces that need a lock; here the lock makes the pixels readable
    // whatever the surface is.
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.pixels[static_cast<size_t>(y) * rgba->w * 4],
                    src + static_cast<size_t>(y) * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine::detail
