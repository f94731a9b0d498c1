/*
 * Loads atlases from bundles described in JSON and hands them out by tag. LoadFromFileAsync reads
 * the description and the encoded sheets at once; LoadAssetAsync then passes one sheet to a worker
 * thread, and polling the request's isDone moves the finished atlas into it. Normally the worker
 * decodes the sheet and cuts all its sprites, while a headless run leaves both to the first
 * SpriteAtlas::Find. SpriteAtlasManager separately passes a needed tag to its listeners and keeps
 * the atlas they give back; its tables are used without a lock, so its callers should keep to one
 * thread.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/render/detail/SdlPixels.h"

namespace engine {
namespace {

// Counts bundles that are loaded and not yet unloaded: LoadFromFileAsync raises it and Unload
// lowers it.
std::atomic<int> g_loadedBundles{0};

// An empty file counts as read and leaves bytes empty; false means it could not be opened or the
// stream went bad.
bool ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A decoded sheet: SDL's own RGBA surface, cropped from directly (a copy of a large sheet is
// 22 MB more at the worst moment of the start).
struct Sheet {
    // Owned, hence no copying: two sheets would free the same surface. It is null until
    // DecodeSheet succeeds, and width() and height() must not be called before then.
    SDL_Surface* surface = nullptr;
    Sheet() = default;
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;
    ~Sheet() {
        if (surface) SDL_FreeSurface(surface);
    }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
};

// QOI or PNG, by its first bytes. Safe on any thread: each call has its own reader.
bool DecodeSheet(const std::vector<uint8_t>& bytes, Sheet& out) {
    // The reader points into bytes without copying them. IMG_Load_RW gets 0 for its free flag, so
    // the reader is closed here whether or not decoding worked.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return false;
    // Crop assumes four bytes per pixel and reads the pixels without locking, so other formats and
    // surfaces that need a lock are converted first.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) return false;
        s = rgba;
    }
    out.surface = s;
    return s->w > 0 && s->h > 0;
}

// The start is clamped first, then the size to what remains: on a sheet 100 wide, x 90 with w 20
// gives 10 columns, while x -5 with w 20 starts at 0 and keeps 20. Source rows are stepped by the
// surface's pitch, which may include padding; the output rows are packed.
Image Crop(const Sheet& sheet, int x, int y, int w, int h) {
    Image out;
    x = std::clamp(x, 0, sheet.width());
    y = std::clamp(y, 0, sheet.height());
    out.width = std::clamp(w, 0, sheet.width() - x);
    out.height = std::clamp(h, 0, sheet.height() - y);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    const auto* src = static_cast<const uint8_t*>(sheet.surface->pixels);
    for (int row = 0; row < out.height; ++row)
        std::memcpy(&out.pixels[static_cast<size_t>(row) * out.width * 4],
                    src + static_cast<size_t>(y + row) * sheet.surface->pitch + static_cast<size_t>(x) * 4,
                    static_cast<size_t>(out.width) * 4);
    return out;
}

// One sheet is decoded at a time: decoded side by side, a large sheet and the others make the
// start's resident memory spike.
std::mutex& DecodeTurn() {
    static std::mutex turn;
    return turn;
}

// A tag enters requested when listeners are first asked for it and bound when one delivers.
// loadingSince holds a start time until the atlas arrives or SetLoading clears it.
struct AtlasManagerStatics {
    std::vector<std::pair<ListenerId, SpriteAtlasManager::RequestListener>> listeners;
    std::set<std::string, std::less<>> requested;
    std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> bound;
    std::map<std::string, double, std::less<>> loadingSince;  // the frame clock's real seconds
};
AtlasManagerStatics& M() {
    return ProcessState::Get<AtlasManagerStatics>();
}

// Real time as the frames count it: in a headless run that is simulated time, so a loaded machine
// does not make an atlas count as failed.
double FrameSeconds() {
    if (Engine* e = Engine::CurrentOrNull()) return e->time().unscaledTime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The region is x, y, width and height in sheet pixels. The sprite is listed at once with its size
// but no image; Find fills that in through the cutter.
void SpriteAtlas::AddUncut(std::string path, glm::vec4 region, glm::vec2 authoredSize) {
    uncut_[path] = region;
    sprites_[std::move(path)] = AtlasSprite{nullptr, authoredSize};
}

// Although const, the first lookup of an uncut sprite does the cutting and stores the image; later
// lookups return the stored entry. A sprite whose cut comes out empty is removed, so it is
// reported as missing from then on.
const AtlasSprite* SpriteAtlas::Find(std::string_view path) const {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) return nullptr;
    if (auto u = uncut_.find(path); u != uncut_.end()) {
        auto image = std::make_shared<Image>(cut_ ? cut_(u->second) : Image{});
        uncut_.erase(u);
        if (uncut_.empty()) cut_ = nullptr;  // every sprite cut: the sheet goes
        if (image->empty()) {
            sprites_.erase(it);
            return nullptr;
        }
        it->second.image = std::move(image);
    }
    return &it->second;
}

// Drops only the atlas's own reference, so pixels held elsewhere survive. The entry and its size
// stay, and Find then returns the sprite with a null image. Uncut sprites have no pixels to
// release and are left alone.
void SpriteAtlas::ReleasePixels(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end() && !uncut_.count(path)) it->second.image.reset();
}

// A deferred sheet counts for as long as its cutter exists, on top of the sprites already cut from
// it. At 1024 rows with a pitch of 4096 bytes, the sheet alone adds 4 MiB.
size_t SpriteAtlas::pixelBytes() const {
    size_t n = cut_ ? sheetBytes_ : 0;
    for (const auto& kv : sprites_)
        if (kv.second.image) n += kv.second.image->pixels.size();
    return n;
}

AsyncLoad::AsyncLoad() {
    Engine* e = Engine::CurrentOrNull();
    startFrame_ = e ? e->time().frameCount : 0;
}

// Even work finished at once is reported done no sooner than the next frame: a load started in
// frame 10 is done in frame 11. Without an engine there are no frames to wait for, so it is done
// immediately.
bool AsyncLoad::isDone() const {
    Engine* e = Engine::CurrentOrNull();
    return !e || e->time().frameCount > startFrame_;
}

// Polling is what delivers the result: asset stays unset until a call here finds the worker
// finished. Taking the result leaves the future invalid, so the atlas is moved and an error logged
// just once, on the polling thread. The base class's frame rule still applies afterwards.
bool AssetBundleRequest::isDone() const {
    if (decoding_.valid()) {
        // A headless run is simulated time: its frames must not depend on how fast a thread decodes.
        if (Application::isHeadless()) decoding_.wait();
        if (decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        Decoded d = decoding_.get();
        if (!d.error.empty()) Log::Error(d.error);
        asset = std::move(d.atlas);
    }
    return AsyncLoad::isDone();
}

AssetBundle::~AssetBundle() {
    Unload(false);
}

// The files are read before this returns; only the request's isDone waits for the next frame. A
// null assetBundle in the request marks failure.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    std::vector<uint8_t> text;
    if (!ReadBytes(path, text)) return request;  // no such bundle: the caller decides what that means
    // The final false turns parse exceptions off; malformed text yields a discarded value, tested
    // below.
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("atlases") || !j["atlases"].is_array()) {
        Log::Error("asset bundle cannot be read (no \"atlases\" list): " + path);
        return request;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path_ = path;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (const auto& a : j["atlases"]) {
        Entry e;
        e.name = a.value("name", "");
        e.scale = a.value("scale", 1.0f);
        const std::string image = a.value("image", "");
        auto sheet = std::make_shared<std::vector<uint8_t>>();
        // An atlas without a name or a readable sheet is skipped, and the rest of the bundle still
        // loads.
        if (e.name.empty() || image.empty() || !ReadBytes(folder / image, *sheet)) {
            Log::Error("asset bundle " + path + ": the atlas '" + e.name + "' has no readable sheet '" +
                       image + "'");
            continue;
        }
        e.sheet = std::move(sheet);
        for (const auto& s : a.value("sprites", nlohmann::json::array())) {
            const auto r = s.value("rect", std::vector<float>{});
            const auto z = s.value("size", std::vector<float>{});
            // A rect needs four numbers and a size two; a sprite with a rect such as [0, 0, 64] is
            // left out without a log line.
            if (r.size() != 4 || z.size() != 2) continue;
            e.sprites.push_back({s.value("path", ""), {{r[0], r[1], r[2], r[3]}, {z[0], z[1]}}});
        }
        bundle->entries_.push_back(std::move(e));
    }
    // The flag and the counter change together, once the entries are complete, so a bundle
    // destroyed before this point does not lower the count in Unload.
    bundle->loaded_ = true;
    ++g_loadedBundles;
    request->assetBundle = std::move(bundle);
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& atlasName) {
    auto request = std::make_shared<AssetBundleRequest>();
    if (!loaded_) {
        Log::Error("the asset bundle " + path_ + " is unloaded; no atlas '" + atlasName + "' from it");
        return request;
    }
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == atlasName; });
    // An unknown name is not logged; the request finishes with no asset.
    if (it == entries_.end()) return request;
    // The worker holds what it reads: the bundle may be unloaded before it is done.
    detail::HoldRgbaFormat();
    // The sheet's bytes are shared and the other values copied. A future from std::async waits in
    // its destructor, so dropping the request early blocks until the worker ends.
    request->decoding_ = std::async(
        std::launch::async,
        [sheetBytes = it->sheet, name = it->name, scale = it->scale, sprites = it->sprites, where = path_]() {
            AssetBundleRequest::Decoded d;
            auto atlas = std::make_shared<SpriteAtlas>(name, scale);
            if (Application::isHeadless()) {
                // Nothing is drawn but a screenshot: the sheet is decoded when a sprite is first
                // drawn, and sprites are cut one by one then, so a run holds no pixels it never shows.
                SDL_RWops* rw = SDL_RWFromConstMem(sheetBytes->data(), static_cast<int>(sheetBytes->size()));
                // Only the signature is checked here. If the full decode fails later, the cutter
                // returns empty images and Find drops those sprites.
                const bool known = rw && (IMG_isQOI(rw) || IMG_isPNG(rw));
                if (rw) SDL_RWclose(rw);
                if (!known) {
                    d.error = "asset bundle " + where + ": the sheet of '" + name + "' cannot be decoded";
                    return d;
                }
                for (const auto& [spritePath, place] : sprites)
                    atlas->AddUncut(spritePath, place.first, place.second);
                auto sheet = std::make_shared<Sheet>();
                auto tried = std::make_shared<bool>(false);
                // A shared pointer here would form a cycle, atlas to cutter to atlas, and neither
                // would ever be freed.
                SpriteAtlas* self = atlas.get();  // the cutter lives and dies with the atlas
                atlas->SetCutter([sheet, tried, sheetBytes, self](const glm::vec4& r) {
                    // The flag is set before the attempt, so a sheet that fails to decode is not
                    // tried again for each sprite. It and the sheet are shared pointers so that
                    // copies of the cutter use the same state.
                    if (!*tried) {
                        *tried = true;
                        if (DecodeSheet(*sheetBytes, *sheet))
                            self->sheetBytes_ = static_cast<size_t>(sheet->surface->pitch) * sheet->height();
                    }
                    if (!sheet->surface) return Image{};
                    return Crop(*sheet, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z),
                                static_cast<int>(r.w));
                });
                d.atlas = std::move(atlas);
                return d;
            }
            // Held through decoding and cutting. The sheet is declared after the lock, so it is
            // freed before the next worker gets its turn.
            std::lock_guard<std::mutex> turn(DecodeTurn());
            Sheet sheet;
            if (!DecodeSheet(*sheetBytes, sheet)) {
                d.error = "asset bundle " + where + ": the sheet of '" + name + "' cannot be decoded";
                return d;
            }
            for (const auto& [spritePath, place] : sprites) {
                const glm::vec4 r = place.first;
                auto image = std::make_shared<Image>(Crop(sheet, static_cast<int>(r.x), static_cast<int>(r.y),
                                                          static_cast<int>(r.z), static_cast<int>(r.w)));
                // Leaving out empty crops makes Find return null for them, as it does for deferred
                // sprites.
                if (image->empty()) continue;
                atlas->Add(spritePath, AtlasSprite{std::move(image), place.second});
            }
            d.atlas = std::move(atlas);
            return d;
        });
    return request;
}

// Does nothing the second time, so the destructor may follow an explicit call without lowering the
// count twice. Atlases already handed out and workers still running keep their own data.
void AssetBundle::Unload(bool) {
    if (!loaded_) return;
    loaded_ = false;
    entries_.clear();
    entries_.shrink_to_fit();
    --g_loadedBundles;
}

int AssetBundle::LoadedCount() {
    return g_loadedBundles.load();
}

// An id already present has its listener replaced in place and keeps its position in the calling
// order.
void SpriteAtlasManager::AddAtlasRequestedListener(ListenerId id, RequestListener listener) {
    auto& l = M().listeners;
    auto it = std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.first == id; });
    if (it != l.end())
        it->second = std::move(listener);
    else
        l.emplace_back(std::move(id), std::move(listener));
}

void SpriteAtlasManager::RemoveAtlasRequestedListener(const ListenerId& id) {
    std::erase_if(M().listeners, [&](const auto& p) { return p.first == id; });
}

void SpriteAtlasManager::Need(const std::string& tag) {
    auto& m = M();
    // With no listeners the tag is not marked as requested, so a later call can still ask once
    // someone has subscribed.
    if (m.requested.count(tag) || m.bound.count(tag) || m.listeners.empty()) return;
    // Marked before the calls, so a listener that needs the same tag again does not start a second
    // round.
    m.requested.insert(tag);
    // A copy: a listener may subscribe or unsubscribe while it is called.
    const auto listeners = m.listeners;
    // Each listener receives a callback it may keep and call later, as the tag is captured by
    // value. If several deliver an atlas, the last one stays bound. A null atlas changes nothing,
    // and the tag remains requested.
    for (const auto& [id, listener] : listeners)
        listener(tag, [tag](std::shared_ptr<SpriteAtlas> atlas) {
            if (!atlas) return;
            M().bound[tag] = std::move(atlas);
            M().loadingSince.erase(tag);
        });
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Bound(const std::string& tag) {
    auto& b = M().bound;
    auto it = b.find(tag);
    return it == b.end() ? nullptr : it->second;
}

bool SpriteAtlasManager::Requested(const std::string& tag) {
    return M().requested.count(tag) > 0;
}

void SpriteAtlasManager::SetLoading(const std::string& tag, bool loading) {
    auto& since = M().loadingSince;
    // emplace keeps an existing start time, so repeating the call with true does not extend the
    // limit. A tag already bound is not marked as loading.
    if (loading && !M().bound.count(tag))
        since.emplace(tag, FrameSeconds());
    else if (!loading)
        since.erase(tag);
}

namespace {
// An entry counts as loading strictly below the limit. Once that has passed it may remain in the
// table but no longer reports as loading.
bool StillLoading(double since) {
    return FrameSeconds() - since < SpriteAtlasManager::kLoadingLimitSeconds;
}
}  // namespace

bool SpriteAtlasManager::Loading(const std::string& tag) {
    const auto& since = M().loadingSince;
    auto it = since.find(tag);
    return it != since.end() && StillLoading(it->second);
}

// Expired entries are passed over, so an atlas that never arrives stops holding up callers that
// wait on this.
bool SpriteAtlasManager::AnyLoading() {
    for (const auto& [tag, since] : M().loadingSince)
        if (StillLoading(since)) return true;
    return false;
}

}  // namespace engine
