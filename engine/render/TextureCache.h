#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Program.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

namespace engine {

// Whether asking for a raster that does not exist yet may wait for it to be drawn. A window does not
// wait: the raster is made on a worker thread and the art shows once it is there. Screenshots wait.
enum class RasterWait { Block, Background };

// One raster of a texture, as a backend uploads it. The serial never repeats, so a backend can key
// its own copy on it and know a replaced or re-rasterised image when it sees a new serial.
struct Raster {
    const Image* image = nullptr;  // valid until the cache's next EndFrame
    uint64_t serial = 0;
    float pixelsPerUnit = 1;  // raster pixels per authored unit
};

// Textures on the CPU side, backend-neutral. Content images are keyed by their content path; SVG
// art is rasterised at the size it is drawn at, in steps of a quarter octave from its authored size,
// so a big sprite stays sharp and a size that wobbles by a few pixels reuses one raster. PNGs have
// one raster. Code can also add images of its own (text, a generated map).
// Sprites that the build packed into atlases (<content>/bundles/atlases.json: tag -> content paths)
// are drawn from their atlas once it is handed over (SpriteAtlasManager), from their own file until
// then.
class TextureCache {
  public:
    struct Info {
        std::string path;              // as asked for; empty for images added by code
        glm::vec2 authoredSize{0, 0};  // SVG user units or PNG pixels
        bool vector = false;           // SVG: rasterised per size
        bool placeholder = false;      // the file was missing or broken
        std::string atlas;             // the atlas tag it is drawn from, once bound
    };

    explicit TextureCache(std::string contentRoot = Program().contentDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // A path relative to the content root, or absolute. A missing or undecodable file writes one
    // error line and gives a magenta placeholder; asking again returns the same id, silently.
    TextureId Load(std::string_view path);

    TextureId Add(Image image);
    // Replaces the pixels of an added image; backends upload the new ones on their next draw.
    void Update(TextureId id, Image image);
    // Forgets an added image; its id reads as unknown from then on.
    void Release(TextureId id);

    // Null for an unknown or released id.
    const Info* Find(TextureId id) const;

    // The raster to draw `id` with when its full height covers `pixelHeight` target pixels
    // (0: the authored size). Null image for an unknown id, and for a sprite whose atlas is being
    // loaded (SpriteAtlasManager::Loading): it is not drawn until the atlas comes.
    // In the background, an SVG raster not made yet is queued for a worker thread; meanwhile the
    // nearest size already made stands in for it, or nothing when there is none.
    Raster RasterFor(TextureId id, float pixelHeight, RasterWait wait = RasterWait::Block);

    // Takes in the rasters the workers have finished. Backends that ask in the background call it
    // once a frame, before drawing.
    void CollectFinished();
    // Rasters queued or being made on the workers and not collected yet.
    size_t PendingRasters() const { return pending_.size(); }

    // A backend that keeps its own copy of a raster (a window's uploaded texture) hands the pixels
    // back: the cache frees its copy of content art, which it can make again from the file (SVG
    // source, PNG, or an atlas sprite's own SVG at the atlas's resolution). RasterFor then gives the
    // raster with its serial and no image. Art added by code is kept.
    void ReleasePixels(TextureId id, uint64_t serial);
    // True while the raster of `serial` exists without its pixels: a backend's copy is the only one.
    bool Released(uint64_t serial) const { return released_.count(serial) > 0; }
    // The backend no longer keeps the released raster of `serial` (not drawn for a while): an SVG
    // raster is forgotten, to be made again from its source when drawn (true). Other art is kept
    // (false), since making it again from its file is slow.
    bool DropReleased(uint64_t serial);
    // Makes the pixels of a released raster again (a backend lost its copy: a lost device, another
    // backend); in the background an SVG raster is queued as RasterFor does.
    Raster RestorePixels(TextureId id, float pixelHeight, RasterWait wait = RasterWait::Block);

    // The size an SVG document states in its root element (width/height in plain numbers or px,
    // else the viewBox), read without drawing it; false when it states none we can read.
    static bool ReadSvgSize(std::string_view source, glm::ivec2& size);
    // The size the rasteriser gives the document at its own size (slow: it draws the whole file).
    static glm::ivec2 RasterisedSvgSize(const std::vector<uint8_t>& source);

    // Makes, side by side on worker threads, the SVG rasters these draws will ask RasterFor for
    // and that do not exist yet (a frame full of new art otherwise draws them one after another).
    // A raster that fails is left to RasterFor, which reports it.
    struct RasterRequest {
        TextureId id;
        float pixelHeight = 0;
    };
    void Prefetch(const std::vector<RasterRequest>& requests);

    // The raster height an SVG of this authored height gets when drawn `pixelHeight` pixels high.
    static int BucketHeight(float authoredHeight, float pixelHeight);

    // Ages the rasters: SVG rasters not drawn for a while are dropped (and remade from the kept
    // source if drawn again). Backends call this after each frame.
    void EndFrame();

    size_t RasterCount() const;
    // The atlas tag the build packed a content path into; empty when none.
    const std::string& AtlasTagOf(std::string_view path) const;
    const std::string& contentRoot() const { return contentRoot_; }

  private:
    struct SizedRaster {
        std::unique_ptr<Image> image;
        uint64_t serial = 0;
        uint64_t lastUsed = 0;
    };
    struct Slot {
        uint32_t generation = 1;
        bool used = false;
        Info info;
        std::shared_ptr<const std::vector<uint8_t>> svgSource;  // kept to rasterise new sizes
        std::shared_ptr<const Image> fixed;  // PNGs, placeholders, added images, atlas sprites
        glm::ivec2 releasedSize{0, 0};       // of `fixed`, once its pixels are released
        std::string atlasTag;                // packed into this atlas, not yet drawn from it
        uint64_t fixedSerial = 0;
        std::unordered_map<int, SizedRaster> bySize;  // SVG rasters by height
    };

    Slot* SlotOf(TextureId id);
    const Slot* SlotOf(TextureId id) const;
    TextureId NewSlot();
    void MakePlaceholder(Slot& slot);
    // Forgets the released serials of the slot's rasters, before they are replaced.
    void ForgetReleased(const Slot& slot);
    // Draws the slot from its atlas when that is bound (true), or asks for the atlas.
    bool TryAtlas(Slot& slot);

    struct Background;  // the workers and what they have finished
    void QueueRaster(uint32_t index, const Slot& slot, int width, int height);
    static uint64_t PendingKey(uint32_t index, int height) {
        return static_cast<uint64_t>(index) << 32 | static_cast<uint32_t>(height);
    }

    std::string contentRoot_;
    std::vector<Slot> slots_;  // index 0 unused
    std::vector<uint32_t> freeSlots_;
    std::unordered_map<std::string, TextureId> byPath_;
    std::unordered_map<std::string, std::string> atlasOfPath_;
    uint64_t nextSerial_ = 1;
    uint64_t frame_ = 0;
    std::unordered_set<uint64_t> pending_;  // PendingKey of each raster on the workers
    // Rasters whose pixels were handed back, by serial: their slot and height (-1: not an SVG raster).
    std::unordered_map<uint64_t, std::pair<uint32_t, int>> released_;
    int renderWork_ = 0;                      // its registration with RenderWork
    std::unique_ptr<Background> background_;  // last: its workers stop before the rest goes
};

}  // namespace engine
