#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Reads one UTF-8 code point at `i` and moves past it; a broken byte reads as U+FFFD and moves on by one.
uint32_t NextCodePoint(std::string_view s, size_t& i);
bool IsSpace(uint32_t c);
// Spaces and punctuation: they take the direction and the font file of their neighbours.
bool IsNeutral(uint32_t c);

// Which of a font's files draws each character of a text: the first file that has it. Spaces and
// punctuation stay with the file of the character before them when it has them (unless that is a
// colour file, whose spaces are as wide as its pictures); a variation
// selector, a joiner, a keycap or a skin tone joins the character before it; a character shown as an
// emoji (by default, or asked for with U+FE0F) takes the first colour file that has it, so a smiley
// that a text font also draws in black comes in colour. A '\n' and a character no file has get 0.
struct FaceChoice {
    int count = 0;
    std::function<bool(int face, uint32_t cp)> provides;
    std::function<bool(int face)> colour;      // a file drawn in its own colours (emoji)
    std::function<bool(uint32_t cp)> neutral;  // stays with its neighbour's file
};
std::vector<int> ChooseFaces(const std::vector<uint32_t>& text, const FaceChoice& choice);

// A file of bitmaps at one size (a colour emoji font): SDL_ttf draws it at that size whatever size
// it is opened at. The height of that size, or 0 for a scalable file; `small` and `large` are the
// file opened at two different sizes.
int FixedStrikeHeight(TTF_Font* small, TTF_Font* large);

// A new RGBA32 surface `scale` (above 0, at most 1) times the size of an RGBA32 one, each pixel the
// average of what it covers: bitmap glyphs brought to the line's size. Null when it cannot be made.
SDL_Surface* ShrinkSurface(SDL_Surface* rgba, float scale);

// Whether an RGBA32 surface rendered in white has pixels of other colours (a colour glyph).
bool HasOwnColours(SDL_Surface* rgba);

}  // namespace engine
