#include "engine/render/TextCache.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {
namespace {
// Two seconds at 60 fps: long enough for a label that is drawn every frame, short enough that a
// counter ticking every frame keeps only a couple of hundred textures.
constexpr uint64_t kTextKeepFrames = 120;
constexpr int kMaxPixelSize = 1024;
}  // namespace

struct TextCache::FontFile {
    std::string path;
    bool broken = false;
    std::unordered_map<int, TTF_Font*> bySize;

    ~FontFile() {
        for (auto& [size, font] : bySize) TTF_CloseFont(font);
    }

    TTF_Font* At(int pixelSize) {
        if (broken) return nullptr;
        pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
        if (auto it = bySize.find(pixelSize); it != bySize.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) {
            broken = true;
            Log::Error("font cannot be opened: " + path + " (" + TTF_GetError() + "); its text is not drawn");
            return nullptr;
        }
        bySize.emplace(pixelSize, font);
        return font;
    }
};

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    const size_t colour =
        size_t(k.colour.r) << 24 | size_t(k.colour.g) << 16 | size_t(k.colour.b) << 8 | k.colour.a;
    for (size_t v : {size_t(k.font), size_t(k.pixelSize), size_t(k.wrapWidth), size_t(k.align), colour})
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(TextureCache& textures) : textures_(textures) {
    if (TTF_Init() != 0) Log::Error(std::string("the font library did not start: ") + TTF_GetError());
    fonts_.resize(1);
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) textures_.Release(entry.image.texture);
    fonts_.clear();
    TTF_Quit();
}

FontId TextCache::Font(std::string_view path) {
    std::string key(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
    auto file = std::make_unique<FontFile>();
    file->path = std::filesystem::path(key).is_relative()
                     ? (std::filesystem::path(textures_.contentRoot()) / key).string()
                     : key;
    const FontId id{static_cast<uint32_t>(fonts_.size())};
    fonts_.push_back(std::move(file));
    byPath_.emplace(key, id);
    fonts_.back()->At(32);  // reports a bad file now rather than at the first draw
    return id;
}

int TextCache::LineHeight(FontId font, int pixelSize) {
    if (!font || font.index >= fonts_.size()) return 0;
    TTF_Font* f = fonts_[font.index]->At(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

glm::ivec2 TextCache::Measure(FontId font, int pixelSize, std::string_view text, int wrapWidth) {
    if (!font || font.index >= fonts_.size()) return {0, 0};
    TTF_Font* f = fonts_[font.index]->At(pixelSize);
    if (!f) return {0, 0};
    if (text.empty()) return {0, TTF_FontHeight(f)};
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
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    Key key{font.index, pixelSize, wrapWidth, align, glyphColour, std::string(text)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    TTF_Font* f = fonts_[font.index]->At(pixelSize);
    if (!f) return {};
    if (text.empty()) return {TextureId{}, {0, TTF_FontHeight(f)}};

    TTF_SetFontWrappedAlign(f, align == HAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                        : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color colour{glyphColour.r, glyphColour.g, glyphColour.b, glyphColour.a};
    SDL_Surface* s =
        TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), colour, static_cast<Uint32>(wrapWidth));
    if (!s) {
        Log::Error("text cannot be rendered (" + std::string(TTF_GetError()) + "): " + key.text);
        return {};
    }
    Image image = detail::ImageFromSurface(s);
    SDL_FreeSurface(s);
    if (image.empty()) return {};
    TextImage result{TextureId{}, {image.width, image.height}};
    result.texture = textures_.Add(std::move(image));
    entries_.emplace(std::move(key), Entry{result, frame_});
    return result;
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& kv) {
        if (frame_ - kv.second.lastUsed <= kTextKeepFrames) return false;
        textures_.Release(kv.second.image.texture);
        return true;
    });
}

}  // namespace engine
