#include "engine/render/TextureCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Executor.h"
#include "engine/render/RenderWork.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {
namespace {

// An SVG raster not drawn for this many frames (10 s at 60 fps) is dropped.
constexpr uint64_t kRasterKeepFrames = 600;
// Past this a texture no longer fits every renderer; nothing in the game is drawn that big.
constexpr int kMaxRasterHeight = 4096;
constexpr int kMinRasterHeight = 4;
// Rasters made in the background at once: enough to make a screen's new art in a few frames, few
// enough to leave the main thread its core.
constexpr int kBackgroundWorkers = 3;

bool IsSvgPath(std::string_view path) {
    if (path.size() < 4) return false;
    std::string ext(path.substr(path.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

bool ReadFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Rasterises SVG source at a size; 0 for both means the size the document says.
SDL_Surface* RasteriseSvg(const std::vector<uint8_t>& source, int width, int height) {
    if (source.empty()) {
        IMG_SetError("the file is empty");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = width == 0 && height == 0 ? IMG_LoadSVG_RW(rw) : IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return s;
}

void InitImageLibraryOnce() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG);
#ifdef __GLIBC__
        // Rasters and sheets are big, made on worker threads and freed on the main one. Each thread
        // would otherwise get a heap of its own, whose freed pages the others never reuse: one heap
        // for the process took 30 MB off the peak of a window's start, at no cost to the frames.
        mallopt(M_ARENA_MAX, 1);
#endif
        return true;
    }();
    (void)done;
}

// The value of attribute `name` inside `tag`, or empty.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const size_t end = tag.find(quote, p + 1);
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
            return {};
        }
        at += name.size();
    }
    return {};
}

// A plain positive length ("120", "120.5", "120px"); anything else (%, em, mm...) is refused.
bool PlainLength(std::string_view text, float& value) {
    std::string t(text);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    if (t.size() > 2 && t.compare(t.size() - 2, 2, "px") == 0) t.resize(t.size() - 2);
    if (t.empty()) return false;
    char* end = nullptr;
    value = std::strtof(t.c_str(), &end);
    return end == t.c_str() + t.size() && value > 0 && std::isfinite(value);
}

}  // namespace

struct TextureCache::Background {
    struct Done {
        uint32_t index = 0, generation = 0;
        int height = 0;
        std::shared_ptr<const std::vector<uint8_t>> source;  // the document it was made from
        std::unique_ptr<Image> image;                        // null when it failed
        std::string error;
    };
    std::mutex mutex;
    std::vector<Done> done;
    std::atomic<bool> stopping{false};
    // Last: on destruction it runs what is queued (each job returns at once once stopping) and joins.
    ThreadPoolExecutor pool{kBackgroundWorkers};
};

bool TextureCache::ReadSvgSize(std::string_view source, glm::ivec2& size) {
    const size_t open = source.find("<svg");
    if (open == std::string_view::npos) return false;
    const size_t close = source.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = source.substr(open, close - open);
    float w = 0, h = 0;
    if (PlainLength(AttributeOf(tag, "width"), w) && PlainLength(AttributeOf(tag, "height"), h)) {
        size = {static_cast<int>(w), static_cast<int>(h)};
        return size.x > 0 && size.y > 0;
    }
    if (!AttributeOf(tag, "width").empty() || !AttributeOf(tag, "height").empty()) return false;
    const std::string box(AttributeOf(tag, "viewBox"));
    float x, y;
    if (box.empty() || std::sscanf(box.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &w, &h) != 4)
        return false;
    if (!(w > 0 && h > 0)) return false;
    size = {static_cast<int>(w), static_cast<int>(h)};
    return size.x > 0 && size.y > 0;
}

glm::ivec2 TextureCache::RasterisedSvgSize(const std::vector<uint8_t>& source) {
    InitImageLibraryOnce();
    SDL_Surface* s = RasteriseSvg(source, 0, 0);
    if (!s) return {0, 0};
    const glm::ivec2 size{s->w, s->h};
    SDL_FreeSurface(s);
    return size;
}

