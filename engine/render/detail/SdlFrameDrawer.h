#pragma once
// Private to the SDL backends' .cpp files: draws a sorted frame with an SDL renderer. SDL's types
// are only named here, so including this pulls in no SDL header.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/CanvasMapping.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderResources.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine::detail {

class SdlFrameDrawer {
  public:
    // For a window on SDL's software renderer, which cannot afford two of the usual per-draw costs
    // every frame (screenshots can): a smooth scale that also blends goes through two temporary
    // surfaces, and tinting a texture leaves SDL's fast blender for a slow one. Such a drawer scales
    // by nearest sampling and colours text in its texture instead of by the tint.
    SdlFrameDrawer(SDL_Renderer* renderer, RenderResources& resources, bool softwareWindow = false);
    ~SdlFrameDrawer();
    SdlFrameDrawer(const SdlFrameDrawer&) = delete;
    SdlFrameDrawer& operator=(const SdlFrameDrawer&) = delete;

    // Clears the whole target to the bar colour, fills the canvas with the frame's background and
    // draws the (already sorted) commands, each clipped to the canvas. A window's frame does not
    // wait for art (RasterWait::Background): new SVG art is rasterised on worker threads, and a big
    // texture is uploaded a band of rows a frame under a budget; each shows once it is complete.
    void Draw(const RenderFrame& frame, const CanvasMapping& mapping, Rgba barColor,
              RasterWait wait = RasterWait::Block);

    // Destroys the uploads of rasters not drawn for a while (replaced images, evicted text, SVG art),
    // but not those of other art whose pixels the texture cache handed over.
    void Sweep();

    // Forgets every texture (the device lost them): each is uploaded again when next drawn, its
    // pixels made again by the texture cache if it handed them over.
    void DropUploads();

    // Textures whose upload is under way.
    size_t PendingUploads() const { return partial_.size(); }
    // Pixels one frame may upload in the background (a band of a big texture stops at it).
    static constexpr long kUploadBudgetPixels = 1 << 20;

  private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        bool opaque = false;  // every pixel fully covered
    };
    // A texture being filled a band at a time, from the raster of `texture` drawn `pixelHeight` high.
    struct Partial {
        SDL_Texture* texture = nullptr;
        TextureId source;
        float pixelHeight = 0;
        int rowsDone = 0;
        bool opaque = true;
    };
    // The upload of a raster, made on first use; `opaque` (if given) tells whether it has no alpha.
    // Null while a background upload of it is under way.
    SDL_Texture* TextureFor(const Raster& raster, bool* opaque = nullptr, TextureId source = {},
                            float pixelHeight = 0);
    // Uploads rows [from, to) of the image; false when SDL refuses.
    bool UploadRows(SDL_Texture* texture, const Image& image, int from, int to, bool& opaque);
    // Goes on with the uploads under way, within this frame's budget.
    void ContinueUploads();
    SDL_Texture* White();  // 1 x 1, for triangles of plain colour

    SDL_Renderer* renderer_;
    RenderResources& resources_;
    std::unordered_map<uint64_t, Upload> uploads_;   // by raster serial
    std::unordered_map<uint64_t, Partial> partial_;  // by raster serial: not drawn until complete
    bool background_ = false;                        // this frame does not wait for art
    long budget_ = 0;                                // pixels this frame may still upload
    std::vector<uint8_t> convertScratch_;
    int renderWork_ = 0;
    uint64_t frame_ = 0;
    bool softwareWindow_ = false;
    uint32_t format_ = 0;  // SDL pixel format of the uploads
    SDL_Texture* white_ = nullptr;
    std::vector<TextureCache::RasterRequest> prefetchScratch_;
    std::vector<SDL_Vertex> vertexScratch_;  // reused: meshes would otherwise allocate every frame
};

}  // namespace engine::detail
