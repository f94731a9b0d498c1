#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The fonts the game ships with (Debian's fonts-dejavu-core and fonts-ipafont-gothic).
namespace fonts {
inline constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kJapanese = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
// Colour emoji (fonts-noto-color-emoji): bitmaps at one size, shrunk to the line's.
inline constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}  // namespace fonts

// A line or block of text rendered once and kept as a texture.
struct TextImage {
    TextureId texture;        // none for empty text or a font that failed to open
    glm::ivec2 size{0, 0};    // pixels
    bool ownColours = false;  // holds colour glyphs (emoji), which a tint would darken
};

// Plain UTF-8 text through SDL_ttf. Glyphs are rendered white and coloured by the draw's tint, so
// fading or recolouring a label costs no new texture. Textures live in the TextureCache and are
// dropped when not asked for during a short while: ask again each frame you draw one (a lookup).
class TextCache {
  public:
    explicit TextCache(TextureCache& textures);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Registers a font file (absolute, or relative to the content root). A file that does not open
    // writes one error line; its text then measures as nothing and draws nothing.
    FontId Font(std::string_view path);
    // Several files tried in order for each character, as the UI's texts do (engine/render/FontFaces.h):
    // a Latin file, then one with kana and kanji, then colour emoji, say.
    FontId Font(const std::vector<std::string>& faces);

    // Size in pixels of `text` at a pixel size; wrapWidth 0 breaks lines only at '\n'.
    glm::ivec2 Measure(FontId font, int pixelSize, std::string_view text, int wrapWidth = 0);
    // The height of one line, empty text included.
    int LineHeight(FontId font, int pixelSize);

    // The texture of `text`; lines of a wrapped block are aligned within it as asked. Glyphs are
    // white unless a colour is given (a texture per colour then, for renderers where tinting at
    // draw time is dear); colour glyphs keep their own colours (see TextImage::ownColours).
    TextImage Render(FontId font, int pixelSize, std::string_view text, int wrapWidth = 0,
                     HAlign align = HAlign::Left, Rgba8 glyphColour = {255, 255, 255, 255});

    // Drops text textures not asked for in the last couple of seconds of frames.
    void EndFrame();
    size_t CachedCount() const { return entries_.size(); }

  private:
    struct Key {
        uint32_t font;
        int pixelSize;
        int wrapWidth;
        HAlign align;
        Rgba8 colour;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };
    struct FontFile;  // the files' paths and one open TTF font per file and pixel size
    // A text whose characters need more than the first file: laid out run by run.
    TextImage RenderByFaces(FontFile& file, int pixelSize, const std::string& text, int wrapWidth,
                            HAlign align, Rgba8 glyphColour);

    TextureCache& textures_;
    std::vector<std::unique_ptr<FontFile>> fonts_;  // index 0 unused
    std::unordered_map<std::string, FontId> byPath_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
};

}  // namespace engine