TextureCache::TextureCache(std::string contentRoot) : contentRoot_(std::move(contentRoot)) {
    InitImageLibraryOnce();
    slots_.resize(1);
    renderWork_ = RenderWork::AddSource([this] { return pending_.size(); });
    std::vector<uint8_t> packing;
    if (ReadFile(std::filesystem::path(contentRoot_) / "bundles" / "atlases.json", packing)) {
        const auto j = nlohmann::json::parse(packing.begin(), packing.end(), nullptr, false);
        if (!j.is_object()) {
            Log::Error("bundles/atlases.json cannot be read; sprites draw from their own files");
        } else {
            for (const auto& [tag, paths] : j.items())
                if (paths.is_array())
                    for (const auto& p : paths)
                        if (p.is_string()) atlasOfPath_[p.get<std::string>()] = tag;
        }
    }
}

const std::string& TextureCache::AtlasTagOf(std::string_view path) const {
    static const std::string none;
    auto it = atlasOfPath_.find(std::string(path));
    return it == atlasOfPath_.end() ? none : it->second;
}

bool TextureCache::TryAtlas(Slot& slot) {
    const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlasManager::Bound(slot.atlasTag);
    const AtlasSprite* sprite = atlas ? atlas->Find(slot.info.path) : nullptr;
    // A sprite whose pixels another cache released is drawn from its file here.
    if (!sprite || !sprite->image) {
        if (!atlas) SpriteAtlasManager::Need(slot.atlasTag);
        return false;
    }
    ForgetReleased(slot);
    // The atlas keeps the pixels; the slot shares them.
    slot.info.atlas = slot.atlasTag;
    slot.info.authoredSize = sprite->authoredSize;
    slot.info.vector = false;
    slot.info.placeholder = false;
    slot.atlasTag.clear();
    slot.svgSource.reset();
    slot.bySize.clear();
    slot.fixed = sprite->image;
    slot.fixedSerial = nextSerial_++;
    return true;
}

TextureCache::~TextureCache() {
    RenderWork::RemoveSource(renderWork_);
    if (background_) background_->stopping = true;
    background_.reset();  // before the slots whose sources the jobs read
}

int TextureCache::BucketHeight(float authoredHeight, float pixelHeight) {
    const float authored = std::max(authoredHeight, 1.0f);
    if (!(pixelHeight > 0)) return static_cast<int>(std::lround(authored));
    // Quarter-octave steps from the authored height: at most 19% of downscaling, and drawing at the
    // authored size hits that raster exactly. A raster up to 3% short of the drawn size is stretched
    // rather than remade a step up (invisible, and a full-screen background drawn a little past the
    // screen would otherwise cost 40% more pixels to draw).
    constexpr float kStretchSteps = 0.17f;  // 4 * log2(1.03)
    const float steps = std::ceil(4.0f * std::log2(pixelHeight / authored) - kStretchSteps);
    const float h = authored * std::exp2(steps / 4.0f);
    return std::clamp(static_cast<int>(std::ceil(h - 0.01f)), kMinRasterHeight, kMaxRasterHeight);
}

TextureId TextureCache::NewSlot() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.used = true;
    return {index, s.generation};
}

TextureCache::Slot* TextureCache::SlotOf(TextureId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    return s.used && s.generation == id.generation ? &s : nullptr;
}

const TextureCache::Slot* TextureCache::SlotOf(TextureId id) const {
    return const_cast<TextureCache*>(this)->SlotOf(id);
}

void TextureCache::MakePlaceholder(Slot& slot) {
    // Magenta checks: nobody mistakes a missing sprite for art.
    constexpr int kSize = 64, kCheck = 8;
    auto image = std::make_unique<Image>(Image::Filled(kSize, kSize, {255, 0, 255, 255}));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x / kCheck + y / kCheck) % 2) image->Set(x, y, {150, 0, 150, 255});
    slot.info.authoredSize = {kSize, kSize};
    slot.info.vector = false;
    slot.info.placeholder = true;
    ForgetReleased(slot);
    slot.svgSource.reset();
    slot.bySize.clear();
    slot.fixed = std::move(image);
    slot.fixedSerial = nextSerial_++;
}

