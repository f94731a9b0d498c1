/*
 * Turns UTF-8 into code points, assigns a font file to each one, and handles the bitmaps of colour
 * fonts. ChooseFaces works on whole code points, the form NextCodePoint yields, and asks the
 * callbacks in FaceChoice what each file can draw, so it touches no font itself. The surface
 * functions read pixels as four bytes in R, G, B, A order and do not check the format, so a
 * surface must be RGBA32 before it gets here.
 */
#include "engine/render/FontFaces.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

// The lead byte gives the length and the first bits, and each following byte adds six more. E2 82
// AC starts with 0x02, becomes 0x82, then 0x20AC. `i` must be below s.size() on entry; it grows on
// every path, so a loop over the text ends.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b >> 5) == 0x6) {
        extra = 1, cp = b & 0x1F;
    } else if ((b >> 4) == 0xE) {
        extra = 2, cp = b & 0x0F;
    } else if ((b >> 3) == 0x1E) {
        extra = 3, cp = b & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text. E2 82 alone gives U+FFFD twice, since 82 is then
    // read as a lead byte and refused.
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            // Skips the lead byte only, so the byte that broke the sequence is read again as a
            // start: C3 followed by 'A' gives U+FFFD, then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += extra + 1;
    return cp;
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsNeutral(uint32_t c) {
    if (IsSpace(c)) return true;
    // The range check comes first because isalnum is defined only for unsigned char values and
    // EOF.
    if (c < 0x80) return !std::isalnum(static_cast<int>(c));
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F);
}

namespace {
bool JoinsPrevious(uint32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Characters shown as emoji unless asked otherwise (Unicode's Emoji_Presentation, to a close
// approximation: the emoji planes, and the few older symbols that have it).
bool EmojiByDefault(uint32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF) return !(c >= 0x1F100 && c <= 0x1F1E5) && c != 0x1F321;
    static const uint32_t kRanges[][2] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
        {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
        {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
        {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
        {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
        {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    };
    for (const auto& r : kRanges)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}
}  // namespace

// One pass from left to right, with `previous` carrying the last choice. Every rule is skipped
// once `face` is set, so their order is their priority. With a text file 0 and a colour file 1
// holding U+2764, the text 'a', U+2764, U+FE0F, space gives 0, 1, 1, 0.
std::vector<int> ChooseFaces(const std::vector<uint32_t>& text, const FaceChoice& choice) {
    std::vector<int> faces(text.size(), 0);
    const auto provides = [&](int f, uint32_t c) { return choice.provides && choice.provides(f, c); };
    int previous = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t c = text[i];
        // `previous` is left alone, so the next line starts with the file used before the break.
        if (c == '\n') continue;
        int face = -1;
        if (i > 0 && JoinsPrevious(c)) face = previous;
        // The joiner took the file of the emoji before it, so `previous` is that file. Both halves
        // must come from one file to be drawn as one picture; if it lacks this half, the rules
        // below decide.
        if (face < 0 && i > 0 && text[i - 1] == 0x200D && provides(previous, c)) face = previous;
        // Looks one ahead, because U+FE0F comes after the character it changes.
        const bool asEmoji = EmojiByDefault(c) || (i + 1 < text.size() && text[i + 1] == 0xFE0F);
        for (int f = 0; f < choice.count && face < 0 && asEmoji; ++f)
            if (choice.colour && choice.colour(f) && provides(f, c)) face = f;
        // A space or a mark after an emoji is a text one: a colour file's are picture-wide.
        const bool colourBefore = choice.colour && choice.colour(previous);
        if (face < 0 && choice.neutral && choice.neutral(c) && !colourBefore && provides(previous, c))
            face = previous;
        for (int f = 0; f < choice.count && face < 0; ++f)
            if (provides(f, c)) face = f;
        faces[i] = face < 0 ? 0 : face;
        previous = faces[i];
    }
    return faces;
}

// The height of a scalable file follows the size it is opened at, so equal heights at two sizes
// mean a fixed bitmap: 128 and 128 give 128, 20 and 40 give 0.
int FixedStrikeHeight(TTF_Font* small, TTF_Font* large) {
    if (!small || !large) return 0;
    const int h = TTF_FontHeight(small);
    return h > 0 && h == TTF_FontHeight(large) ? h : 0;
}

// Each new pixel averages a block of old ones. The source keeps its pixels, and the caller frees
// the result.
SDL_Surface* ShrinkSurface(SDL_Surface* rgba, float scale) {
    // Written as a negation so that NaN is refused too.
    if (!rgba || !(scale > 0)) return nullptr;
    scale = std::min(scale, 1.0f);
    const int w = std::max(1, static_cast<int>(std::lround(rgba->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(rgba->h * scale)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_LockSurface(rgba);
    SDL_LockSurface(out);
    // Steps come from the rounded size, not from `scale`: 10 columns at 0.4 make 4 with a step of
    // 2.5, covering 0-2, 2-5, 5-7 and 7-10, each end excluded.
    const float sx = static_cast<float>(rgba->w) / w, sy = static_cast<float>(rgba->h) / h;
    for (int y = 0; y < h; ++y) {
        const int y0 = static_cast<int>(y * sy),
                  y1 = std::max(y0 + 1, std::min(rgba->h, static_cast<int>((y + 1) * sy)));
        auto* row = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
            const int x0 = static_cast<int>(x * sx),
                      x1 = std::max(x0 + 1, std::min(rgba->w, static_cast<int>((x + 1) * sx)));
            // Premultiplied, so the colour of clear pixels does not bleed into the edges.
            double r = 0, g = 0, b = 0, a = 0;
            for (int v = y0; v < y1; ++v) {
                const auto* src =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(v) * rgba->pitch;
                for (int u = x0; u < x1; ++u) {
                    const uint8_t* p = src + u * 4;
                    const double pa = p[3] / 255.0;
                    r += p[0] * pa, g += p[1] * pa, b += p[2] * pa, a += pa;
                }
            }
            const double n = static_cast<double>((y1 - y0) * (x1 - x0));
            uint8_t* d = row + x * 4;
            // Alpha is averaged over the whole block, colour only by the alpha in it. One opaque
            // white pixel among three clear ones gives alpha 64 and stays pure white. A fully
            // clear block has no alpha to divide by, so its colour is 0.
            d[3] = static_cast<uint8_t>(std::lround(a / n * 255));
            d[0] = a > 0 ? static_cast<uint8_t>(std::lround(r / a)) : 0;
            d[1] = a > 0 ? static_cast<uint8_t>(std::lround(g / a)) : 0;
            d[2] = a > 0 ? static_cast<uint8_t>(std::lround(b / a)) : 0;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(rgba);
    return out;
}

bool HasOwnColours(SDL_Surface* rgba) {
    if (!rgba) return false;
    SDL_LockSurface(rgba);
    bool found = false;
    for (int y = 0; y < rgba->h && !found; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w && !found; ++x) {
            const uint8_t* p = row + x * 4;
            // Smoothed edges of white text differ only in alpha, so they do not count; nor does
            // the colour stored under clear pixels.
            found = p[3] > 0 && (p[0] != 255 || p[1] != 255 || p[2] != 255);
        }
    }
    SDL_UnlockSurface(rgba);
    return found;
}

}  // namespace engine
