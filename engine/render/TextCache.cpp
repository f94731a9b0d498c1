/*
 * Turns text into textures and keeps each one for as long as it goes on being asked for. A font is
 * a list of files tried per character: text that the first file covers is drawn by the font
 * library in one call, while other text is split into runs by file, laid out here and blended into
 * one image. Measuring falls back on rendering when the size depends on layout, so both share the
 * same cached entries. Each entry holds a texture in the texture cache, handed back when the entry
 * expires or this object dies. Expiry counts frames, so the end-of-frame call must come once per
 * frame.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/FontFaces.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {
namespace {
// Two seconds at 60 fps: long enough for a label that is drawn every frame, short enough that a
// counter ticking every frame keeps only a couple of hundred textures.
constexpr uint64_t kTextKeepFrames = 120;
// Larger sizes are drawn at this one; At and Render both clamp to it, so the cache key and the
// opened font agree.
constexpr int kMaxPixelSize = 1024;
}  // namespace

// The files of one font in order of preference, each opened lazily once per pixel size. It owns
// the opened handles, so it must be destroyed before TTF_Quit.
struct TextCache::FontFile {
    struct Face {
        std::string path;
        // Set by the first failed open and then holds for every size, so a bad file is logged once
        // and not on each draw.
        bool broken = false;
        int strike = -1;  // the height of a bitmap file's one size; 0 scalable; -1 not known yet
        std::unordered_map<int, TTF_Font*> bySize;
    };
    std::vector<Face> faces;

    ~FontFile() {
        for (Face& face : faces)
            for (auto& [size, font] : face.bySize) TTF_CloseFont(font);
    }

    TTF_Font* At(int pixelSize) { return At(0, pixelSize); }
    // Returns null for an index out of range or a broken file, so callers must check. The handle
    // stays owned by the face and is shared by all text of that size.
    TTF_Font* At(size_t index, int pixelSize) {
        if (index >= faces.size()) return nullptr;
        Face& face = faces[index];
        if (face.broken) return nullptr;
        if (face.strike > 0) pixelSize = 16;  // a bitmap file draws at its one size whatever asked
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
        if (auto it = face.bySize.find(pixelSize); it != face.bySize.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(face.path.c_str(), pixelSize);
        if (!font) {
            face.broken = true;
            Log::Error("font cannot be opened: " + face.path + " (" + TTF_GetError() +
                       "); its text is not drawn");
            return nullptr;
        }
        face.bySize.emplace(pixelSize, font);
        return font;
    }

    int Strike(size_t index) {
        if (index >= faces.size()) return 0;
        // Both sizes are opened while strike is still -1. Once it is positive, At gives the 16
        // font for any request, and the two could no longer be compared.
        if (faces[index].strike < 0) faces[index].strike = FixedStrikeHeight(At(index, 16), At(index, 64));
        return faces[index].strike;
    }

    // A bitmap file is shrunk to the height of the first scalable file at the size.
    float Scale(size_t index, int pixelSize) {
        // With a strike of 128 and a first scalable file 32 high at this size, the result is 0.25.
        // The cap at 1 means a bitmap glyph is never enlarged.
        const int strike = Strike(index);
        if (strike <= 0) return 1;
        for (size_t f = 0; f < faces.size(); ++f)
            if (Strike(f) == 0)
                if (TTF_Font* font = At(f, pixelSize))
                    return std::min(1.0f,
                                    static_cast<float>(TTF_FontHeight(font)) / static_cast<float>(strike));
        // With no scalable file to match, the requested size stands in for the height: 32 asked of
        // a strike of 128 also gives 0.25.
        return std::min(1.0f, static_cast<float>(pixelSize) / static_cast<float>(strike));
    }

    std::vector<int> Choose(const std::vector<uint32_t>& cps) {
        FaceChoice choice;
        choice.count = static_cast<int>(faces.size());
        choice.provides = [&](int f, uint32_t cp) {
            // Coverage is asked at size 32 whatever size is drawn, the size Font has already
            // opened, so choosing opens no further handles for a scalable file.
            TTF_Font* font = At(static_cast<size_t>(f), 32);
            return font && TTF_GlyphIsProvided32(font, cp);
        };
        choice.colour = [&](int f) { return Strike(static_cast<size_t>(f)) > 0; };
        choice.neutral = IsNeutral;
        return ChooseFaces(cps, choice);
    }

    // Whether a text needs more than the first file (most need only it, and draw in one go).
    bool NeedsOtherFaces(std::string_view text) {
        if (faces.size() < 2) return false;
        // A bitmap first file needs its glyphs shrunk, which only the run by run path does, so the
        // characters need not be looked at.
        if (Strike(0) > 0) return true;
        std::vector<uint32_t> cps;
        for (size_t i = 0; i < text.size();) cps.push_back(NextCodePoint(text, i));
        const std::vector<int> chosen = Choose(cps);
        return std::any_of(chosen.begin(), chosen.end(), [](int f) { return f != 0; });
    }

    // The first scalable file at a size: it gives the lines their height and baseline.
    TTF_Font* Metrics(int pixelSize) {
        for (size_t f = 0; f < faces.size(); ++f)
            if (Strike(f) == 0)
                if (TTF_Font* font = At(f, pixelSize)) return font;
        // With no usable scalable file, the first file sets the lines; null if that is broken too.
        return At(0, pixelSize);
    }
};

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    // Each channel is widened before the shift, since an int would overflow for a red of 128 or
    // more. Opaque red packs to 0xff0000ff.
    const size_t colour =
        size_t(k.colour.r) << 24 | size_t(k.colour.g) << 16 | size_t(k.colour.b) << 8 | k.colour.a;
    for (size_t v : {size_t(k.font), size_t(k.pixelSize), size_t(k.wrapWidth), size_t(k.align), colour})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(TextureCache& textures) : textures_(textures) {
    if (TTF_Init() != 0) Log::Error(std::string("the font library did not start: ") + TTF_GetError());
    // Slot 0 stays null, so the first real font gets index 1 and a FontId of index 0 must be
    // turned away before fonts_ is dereferenced.
    fonts_.resize(1);
}

TextCache::~TextCache() {
    // The textures belong to the texture cache, which must therefore outlive this object. Fonts
    // are closed next, because TTF_CloseFont may not run after TTF_Quit.
    for (auto& [key, entry] : entries_) textures_.Release(entry.image.texture);
    fonts_.clear();
    TTF_Quit();
}

FontId TextCache::Font(std::string_view path) {
    return Font(std::vector<std::string>{std::string(path)});
}

FontId TextCache::Font(const std::vector<std::string>& faces) {
    // The key is the paths as given, in order, so the same files in another order make a different
    // font.
    std::string key;
    for (const std::string& f : faces) key += f + '\n';
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    auto file = std::make_unique<FontFile>();
    for (const std::string& f : faces) {
        FontFile::Face face;
        face.path = std::filesystem::path(f).is_relative()
                        ? (std::filesystem::path(textures_.contentRoot()) / f).string()
                        : f;
        file->faces.push_back(std::move(face));
    }
    const FontId id{static_cast<uint32_t>(fonts_.size())};
    fonts_.push_back(std::move(file));
    byPath_.emplace(key, id);
    // Failure here does not stop the id being returned: the font stays registered and its broken
    // files are passed over.
    for (size_t f = 0; f < faces.size(); ++f) fonts_.back()->At(f, 32);  // a bad file is reported now
    return id;
}

int TextCache::LineHeight(FontId font, int pixelSize) {
    if (!font || font.index >= fonts_.size()) return 0;
    TTF_Font* f = fonts_[font.index]->Metrics(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

glm::ivec2 TextCache::Measure(FontId font, int pixelSize, std::string_view text, int wrapWidth) {
    if (!font || font.index >= fonts_.size()) return {0, 0};
    TTF_Font* f = fonts_[font.index]->At(pixelSize);
    if (!f) return {0, 0};
    // Empty text has no width but still one line of height, the same answer Render gives.
    if (text.empty()) return {0, TTF_FontHeight(f)};
    if (fonts_[font.index]->NeedsOtherFaces(text)) return Render(font, pixelSize, text, wrapWidth).size;
    // A single unwrapped line can be sized without drawing it. The copy is needed because a
    // string_view need not end in a null.
    if (wrapWidth <= 0 && text.find('\n') == std::string_view::npos) {
        int w = 0, h = 0;
        const std::string s(text);
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {0, 0};
        return {w, h};
    }
    // Wrapped size is only known from the layout; the texture is kept for the draw that follows.
    return Render(font, pixelSize, text, wrapWidth).size;
}

TextImage TextCache::Render(FontId font, int pixelSize, std::string_view text, int wrapWidth, HAlign align,
                            Rgba8 glyphColour) {
    if (!font || font.index >= fonts_.size()) return {};
    // Normalising before the key is built lets equal results share an entry: sizes 2000 and 1024,
    // or wrap widths -1 and 0. A negative width would also turn into a huge one when cast to
    // Uint32 below.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{font.index, pixelSize, wrapWidth, align, glyphColour, std::string(text)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Being asked for is what keeps an entry alive, so a caller that draws a text every frame
        // should call Render every frame too.
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    FontFile& file = *fonts_[font.index];
    if (file.NeedsOtherFaces(text)) {
        TextImage result = RenderByFaces(file, pixelSize, key.text, wrapWidth, align, glyphColour);
        // The key is moved only after the render, which reads key.text. A result without a texture
        // is not stored, so the next call tries again.
        if (result.texture) entries_.emplace(std::move(key), Entry{result, frame_});
        return result;
    }
    TTF_Font* f = file.At(pixelSize);
    if (!f) return {};
    if (text.empty()) return {TextureId{}, {0, TTF_FontHeight(f)}};

    // Alignment is a setting of the font handle, which other texts of this size share, so it is
    // set before each render.
    TTF_SetFontWrappedAlign(f, align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color colour{glyphColour.r, glyphColour.g, glyphColour.b, glyphColour.a};
    // A wrap width of 0 makes the library break at newlines only.
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), colour, static_cast<Uint32>(wrapWidth));
    if (!s) {
        Log::Error("text cannot be rendered (" + std::string(TTF_GetError()) + "): " + key.text);
        return {};
    }
    Image image = detail::ImageFromSurface(s);
    SDL_FreeSurface(s);
    if (image.empty()) return {};
    // The size is copied first, because the next line moves the image away.
    TextImage result{TextureId{}, {image.width, image.height}};
    result.texture = textures_.Add(std::move(image));
    entries_.emplace(std::move(key), Entry{result, frame_});
    return result;
}

namespace {
// Straight-alpha "over" of an RGBA32 surface onto an image at (x, y).
void Over(Image& image, SDL_Surface* rgba, int x, int y) {
    SDL_LockSurface(rgba);
    for (int v = 0; v < rgba->h; ++v) {
        const int ty = y + v;
        if (ty < 0 || ty >= image.height) continue;
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(v) * rgba->pitch;
        for (int u = 0; u < rgba->w; ++u) {
            const int tx = x + u;
            if (tx < 0 || tx >= image.width) continue;
            const uint8_t* p = row + u * 4;
            // Skipping clear pixels also keeps the division below sound: past this point a, and so
            // out, is above zero.
            if (p[3] == 0) continue;
            uint8_t* d = &image.pixels[(static_cast<size_t>(ty) * image.width + tx) * 4];
            // Example: a source of 200 at alpha 128 over an opaque 100 gives a = 0.502, b = 0.498,
            // out = 1, so the channel becomes 150.
            const float a = p[3] / 255.0f, b = d[3] / 255.0f * (1 - a), out = a + b;
            for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround((p[k] * a + d[k] * b) / out));
            d[3] = static_cast<uint8_t>(std::lround(out * 255));
        }
    }
    SDL_UnlockSurface(rgba);
}
}  // namespace

// Draws text that needs several files: characters are given a file, grouped into runs, the runs
// into lines, and the lines blended onto one clear image. The caller does the caching.
TextImage TextCache::RenderByFaces(FontFile& file, int pixelSize, const std::string& text, int wrapWidth,
                                   HAlign align, Rgba8 glyphColour) {
    TTF_Font* metrics = file.Metrics(pixelSize);
    if (!metrics) return {};
    // The byte range lets a run be cut straight from the UTF-8 text. chars and cps grow together,
    // so an index into one fits the other and the chosen faces.
    struct Char {
        uint32_t cp;
        size_t byte, len;
    };
    std::vector<Char> chars;
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodePoint(text, i);
        if (cp == '\r') continue;
        chars.push_back({cp, at, i - at});
        cps.push_back(cp);
    }
    const std::vector<int> faces = file.Choose(cps);

    // Runs of one file, never across a break point, so that a line can wrap between them.
    struct Run {
        int face;
        std::string text;
        float width;
        bool endsWord;  // a space ends it: a line may break after it
    };
    auto width = [&](int face, const std::string& piece) {
        TTF_Font* f = file.At(static_cast<size_t>(face), pixelSize);
        int w = 0, h = 0;
        if (!f || TTF_SizeUTF8(f, piece.c_str(), &w, &h) != 0) return 0.0f;
        return static_cast<float>(w) * file.Scale(static_cast<size_t>(face), pixelSize);
    };
    std::vector<std::vector<Run>> paragraphs(1);
    for (size_t i = 0; i < chars.size();) {
        if (chars[i].cp == '\n') {
            paragraphs.emplace_back();
            ++i;
            continue;
        }
        // A run ends at a newline, at a change of file, or where a space is followed by a
        // non-space. In one file, "ab cd" gives "ab " and "cd".
        size_t j = i + 1;
        while (j < chars.size() && chars[j].cp != '\n' && faces[j] == faces[i] &&
               !(IsSpace(chars[j - 1].cp) && !IsSpace(chars[j].cp)))
            ++j;
        Run run{faces[i], text.substr(chars[i].byte, chars[j - 1].byte + chars[j - 1].len - chars[i].byte), 0,
                IsSpace(chars[j - 1].cp)};
        run.width = width(run.face, run.text);
        paragraphs.back().push_back(std::move(run));
        i = j;
    }
    // Lines: whole words while they fit the wrap width (a word wider than it stands alone).
    std::vector<std::vector<const Run*>> lines;
    for (const auto& para : paragraphs) {
        // Each paragraph opens a line even when it has no runs, so a blank line keeps its height.
        lines.emplace_back();
        float used = 0, word = 0;
        size_t wordStart = 0;
        for (size_t k = 0; k < para.size(); ++k) {
            word += para[k].width;
            // Runs are gathered until one ends in a space, so a word drawn from two files is never
            // split between lines.
            if (!para[k].endsWord && k + 1 < para.size()) continue;
            // With a wrap width of 100, a line at 60 and a word of 50 make 110, so the word starts
            // a new line. The half pixel allows for fractional scaled widths.
            if (wrapWidth > 0 && used > 0 && used + word > static_cast<float>(wrapWidth) + 0.5f) {
                lines.emplace_back();
                used = 0;
            }
            // Lines point into paragraphs, which must not change from here on.
            for (size_t m = wordStart; m <= k; ++m) lines.back().push_back(&para[m]);
            used += word;
            word = 0;
            wordStart = k + 1;
        }
    }
    const int lineSkip = TTF_FontLineSkip(metrics), height = TTF_FontHeight(metrics);
    const float ascent = static_cast<float>(TTF_FontAscent(metrics));
    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (size_t k = 0; k < line.size(); ++k)
            // Trailing spaces of a line take no room.
            if (!(k + 1 == line.size() && std::all_of(line[k]->text.begin(), line[k]->text.end(),
                                                      [](char c) { return c == ' ' || c == '\t'; })))
                w += line[k]->width;
        widths.push_back(w);
        widest = std::max(widest, w);
    }
    const int w = std::max(1, static_cast<int>(std::ceil(widest)));
    // Three lines with a skip of 20 and a height of 18 make 58 pixels: the last line adds its
    // height, not a full skip.
    const int h = std::max(1, static_cast<int>(lines.size() - 1) * lineSkip + height);
    Image image = Image::Filled(w, h, {0, 0, 0, 0});
    TextImage result{TextureId{}, {w, h}};
    const SDL_Color colour{glyphColour.r, glyphColour.g, glyphColour.b, glyphColour.a};
    for (size_t l = 0; l < lines.size(); ++l) {
        // Lines are aligned against the widest line, not the wrap width: 60 wide in 100 starts at
        // 20 when centred and at 40 when right aligned.
        float x = align == HAlign::Center  ? (widest - widths[l]) / 2
                  : align == HAlign::Right ? widest - widths[l]
                                           : 0;
        const float top = static_cast<float>(l) * static_cast<float>(lineSkip);
        for (const Run* run : lines[l]) {
            TTF_Font* f = file.At(static_cast<size_t>(run->face), pixelSize);
            const bool blank =
                std::all_of(run->text.begin(), run->text.end(), [](char c) { return c == ' ' || c == '\t'; });
            if (f && !blank) {
                SDL_Surface* raw = TTF_RenderUTF8_Blended(f, run->text.c_str(), colour);
                // Over reads four bytes a pixel in r, g, b, a order, so the surface is converted
                // first.
                SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
                if (raw) SDL_FreeSurface(raw);
                const float scale = file.Scale(static_cast<size_t>(run->face), pixelSize);
                if (rgba && scale < 1) {
                    SDL_Surface* shrunk = ShrinkSurface(rgba, scale);
                    SDL_FreeSurface(rgba);
                    rgba = shrunk;
                }
                if (rgba) {
                    if (file.Strike(static_cast<size_t>(run->face)) > 0 && HasOwnColours(rgba))
                        result.ownColours = true;
                    // Puts every file on one baseline: with a line ascent of 24 and a bitmap
                    // ascent of 100 at scale 0.2, the run starts 4 pixels below the line's top.
                    const float y = top + ascent - static_cast<float>(TTF_FontAscent(f)) * scale;
                    Over(image, rgba, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
                    SDL_FreeSurface(rgba);
                }
            }
            // Blank or failed runs still advance x. It stays fractional and is rounded only when
            // placing, so rounding errors do not add up along a line.
            x += run->width;
        }
    }
    result.texture = textures_.Add(std::move(image));
    return result;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& kv) {
        // An entry last used in frame 10 survives through frame 130 and goes at 131. Its texture
        // is released with it, so a TextImage must not be kept in place of calling Render again.
        if (frame_ - kv.second.lastUsed <= kTextKeepFrames) return false;
        textures_.Release(kv.second.image.texture);
        return true;
    });
}

}  // namespace engine
