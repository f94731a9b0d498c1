#include "engine/render/detail/SdlFrameDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL.h>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderWork.h"

namespace engine::detail {
namespace {

// An upload idle this long (frames) is destroyed; a raster still in use comes back as a new upload.
constexpr uint64_t kUploadKeepFrames = 120;
// A texture this small is uploaded whole even past the frame's budget: it costs next to nothing.
constexpr long kSmallUploadPixels = 64 * 1024;

SDL_Color ToSdl(const Rgba& c) {
    const Rgba8 b = ToRgba8(c);
    return {b.r, b.g, b.b, b.a};
}

void SetTint(SDL_Texture* texture, const Rgba& tint) {
    const Rgba8 b = ToRgba8(tint);
    SDL_SetTextureColorMod(texture, b.r, b.g, b.b);
    SDL_SetTextureAlphaMod(texture, b.a);
}

// The pixels a clip covers, whole pixels that touch it, inside `bounds`. Empty when nothing shows.
SDL_Rect PixelClip(const Rect& r, const SDL_Rect& bounds) {
    const int x0 = std::max(static_cast<int>(std::floor(r.x)), bounds.x);
    const int y0 = std::max(static_cast<int>(std::floor(r.y)), bounds.y);
    const int x1 = std::min(static_cast<int>(std::ceil(r.x + r.w)), bounds.x + bounds.w);
    const int y1 = std::min(static_cast<int>(std::ceil(r.y + r.h)), bounds.y + bounds.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_BlendMode ToSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// How tall, in target pixels, the whole texture of a quad is drawn: the raster is picked by it.
float QuadPixelHeight(const QuadCommand& quad, const TextureCache::Info& info, const CanvasMapping& m) {
    const Rect src = quad.src.empty() || info.placeholder
                         ? Rect{0, 0, info.authoredSize.x, info.authoredSize.y}
                         : quad.src;
    if (!(src.h > 0)) return 0;
    const float toFull = info.authoredSize.y / src.h;
    float tall = 0;
    if (quad.corners) {
        const auto& c = *quad.corners;
        tall = std::max(glm::distance(c[0], c[3]), glm::distance(c[1], c[2])) * m.scale * toFull;
    } else if (!quad.dst.empty()) {
        tall = m.CanvasToTarget(quad.dst).h * toFull;
    }
    // Art drawn whole past the target's size (a backdrop far larger than the view) is rasterised no bigger
    // than the target and stretched: only a part of it shows, and its raster would take several times the
    // memory of the screen.
    if (toFull == 1 && info.authoredSize.x > 0)
        tall = std::min({tall, static_cast<float>(m.targetSize.y),
                         m.targetSize.x * info.authoredSize.y / info.authoredSize.x});
    return tall;
}

// An opaque fill of the whole canvas (a loading screen's backdrop): nothing before it can show.
bool CoversCanvas(const DrawCommand& cmd, glm::vec2 canvas) {
    const auto* fill = std::get_if<FilledRectCommand>(&cmd.what);
    const auto covers = [canvas](const Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.x + r.w >= canvas.x && r.y + r.h >= canvas.y;
    };
    return fill && ToRgba8(fill->color).a == 255 && covers(fill->rect) && (!cmd.clip || covers(*cmd.clip));
}

void ReportUnknownTexture() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::Error("a draw command used an unknown or released texture; it is skipped");
}

}  // namespace

SdlFrameDrawer::SdlFrameDrawer(SDL_Renderer* renderer, RenderResources& resources, bool softwareWindow)
    : renderer_(renderer), resources_(resources), softwareWindow_(softwareWindow) {
    // Textures in the renderer's own format: SDL's software renderer blends a texture of another
    // format through a slow converting path on every draw, where the conversion at upload is once.
    format_ = SDL_PIXELFORMAT_RGBA32;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            const Uint32 f = info.texture_formats[i];
            if (SDL_ISPIXELFORMAT_ALPHA(f) && SDL_BYTESPERPIXEL(f) == 4 && !SDL_ISPIXELFORMAT_FOURCC(f)) {
                format_ = f;
                break;
            }
        }
    renderWork_ = RenderWork::AddSource([this] { return partial_.size(); });
}

SdlFrameDrawer::~SdlFrameDrawer() {
    RenderWork::RemoveSource(renderWork_);
    for (auto& [serial, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (auto& [serial, partial] : partial_) SDL_DestroyTexture(partial.texture);
    if (white_) SDL_DestroyTexture(white_);
}

SDL_Texture* SdlFrameDrawer::White() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    const uint32_t pixel = 0xffffffffu;  // white in any byte order
    SDL_UpdateTexture(white_, nullptr, &pixel, 4);
    return white_;
}

bool SdlFrameDrawer::UploadRows(SDL_Texture* texture, const Image& image, int from, int to, bool& opaque) {
    // In bands, so that converting a big raster never needs a second copy of it.
    const int bandRows = std::max(1, static_cast<int>(kUploadBudgetPixels / std::max(1, image.width)));
    const int pitch = image.width * 4;
    for (int row = from; row < to; row += bandRows) {
        const int rows = std::min(bandRows, to - row);
        const uint8_t* src = image.pixels.data() + static_cast<size_t>(row) * pitch;
        const size_t bytes = static_cast<size_t>(rows) * pitch;
        for (size_t i = 3; i < bytes && opaque; i += 4) opaque = src[i] == 255;
        const SDL_Rect rect{0, row, image.width, rows};
        int rc;
        if (format_ == SDL_PIXELFORMAT_RGBA32) {
            rc = SDL_UpdateTexture(texture, &rect, src, pitch);
        } else {
            convertScratch_.resize(bytes);
            SDL_ConvertPixels(image.width, rows, SDL_PIXELFORMAT_RGBA32, src, pitch, format_,
                              convertScratch_.data(), pitch);
            rc = SDL_UpdateTexture(texture, &rect, convertScratch_.data(), pitch);
        }
        if (rc != 0) {
            Log::Error(std::string("cannot upload a texture: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}

SDL_Texture* SdlFrameDrawer::TextureFor(const Raster& raster, bool* opaque, TextureId source,
                                        float pixelHeight) {
    if (auto it = uploads_.find(raster.serial); raster.serial && it != uploads_.end()) {
        it->second.lastUsed = frame_;
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    TextureCache& textures = resources_.textures();
    if (!raster.image && raster.serial && source && textures.Released(raster.serial)) {
        // Its pixels were handed to an upload this drawer no longer has: made again.
        const Raster again = textures.RestorePixels(source, pixelHeight,
                                                    background_ ? RasterWait::Background : RasterWait::Block);
        return again.image ? TextureFor(again, opaque, source, pixelHeight) : nullptr;
    }
    if (!raster.image || raster.image->empty()) return nullptr;
    const Image& image = *raster.image;
    const long pixels = static_cast<long>(image.width) * image.height;
    if (auto it = partial_.find(raster.serial); it != partial_.end()) {
        if (background_) return nullptr;  // it shows once complete
        // A screenshot waits for the rest.
        Partial p = it->second;
        partial_.erase(it);
        if (!UploadRows(p.texture, image, p.rowsDone, image.height, p.opaque)) {
            SDL_DestroyTexture(p.texture);
            return nullptr;
        }
        uploads_.emplace(raster.serial, Upload{p.texture, frame_, p.opaque});
        if (opaque) *opaque = p.opaque;
        return p.texture;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, softwareWindow_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (background_ && source && pixels > std::max(budget_, kSmallUploadPixels)) {
        // Too big for what is left of this frame: the first band now, the rest on the next frames.
        Partial p{texture, source, pixelHeight, 0, true};
        const int rows = static_cast<int>(std::clamp<long>(budget_ / image.width, 0, image.height));
        if (!UploadRows(texture, image, 0, rows, p.opaque)) {
            SDL_DestroyTexture(texture);
            return nullptr;
        }
        p.rowsDone = rows;
        budget_ -= static_cast<long>(rows) * image.width;
        partial_.emplace(raster.serial, p);
        return nullptr;
    }
    bool solid = true;
    if (!UploadRows(texture, image, 0, image.height, solid)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    budget_ -= pixels;
    uploads_.emplace(raster.serial, Upload{texture, frame_, solid});
    if (opaque) *opaque = solid;
    // A window keeps its textures, so the cache need not keep the pixels too.
    if (background_ && source) textures.ReleasePixels(source, raster.serial);
    return texture;
}

void SdlFrameDrawer::ContinueUploads() {
    TextureCache& textures = resources_.textures();
    for (auto it = partial_.begin(); it != partial_.end();) {
        Partial& p = it->second;
        const Raster r = textures.RasterFor(p.source, p.pixelHeight, RasterWait::Background);
        // The raster was replaced or dropped meanwhile: its upload is of no use.
        if (r.serial != it->first || !r.image || r.image->empty()) {
            SDL_DestroyTexture(p.texture);
            it = partial_.erase(it);
            continue;
        }
        const Image& image = *r.image;
        const int rows =
            std::min(image.height - p.rowsDone, static_cast<int>(std::max<long>(0, budget_ / image.width)));
        if (rows <= 0) {
            ++it;
            continue;
        }
        if (!UploadRows(p.texture, image, p.rowsDone, p.rowsDone + rows, p.opaque)) {
            SDL_DestroyTexture(p.texture);
            it = partial_.erase(it);
            continue;
        }
        p.rowsDone += rows;
        budget_ -= static_cast<long>(rows) * image.width;
        if (p.rowsDone >= image.height) {
            uploads_.emplace(it->first, Upload{p.texture, frame_, p.opaque});
            textures.ReleasePixels(p.source, it->first);
            it = partial_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlFrameDrawer::DropUploads() {
    for (auto& [serial, upload] : uploads_) SDL_DestroyTexture(upload.texture);
    for (auto& [serial, partial] : partial_) SDL_DestroyTexture(partial.texture);
    uploads_.clear();
    partial_.clear();
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
}

void SdlFrameDrawer::Sweep() {
    ++frame_;
    TextureCache& textures = resources_.textures();
    std::erase_if(uploads_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kUploadKeepFrames) return false;
        // An upload whose pixels the cache handed over is their only copy: an SVG raster goes with
        // it (made again from its source when drawn), other art stays.
        if (textures.Released(kv.first) && !textures.DropReleased(kv.first)) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

void SdlFrameDrawer::Draw(const RenderFrame& frame, const CanvasMapping& m, Rgba barColor, RasterWait wait) {
    TextureCache& textures = resources_.textures();
    background_ = wait == RasterWait::Background;
    budget_ = kUploadBudgetPixels;
    if (background_) {
        textures.CollectFinished();
        ContinueUploads();
    }
    const SDL_Rect target{0, 0, m.targetSize.x, m.targetSize.y};
    const SDL_Rect canvas = PixelClip(m.CanvasRect(), target);

    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bars = ToSdl(barColor);
    const SDL_Color bg = ToSdl(frame.background);
    if (SDL_RectEquals(&canvas, &target)) {  // no bars: one clear, not two full-screen fills
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, bars.a);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, &canvas);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // New art of this frame is rasterised side by side before the draws ask for it one by one (in
    // the background it is asked for without waiting).
    prefetchScratch_.clear();
    for (const DrawCommand& cmd : frame.draw.commands()) {
        if (background_) break;
        if (const auto* quad = std::get_if<QuadCommand>(&cmd.what)) {
            const TextureCache::Info* info = textures.Find(quad->texture);
            if (!info || !info->vector) continue;
            const float tall = QuadPixelHeight(*quad, *info, m);
            if (tall > 0) prefetchScratch_.push_back({quad->texture, tall});
        } else if (const auto* tri = std::get_if<TrianglesCommand>(&cmd.what)) {
            const TextureCache::Info* info = tri->texture ? textures.Find(tri->texture) : nullptr;
            if (info && info->vector)
                prefetchScratch_.push_back({tri->texture, info->authoredSize.y * m.scale});
        }
    }
    textures.Prefetch(prefetchScratch_);

    // What an opaque cover hides is not drawn. In the background its art is still made and
    // uploaded, so that it is ready when the cover goes.
    const std::vector<DrawCommand>& commands = frame.draw.commands();
    size_t firstShown = 0;
    for (size_t i = commands.size(); i-- > 0;)
        if (CoversCanvas(commands[i], m.canvasSize)) {
            firstShown = i;
            break;
        }
    for (size_t i = 0; i < firstShown && background_; ++i) {
        if (const auto* quad = std::get_if<QuadCommand>(&commands[i].what)) {
            const TextureCache::Info* info = textures.Find(quad->texture);
            if (!info) continue;
            const float tall = QuadPixelHeight(*quad, *info, m);
            TextureFor(textures.RasterFor(quad->texture, tall, wait), nullptr, quad->texture, tall);
        } else if (const auto* tri = std::get_if<TrianglesCommand>(&commands[i].what)) {
            const TextureCache::Info* info = tri->texture ? textures.Find(tri->texture) : nullptr;
            if (!info) continue;
            const float tall = info->authoredSize.y * m.scale;
            TextureFor(textures.RasterFor(tri->texture, tall, wait), nullptr, tri->texture, tall);
        }
    }

    SDL_Rect currentClip{-1, -1, -1, -1};
    for (size_t i = firstShown; i < commands.size(); ++i) {
        const DrawCommand& cmd = commands[i];
        const SDL_Rect clip = cmd.clip ? PixelClip(m.CanvasToTarget(*cmd.clip), canvas) : canvas;
        if (clip.w <= 0 || clip.h <= 0) continue;
        if (!SDL_RectEquals(&clip, &currentClip)) {
            SDL_RenderSetClipRect(renderer_, &clip);
            currentClip = clip;
        }

        if (const auto* quad = std::get_if<QuadCommand>(&cmd.what)) {
            const TextureCache::Info* info = textures.Find(quad->texture);
            if (!info) {
                ReportUnknownTexture();
                continue;
            }
            // A placeholder stands in for the whole picture, whatever part of it was asked for.
            const Rect src = quad->src.empty() || info->placeholder
                                 ? Rect{0, 0, info->authoredSize.x, info->authoredSize.y}
                                 : quad->src;
            if (quad->corners) {
                const auto& c = *quad->corners;
                const float tall = QuadPixelHeight(*quad, *info, m);
                const Raster raster = textures.RasterFor(quad->texture, tall, wait);
                SDL_Texture* texture = TextureFor(raster, nullptr, quad->texture, tall);
                if (!texture) continue;
                float u0 = src.x / info->authoredSize.x, u1 = (src.x + src.w) / info->authoredSize.x;
                float v0 = src.y / info->authoredSize.y, v1 = (src.y + src.h) / info->authoredSize.y;
                if (quad->flipX) std::swap(u0, u1);
                if (quad->flipY) std::swap(v0, v1);
                const SDL_Color tint = ToSdl(quad->tint);
                const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
                SDL_Vertex v[4];
                for (int i = 0; i < 4; ++i) {
                    const glm::vec2 p = m.CanvasToTarget(c[i]);
                    v[i] = SDL_Vertex{{p.x, p.y}, tint, {uv[i].x, uv[i].y}};
                }
                const int indices[6] = {0, 1, 2, 0, 2, 3};
                SDL_SetTextureBlendMode(texture, ToSdl(quad->blend));
                SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
                continue;
            }
            if (quad->dst.empty()) continue;
            const Rect d = m.CanvasToTarget(quad->dst);
            const float tall = QuadPixelHeight(*quad, *info, m);
            const Raster raster = textures.RasterFor(quad->texture, tall, wait);
            bool opaque = false;
            SDL_Texture* texture = TextureFor(raster, &opaque, quad->texture, tall);
            if (!texture) continue;
            const float k = raster.pixelsPerUnit;
            const SDL_Rect s{static_cast<int>(std::lround(src.x * k)),
                             static_cast<int>(std::lround(src.y * k)),
                             std::max(1, static_cast<int>(std::lround(src.w * k))),
                             std::max(1, static_cast<int>(std::lround(src.h * k)))};
            const SDL_FRect dst{d.x, d.y, d.w, d.h};
            SetTint(texture, quad->tint);
            // Opaque art blended over is the art itself, and copying it unblended is several times
            // faster in SDL's software renderer (a full-screen opaque backdrop above all).
            const bool solid = opaque && quad->blend == BlendMode::Alpha && quad->tint.a >= 1 &&
                               std::fmod(quad->rotation, 90.0f) == 0;
            SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : ToSdl(quad->blend));
            if (quad->rotation == 0 && !quad->flipX && !quad->flipY) {
                SDL_RenderCopyF(renderer_, texture, &s, &dst);
            } else {
                const SDL_FPoint center{quad->pivot.x * d.w, quad->pivot.y * d.h};
                const int flip =
                    (quad->flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad->flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer_, texture, &s, &dst, quad->rotation, &center,
                                  static_cast<SDL_RendererFlip>(flip));
            }
        } else if (const auto* tri = std::get_if<TrianglesCommand>(&cmd.what)) {
            SDL_Texture* texture = nullptr;
            if (tri->texture) {
                const TextureCache::Info* info = textures.Find(tri->texture);
                if (!info) {
                    ReportUnknownTexture();
                    continue;
                }
                // A mesh has no one drawn size: rasterise at its authored size on this target.
                const float tall = info->authoredSize.y * m.scale;
                texture =
                    TextureFor(textures.RasterFor(tri->texture, tall, wait), nullptr, tri->texture, tall);
                if (!texture) continue;
            }
            // Plain colour goes through a white texture too: SDL's software renderer gets the blend
            // of untextured triangles wrong, and one path keeps both renderers alike.
            if (!texture) texture = White();
            if (!texture) continue;
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, ToSdl(tri->blend));
            std::vector<SDL_Vertex>& v = vertexScratch_;
            v.clear();
            v.reserve(tri->vertices.size());
            for (const Vertex& in : tri->vertices) {
                const glm::vec2 p = m.CanvasToTarget(in.position);
                v.push_back(SDL_Vertex{{p.x, p.y}, ToSdl(in.color), {in.uv.x, in.uv.y}});
            }
            SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()),
                               tri->indices.empty() ? nullptr : tri->indices.data(),
                               static_cast<int>(tri->indices.size()));
        } else if (const auto* rect = std::get_if<FilledRectCommand>(&cmd.what)) {
            if (rect->rect.empty()) continue;
            const Rect d = m.CanvasToTarget(rect->rect);
            const SDL_FRect r{d.x, d.y, d.w, d.h};
            const SDL_Color c = ToSdl(rect->color);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            // An opaque fill blended over is the fill itself, and the plain fill is several times
            // faster in SDL's software renderer (a full-screen backdrop costs 20 ms blended).
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &r);
            if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else if (const auto* text = std::get_if<TextCommand>(&cmd.what)) {
            if (text->text.empty()) continue;
            // Rendered at the target's pixel size, so text is sharp in every window.
            const int px = std::max(1, static_cast<int>(std::lround(text->size * m.scale)));
            const int wrap =
                text->wrap ? std::max(1, static_cast<int>(std::lround(text->box.w * m.scale))) : 0;
            Rgba8 glyphs{255, 255, 255, 255};
            Rgba tint = text->color;
            if (softwareWindow_) {
                glyphs = ToRgba8(text->color);
                glyphs.a = 255;
                tint = {1, 1, 1, text->color.a};
            }
            TextImage ti = resources_.text().Render(text->font, px, text->text, wrap, text->hAlign, glyphs);
            // Colour glyphs (emoji) would be darkened by a tint: such a text is drawn in its colour.
            if (ti.ownColours && glyphs == Rgba8{255, 255, 255, 255} &&
                !(tint.r == 1 && tint.g == 1 && tint.b == 1)) {
                glyphs = ToRgba8(text->color);
                glyphs.a = 255;
                tint = {1, 1, 1, text->color.a};
                ti = resources_.text().Render(text->font, px, text->text, wrap, text->hAlign, glyphs);
            }
            if (!ti.texture) continue;
            SDL_Texture* texture = TextureFor(textures.RasterFor(ti.texture, 0), nullptr, ti.texture, 0);
            if (!texture) continue;
            const Rect box = m.CanvasToTarget(text->box);
            float x = box.x, y = box.y;
            if (text->hAlign == HAlign::Center) x += (box.w - ti.size.x) * 0.5f;
            if (text->hAlign == HAlign::Right) x += box.w - ti.size.x;
            if (text->vAlign == VAlign::Middle) y += (box.h - ti.size.y) * 0.5f;
            if (text->vAlign == VAlign::Bottom) y += box.h - ti.size.y;
            // Whole pixels keep the glyphs' edges as the font drew them.
            const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(ti.size.x),
                                static_cast<float>(ti.size.y)};
            SetTint(texture, tint);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace engine::detail