TextureId TextureCache::Load(std::string_view path) {
    std::string key(path);
    if (auto it = byPath_.find(key); it != byPath_.end()) {
        Slot& known = slots_[it->second.index];
        if (!known.atlasTag.empty()) TryAtlas(known);
        return it->second;
    }

    const TextureId id = NewSlot();
    byPath_.emplace(key, id);
    Slot& slot = slots_[id.index];
    slot.info = Info{key, {0, 0}, false, false, ""};
    if (auto packed = atlasOfPath_.find(key); packed != atlasOfPath_.end()) {
        slot.atlasTag = packed->second;
        if (TryAtlas(slot)) return id;
    }

    std::filesystem::path file(key);
    if (file.is_relative()) file = std::filesystem::path(contentRoot_) / file;
    std::vector<uint8_t> bytes;
    if (!ReadFile(file, bytes)) {
        Log::Error("texture not found: " + key + " (no file at " + file.string() +
                   "); drawing a placeholder");
        MakePlaceholder(slot);
        return id;
    }

    if (IsSvgPath(key)) {
        // The size is read from the document: drawing a big SVG only to learn its size costs a
        // visible part of the start-up, and it is drawn again at the size it is shown anyway.
        glm::ivec2 stated;
        if (ReadSvgSize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        stated)) {
            slot.info.vector = true;
            slot.info.authoredSize = stated;
            slot.svgSource = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
            return id;
        }
        SDL_Surface* s = RasteriseSvg(bytes, 0, 0);
        if (!s || s->w <= 0 || s->h <= 0) {
            Log::Error("texture cannot be read: " + key + " (" + IMG_GetError() + "); drawing a placeholder");
            if (s) SDL_FreeSurface(s);
            MakePlaceholder(slot);
            return id;
        }
        auto image = std::make_unique<Image>(detail::ImageFromSurface(s));
        SDL_FreeSurface(s);
        slot.info.vector = true;
        slot.info.authoredSize = {image->width, image->height};
        slot.svgSource = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
        const int h = image->height;
        slot.bySize[h] = SizedRaster{std::move(image), nextSerial_++, frame_};
        return id;
    }

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Closed here rather than by SDL_image, which leaks it when the format is not recognised.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) {
        Log::Error("texture cannot be read: " + key + " (" + IMG_GetError() + "); drawing a placeholder");
        MakePlaceholder(slot);
        return id;
    }
    slot.fixed = std::make_shared<Image>(detail::ImageFromSurface(s));
    SDL_FreeSurface(s);
    if (slot.fixed->empty()) {
        MakePlaceholder(slot);
        return id;
    }
    slot.fixedSerial = nextSerial_++;
    slot.info.authoredSize = {slot.fixed->width, slot.fixed->height};
    return id;
}

TextureId TextureCache::Add(Image image) {
    if (image.empty()) Fatal("TextureCache::Add was given an empty image");
    const TextureId id = NewSlot();
    Slot& slot = slots_[id.index];
    slot.info = Info{"", {image.width, image.height}, false, false, ""};
    slot.fixed = std::make_shared<Image>(std::move(image));
    slot.fixedSerial = nextSerial_++;
    return id;
}

void TextureCache::Update(TextureId id, Image image) {
    Slot* slot = SlotOf(id);
    if (!slot) Fatal("TextureCache::Update was given an unknown or released texture");
    if (!slot->info.path.empty())
        Fatal("TextureCache::Update cannot replace the content texture " + slot->info.path);
    if (image.empty()) Fatal("TextureCache::Update was given an empty image");
    slot->info.authoredSize = {image.width, image.height};
    slot->fixed = std::make_shared<Image>(std::move(image));
    slot->fixedSerial = nextSerial_++;
}

void TextureCache::Release(TextureId id) {
    Slot* slot = SlotOf(id);
    if (!slot) return;  // already gone: a stale id is harmless here
    if (!slot->info.path.empty())
        Fatal("TextureCache::Release cannot drop the content texture " + slot->info.path +
              "; content stays cached");
    const uint32_t generation = slot->generation + 1;
    *slot = Slot();
    slot->generation = generation;
    freeSlots_.push_back(id.index);
}

const TextureCache::Info* TextureCache::Find(TextureId id) const {
    const Slot* slot = SlotOf(id);
    return slot ? &slot->info : nullptr;
}

