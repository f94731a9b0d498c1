#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/EventList.h"
#include "engine/render/Image.h"

namespace engine {

// One sprite of an atlas: its pixels at the atlas's resolution and its size in authored units, so a
// smaller variant draws at the same size, only softer.
struct AtlasSprite {
    std::shared_ptr<const Image> image;
    glm::vec2 authoredSize{0, 0};
};

// Sprites cut from one sheet, keyed by their content path ("sprites/props/box.svg").
class SpriteAtlas {
  public:
    SpriteAtlas(std::string name, float scale) : name_(std::move(name)), scale_(scale) {}
    const std::string& name() const { return name_; }
    // Raster pixels per authored unit: 1 for the full variant, 0.5 for the half one.
    float scale() const { return scale_; }
    void Add(std::string path, AtlasSprite sprite) { sprites_[std::move(path)] = std::move(sprite); }
    // A sprite cut from the sheet only when first found: `cut` makes its pixels from `region`
    // (x, y, w, h on the sheet), an empty image when there are none.
    using Cutter = std::function<Image(const glm::vec4& region)>;
    void AddUncut(std::string path, glm::vec4 region, glm::vec2 authoredSize);
    void SetCutter(Cutter cut) { cut_ = std::move(cut); }
    const AtlasSprite* Find(std::string_view path) const;
    // Frees a sprite's pixels once they live elsewhere (a window's texture); it is still found, with
    // no image, and whoever needs its pixels makes them from its file.
    void ReleasePixels(std::string_view path);
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // Bytes of pixels held by the sprites.
    size_t pixelBytes() const;

  private:
    std::string name_;
    float scale_;
    mutable std::map<std::string, AtlasSprite, std::less<>> sprites_;
    mutable std::map<std::string, glm::vec4, std::less<>> uncut_;  // regions not yet cut
    mutable Cutter cut_;
    size_t sheetBytes_ = 0;
    friend class AssetBundle;
};

// An asynchronous load: done from the frame after the one that started it.
class AsyncLoad {
  public:
    AsyncLoad();
    bool isDone() const;

  private:
    uint64_t startFrame_;
};

class AssetBundle;
struct AssetBundleCreateRequest : AsyncLoad {
    std::shared_ptr<AssetBundle> assetBundle;  // null when the file is missing or unreadable
};
// Taking an atlas out decodes its sheet on a worker thread: done once the sheet is decoded, and
// never before the frame after the one that started it.
struct AssetBundleRequest : AsyncLoad {
    // Null when the bundle holds no atlas of that name or its sheet cannot be decoded; set once
    // isDone() has said true.
    mutable std::shared_ptr<SpriteAtlas> asset;
    bool isDone() const;

  private:
    friend class AssetBundle;
    struct Decoded {
        std::shared_ptr<SpriteAtlas> atlas;
        std::string error;
    };
    mutable std::future<Decoded> decoding_;
};

// A bundle file read into memory: a JSON list of atlases, each a sheet (a QOI or PNG image next to
// the file, kept encoded until an atlas is taken out) and the rectangles of its sprites:
//   {"atlases": [{"name": "props_half", "image": "props_half.qoi", "scale": 0.5,
//                 "sprites": [{"path": "sprites/props/box.svg", "rect": [x, y, w, h], "size": [w, h]}]}]}
// Rectangles are sheet pixels from the top left; sizes are authored units.
class AssetBundle {
  public:
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& atlasName);
    // Frees the file's bytes. Atlases already taken out are kept either way: they belong to whoever
    // holds them, and nothing here can find the sprites that still draw from them.
    void Unload(bool unloadAllLoadedObjects);
    bool loaded() const { return loaded_; }
    const std::string& path() const { return path_; }

    // Bundles read and not yet unloaded, in the whole process.
    static int LoadedCount();

  private:
    struct Entry {
        std::string name;
        float scale = 1;
        std::shared_ptr<const std::vector<uint8_t>> sheet;  // encoded (QOI or PNG)
        std::vector<std::pair<std::string, std::pair<glm::vec4, glm::vec2>>> sprites;
    };
    AssetBundle() = default;
    std::string path_;
    std::vector<Entry> entries_;
    bool loaded_ = false;
};

// The engine's late binding of atlases: a sprite that the build packed into atlas `tag` is drawn
// from that atlas once someone hands it over. The first time a sprite of a tag is needed the
// engine raises "atlas requested" (tag, callback) to its listeners; the one that answers calls the
// callback with the atlas, now or later, or never. Until then the sprite draws from its own file.
class SpriteAtlasManager {
  public:
    using AtlasCallback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using RequestListener = std::function<void(const std::string& tag, AtlasCallback callback)>;

    static void AddAtlasRequestedListener(ListenerId id, RequestListener listener);
    static void RemoveAtlasRequestedListener(const ListenerId& id);

    // A sprite of `tag` is needed: raises the request once per tag (again after a request that
    // no listener heard).
    static void Need(const std::string& tag);
    // The atlas handed over for `tag`, or null.
    static std::shared_ptr<SpriteAtlas> Bound(const std::string& tag);
    static bool Requested(const std::string& tag);

    // A listener says the atlas of `tag` is being loaded (or no longer is). While it is, sprites of
    // the tag are not drawn at all, rather than drawn from their own files only to be replaced a few
    // frames later: their art comes with the atlas. A load that says nothing more for
    // kLoadingLimitSeconds (of the frames' real time) counts as failed, and the sprites draw from their
    // files.
    static void SetLoading(const std::string& tag, bool loading);
    static bool Loading(const std::string& tag);
    static bool AnyLoading();
    static constexpr double kLoadingLimitSeconds = 5;
};

}  // namespace engine
