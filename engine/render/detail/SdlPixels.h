#pragma once
// Private to the render .cpp files. SDL's types are only named here, never defined, so this header
// pulls no SDL into whoever includes it.
#include "engine/render/Image.h"

struct SDL_Surface;

namespace engine::detail {

// Copies any surface into RGBA bytes; an empty image (and an error line) if SDL cannot convert it.
// The surface stays the caller's.
Image ImageFromSurface(SDL_Surface* surface);

// Makes SDL's shared description of the RGBA format once, on the calling thread, and keeps it for
// the process. Call it before starting threads that decode or rasterise: they then find it made,
// rather than racing to make it (SDL guards that with a lock the thread sanitizer cannot see).
void HoldRgbaFormat();

}  // namespace engine::detail