void TextureCache::Prefetch(const std::vector<RasterRequest>& requests) {
    struct Job {
        Slot* slot;
        int w, h;
        std::unique_ptr<Image> image;
    };
    std::vector<Job> jobs;
    for (const RasterRequest& r : requests) {
        Slot* slot = SlotOf(r.id);
        if (!slot) continue;
        // Drawn from its atlas once that has come, or not at all while it is on its way.
        if (!slot->atlasTag.empty() && (TryAtlas(*slot) || SpriteAtlasManager::Loading(slot->atlasTag)))
            continue;
        if (!slot->info.vector || !slot->svgSource) continue;
        const glm::vec2 authored = slot->info.authoredSize;
        const int h = BucketHeight(authored.y, r.pixelHeight);
        if (slot->bySize.count(h)) continue;
        bool queued = false;
        for (const Job& j : jobs) queued |= j.slot == slot && j.h == h;
        if (queued) continue;
        const int w = std::max(1, static_cast<int>(std::lround(authored.x * h / authored.y)));
        jobs.push_back(Job{slot, w, h, nullptr});
    }
    if (jobs.size() < 2) return;  // one raster gains nothing from a thread

    // Each worker takes the next job; the rasteriser keeps no shared state between documents.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[i];
            if (SDL_Surface* s = RasteriseSvg(*job.slot->svgSource, job.w, job.h)) {
                job.image = std::make_unique<Image>(detail::ImageFromSurface(s));
                SDL_FreeSurface(s);
            }
        }
    };
    const size_t workers =
        std::min<size_t>(jobs.size(), std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    detail::HoldRgbaFormat();
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    for (Job& job : jobs)
        if (job.image && !job.image->empty())
            job.slot->bySize.emplace(job.h, SizedRaster{std::move(job.image), nextSerial_++, frame_});
}

void TextureCache::QueueRaster(uint32_t index, const Slot& slot, int width, int height) {
    if (!pending_.insert(PendingKey(index, height)).second) return;
    if (!background_) {
        detail::HoldRgbaFormat();
        background_ = std::make_unique<Background>();
    }
    Background* bg = background_.get();  // outlives its pool's jobs
    bg->pool.Post([bg, index, generation = slot.generation, source = slot.svgSource, width, height] {
        Background::Done done{index, generation, height, source, nullptr, {}};
        if (!bg->stopping) {
            if (SDL_Surface* s = RasteriseSvg(*source, width, height)) {
                done.image = std::make_unique<Image>(detail::ImageFromSurface(s));
                SDL_FreeSurface(s);
            } else {
                done.error = IMG_GetError();
            }
        }
        std::lock_guard<std::mutex> lock(bg->mutex);
        bg->done.push_back(std::move(done));
    });
}

void TextureCache::CollectFinished() {
    if (!background_ || pending_.empty()) return;
    std::vector<Background::Done> done;
    {
        std::lock_guard<std::mutex> lock(background_->mutex);
        done.swap(background_->done);
    }
    for (Background::Done& d : done) {
        pending_.erase(PendingKey(d.index, d.height));
        // The slot may have gone, or turned into an atlas sprite or a placeholder, meanwhile.
        if (d.index >= slots_.size()) continue;
        Slot& slot = slots_[d.index];
        if (!slot.used || slot.generation != d.generation || slot.svgSource != d.source) continue;
        if (slot.bySize.count(d.height)) continue;
        if (!d.image || d.image->empty()) {
            Log::Error("cannot rasterise " + slot.info.path + " at height " + std::to_string(d.height) +
                       ": " + d.error + "; drawing a placeholder");
            MakePlaceholder(slot);
            continue;
        }
        slot.bySize.emplace(d.height, SizedRaster{std::move(d.image), nextSerial_++, frame_});
    }
}

Raster TextureCache::RasterFor(TextureId id, float pixelHeight, RasterWait wait) {
    Slot* slot = SlotOf(id);
    if (!slot) return {};
    // Its atlas on the way, a sprite waits for it rather than being drawn from its file meanwhile.
    if (!slot->atlasTag.empty() && !TryAtlas(*slot) && SpriteAtlasManager::Loading(slot->atlasTag)) return {};
    if (!slot->info.vector) {
        const int height = slot->fixed ? slot->fixed->height : slot->releasedSize.y;
        return {slot->fixed.get(), slot->fixedSerial,
                static_cast<float>(height) / std::max(slot->info.authoredSize.y, 1.0f)};
    }
    const glm::vec2 authored = slot->info.authoredSize;
    const int h = BucketHeight(authored.y, pixelHeight);
    auto it = slot->bySize.find(h);
    if (it == slot->bySize.end()) {
        const int w = std::max(1, static_cast<int>(std::lround(authored.x * h / authored.y)));
        if (wait == RasterWait::Background) {
            QueueRaster(id.index, *slot, w, h);
            // Meanwhile the nearest size there is, stretched (of those with their pixels).
            int best = -1;
            for (const auto& [height, raster] : slot->bySize)
                if (raster.image && (best < 0 || std::abs(height - h) < std::abs(best - h))) best = height;
            if (best < 0) return {};
            it = slot->bySize.find(best);
        } else {
            SDL_Surface* s = slot->svgSource ? RasteriseSvg(*slot->svgSource, w, h) : nullptr;
            if (!s) {
                Log::Error("cannot rasterise " + slot->info.path + " at " + std::to_string(w) + "x" +
                           std::to_string(h) + ": " + IMG_GetError() + "; drawing a placeholder");
                MakePlaceholder(*slot);
                return RasterFor(id, pixelHeight);
            }
            auto image = std::make_unique<Image>(detail::ImageFromSurface(s));
            SDL_FreeSurface(s);
            it = slot->bySize.emplace(h, SizedRaster{std::move(image), nextSerial_++, frame_}).first;
        }
    }
    it->second.lastUsed = frame_;
    return {it->second.image.get(), it->second.serial, static_cast<float>(it->first) / authored.y};
}

void TextureCache::ForgetReleased(const Slot& slot) {
    if (released_.empty()) return;
    released_.erase(slot.fixedSerial);
    for (const auto& [height, raster] : slot.bySize) released_.erase(raster.serial);
}

void TextureCache::ReleasePixels(TextureId id, uint64_t serial) {
    Slot* slot = SlotOf(id);
    // Art added by code cannot be made again, nor is a placeholder worth it.
    if (!slot || slot->info.path.empty() || slot->info.placeholder) return;
    if (slot->info.vector) {
        for (auto& [height, raster] : slot->bySize)
            if (raster.serial == serial && raster.image) {
                raster.image.reset();
                released_[serial] = {id.index, height};
            }
        return;
    }
    if (slot->fixedSerial != serial || !slot->fixed) return;
    if (!slot->info.atlas.empty())
        if (const std::shared_ptr<SpriteAtlas> atlas = SpriteAtlasManager::Bound(slot->info.atlas))
            atlas->ReleasePixels(slot->info.path);
    slot->releasedSize = {slot->fixed->width, slot->fixed->height};
    slot->fixed.reset();
    released_[serial] = {id.index, -1};
}

bool TextureCache::DropReleased(uint64_t serial) {
    auto it = released_.find(serial);
    if (it == released_.end() || it->second.second < 0) return false;
    const auto [index, height] = it->second;
    released_.erase(it);
    if (index < slots_.size()) slots_[index].bySize.erase(height);
    return true;
}

Raster TextureCache::RestorePixels(TextureId id, float pixelHeight, RasterWait wait) {
    Slot* slot = SlotOf(id);
    if (!slot) return {};
    if (slot->info.vector) {
        const int h = BucketHeight(slot->info.authoredSize.y, pixelHeight);
        if (auto it = slot->bySize.find(h); it != slot->bySize.end() && !it->second.image) {
            released_.erase(it->second.serial);
            slot->bySize.erase(it);
        }
        return RasterFor(id, pixelHeight, wait);
    }
    if (slot->fixed) return RasterFor(id, pixelHeight, wait);
    // From the file: an atlas sprite is its own SVG drawn at the size the atlas had it.
    std::filesystem::path file(slot->info.path);
    if (file.is_relative()) file = std::filesystem::path(contentRoot_) / file;
    std::vector<uint8_t> bytes;
    SDL_Surface* s = nullptr;
    if (ReadFile(file, bytes)) {
        if (IsSvgPath(slot->info.path)) {
            s = RasteriseSvg(bytes, slot->releasedSize.x, slot->releasedSize.y);
        } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
            s = IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
    }
    released_.erase(slot->fixedSerial);
    if (!s) {
        Log::Error("cannot make " + slot->info.path + " again from its file; drawing a placeholder");
        MakePlaceholder(*slot);
        return RasterFor(id, pixelHeight, wait);
    }
    slot->fixed = std::make_shared<Image>(detail::ImageFromSurface(s));
    SDL_FreeSurface(s);
    slot->fixedSerial = nextSerial_++;
    return RasterFor(id, pixelHeight, wait);
}

void TextureCache::EndFrame() {
    ++frame_;
    for (Slot& slot : slots_)
        std::erase_if(slot.bySize, [&](const auto& kv) {
            if (frame_ - kv.second.lastUsed <= kRasterKeepFrames) return false;
            released_.erase(kv.second.serial);
            return true;
        });
}

size_t TextureCache::RasterCount() const {
    size_t n = 0;
    for (const Slot& slot : slots_) {
        if (!slot.used) continue;
        n += slot.info.vector ? slot.bySize.size() : 1;
    }
    return n;
}

}  // namespace engine
