#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/render/TextureCache.h"

using engine::Image;
using engine::Rgba8;
using engine::TextureCache;

namespace {
const char* kArt[] = {"sprites/placeholder/table_round.svg", "sprites/placeholder/coffee_cup.svg",
                      "sprites/placeholder/plant_pot.svg"};

// Art has both solid and clear pixels, where a blank or a filled box has one kind.
bool HasOpaqueAndClearPixels(const Image& image) {
    bool opaque = false, clear = false;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t a = image.At(x, y).a;
            opaque |= a == 255;
            clear |= a == 0;
        }
    return opaque && clear;
}
}  // namespace

TEST(TextureCache, PlaceholderArtLoadsAtTwoSizes) {
    render_test::LogCapture log;
    TextureCache cache;
    for (const char* path : kArt) {
        const engine::TextureId id = cache.Load(path);
        const TextureCache::Info* info = cache.Find(id);
        ASSERT_NE(info, nullptr) << path;
        EXPECT_TRUE(info->vector) << path;
        EXPECT_FALSE(info->placeholder) << path;
        EXPECT_GE(info->authoredSize.x, 100) << path;

        // At the reference size the raster is the authored one, pixel for pixel.
        const engine::Raster small = cache.RasterFor(id, info->authoredSize.y);
        ASSERT_NE(small.image, nullptr);
        EXPECT_EQ(small.image->height, info->authoredSize.y) << path;
        EXPECT_FLOAT_EQ(small.pixelsPerUnit, 1);
        // Drawn three times as big it gets a raster of its own, at least that tall, same aspect.
        const engine::Raster big = cache.RasterFor(id, info->authoredSize.y * 3);
        ASSERT_NE(big.image, nullptr);
        EXPECT_NE(big.serial, small.serial);
        EXPECT_GE(big.image->height, info->authoredSize.y * 3) << path;
        EXPECT_LT(big.image->height, info->authoredSize.y * 3 * 1.19f + 1) << path;
        EXPECT_NEAR(static_cast<float>(big.image->width) / big.image->height,
                    info->authoredSize.x / info->authoredSize.y, 0.01f)
            << path;
        EXPECT_TRUE(HasOpaqueAndClearPixels(*small.image)) << path;
        EXPECT_TRUE(HasOpaqueAndClearPixels(*big.image)) << path;
        // Asking again is a lookup, not a new raster.
        EXPECT_EQ(cache.RasterFor(id, info->authoredSize.y * 3).serial, big.serial);
        EXPECT_EQ(cache.Load(path), id);
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(TextureCache, MissingFileGivesMagentaPlaceholderAndOneErrorLine) {
    render_test::LogCapture log;
    TextureCache cache;
    const engine::TextureId a = cache.Load("sprites/nowhere/ghost.svg");
    const engine::TextureId b = cache.Load("sprites/nowhere/ghost.svg");
    EXPECT_EQ(a, b);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("sprites/nowhere/ghost.svg"), std::string::npos) << log.errors[0];
    const TextureCache::Info* info = cache.Find(a);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->placeholder);
    const engine::Raster r = cache.RasterFor(a, 500);
    ASSERT_NE(r.image, nullptr);
    EXPECT_EQ(r.image->At(0, 0), (Rgba8{255, 0, 255, 255}));
    // A second missing file is a second line.
    cache.Load("sprites/nowhere/other.png");
    EXPECT_EQ(log.errors.size(), 2u);
}

// A broken SVG takes the same path, but SDL_image 2.6 leaks a little on every SVG it rejects, which
// the sanitizer build would report; so only an empty one is fed here, which never reaches it.
TEST(TextureCache, UndecodableFileIsAPlaceholderToo) {
    render_test::TempDir dir;
    std::ofstream(dir.File("broken.png")) << "not a png at all";
    std::ofstream(dir.File("empty.png"));
    std::ofstream(dir.File("empty.svg"));
    render_test::LogCapture log;
    TextureCache cache;
    for (const char* name : {"broken.png", "empty.png", "empty.svg"})
        EXPECT_TRUE(cache.Find(cache.Load(dir.File(name)))->placeholder) << name;
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST(TextureCache, PngHasOneRasterAtItsOwnSize) {
    render_test::TempDir dir;
    Image image = Image::Filled(6, 4, {10, 20, 30, 255});
    image.Set(5, 3, {200, 100, 50, 128});
    ASSERT_TRUE(engine::SavePng(image, dir.File("tile.png")));
    TextureCache cache;
    const engine::TextureId id = cache.Load(dir.File("tile.png"));
    EXPECT_FALSE(cache.Find(id)->vector);
    EXPECT_EQ(cache.Find(id)->authoredSize, glm::vec2(6, 4));
    const engine::Raster a = cache.RasterFor(id, 4), b = cache.RasterFor(id, 400);
    EXPECT_EQ(a.serial, b.serial);
    EXPECT_EQ(a.image->At(0, 0), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(a.image->At(5, 3), (Rgba8{200, 100, 50, 128}));
}

TEST(TextureCache, BucketsStepByAQuarterOctaveFromTheAuthoredSize) {
    struct Case {
        float authored, drawn;
        int expected;
    };
    const Case cases[] = {
        {300, 300, 300},    // drawn as authored: exactly the authored raster
        {300, 0, 300},      // no size asked: authored
        {300, 299, 300},    // a little smaller shares it
        {300, 306, 300},    // up to 3% bigger stretches the authored raster
        {300, 310, 357},    // more goes one step up (300 * 2^0.25)
        {300, 600, 600},    // an octave up lands on a step
        {300, 150, 150},    // and down
        {300, 1, 4},        // never below a few pixels
        {300, 1e6f, 4096},  // never past what a renderer takes
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureCache::BucketHeight(c.authored, c.drawn), c.expected)
            << c.authored << " -> " << c.drawn;
    // Monotone, never more than 3% smaller than asked and never 19% more.
    int previous = 0;
    for (float drawn = 10; drawn < 3000; drawn *= 1.037f) {
        const int h = TextureCache::BucketHeight(220, drawn);
        EXPECT_GE(h, previous);
        EXPECT_GE(h * 1.03f + 0.5f, drawn);
        EXPECT_LE(h, drawn * 1.19f + 1);
        previous = h;
    }
}

TEST(TextureCache, UnusedSvgRastersAreDroppedAndRemade) {
    TextureCache cache;
    const engine::TextureId id = cache.Load(kArt[1]);
    cache.RasterFor(id, 120);
    cache.RasterFor(id, 400);
    const size_t withBig = cache.RasterCount();
    EXPECT_GE(withBig, 2u);
    for (int frame = 0; frame < 700; ++frame) {
        cache.RasterFor(id, 120);  // still drawn every frame at the authored size
        cache.EndFrame();
    }
    EXPECT_EQ(cache.RasterCount(), 1u);
    const engine::Raster again = cache.RasterFor(id, 400);
    ASSERT_NE(again.image, nullptr);
    EXPECT_GE(again.image->height, 400);
}

TEST(TextureCache, AddedImagesUpdateAndRelease) {
    TextureCache cache;
    const engine::TextureId id = cache.Add(Image::Filled(2, 2, {1, 2, 3, 4}));
    const uint64_t first = cache.RasterFor(id, 0).serial;
    cache.Update(id, Image::Filled(3, 3, {9, 9, 9, 9}));
    const engine::Raster updated = cache.RasterFor(id, 0);
    EXPECT_NE(updated.serial, first) << "a backend must see the new pixels";
    EXPECT_EQ(updated.image->width, 3);
    cache.Release(id);
    EXPECT_EQ(cache.Find(id), nullptr);
    EXPECT_EQ(cache.RasterFor(id, 0).image, nullptr);
    // The slot is reused, and the old id still reads as gone.
    const engine::TextureId reused = cache.Add(Image::Filled(1, 1, {}));
    EXPECT_EQ(reused.index, id.index);
    EXPECT_EQ(cache.Find(id), nullptr);
    cache.Release(id);  // stale: harmless
    EXPECT_NE(cache.Find(reused), nullptr);
}

TEST(TextureCacheDeathTest, ContentTexturesCannotBeReplacedOrReleased) {
    TextureCache cache;
    const engine::TextureId id = cache.Load(kArt[0]);
    EXPECT_DEATH(cache.Update(id, Image::Filled(1, 1, {})), "cannot replace the content texture");
    EXPECT_DEATH(cache.Release(id), "cannot drop the content texture");
    EXPECT_DEATH(cache.Update({99, 1}, Image::Filled(1, 1, {})), "unknown or released");
}

// The size is read from the document's root element instead of drawing it; every SVG we ship must
// state the size the rasteriser would give it, or fall back to drawing.
TEST(TextureCache, SvgSizeIsReadFromTheRootElementAsTheRasteriserSeesIt) {
    struct Case {
        const char* source;
        bool readable;
        int w, h;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1440" height="2560" viewBox="0 0 1440 2560">)",
         true, 1440, 2560},
        {R"(<?xml version="1.0"?><svg width='120px' height='80.5px'>)", true, 120, 80},
        {R"(<svg viewBox="0 0 300 200">)", true, 300, 200},
        {R"(<svg viewBox="0,0,64,32" stroke-width="3">)", true, 64, 32},
        {R"(<svg width="50%" height="100" viewBox="0 0 10 10">)", false, 0, 0},
        {R"(<svg>)", false, 0, 0},
        {"not an svg at all", false, 0, 0},
    };
    for (const Case& c : cases) {
        glm::ivec2 size{0, 0};
        EXPECT_EQ(TextureCache::ReadSvgSize(c.source, size), c.readable) << c.source;
        if (c.readable) {
            EXPECT_EQ(size, glm::ivec2(c.w, c.h)) << c.source;
        }
    }

    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CAFE_CONTENT_DIR)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        glm::ivec2 stated;
        if (!TextureCache::ReadSvgSize(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), stated))
            continue;
        EXPECT_EQ(stated, TextureCache::RasterisedSvgSize(bytes)) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

// A window does not wait for new art: the raster is made on a worker and taken in later; meanwhile
// the nearest size there is stands in, or nothing when there is none yet.
TEST(TextureCache, RastersAskedInTheBackgroundComeFromAWorker) {
    TextureCache cache;
    const engine::TextureId id = cache.Load(kArt[1]);
    const auto wait = engine::RasterWait::Background;
    auto collect = [&] {
        for (int i = 0; i < 2000 && cache.PendingRasters() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            cache.CollectFinished();
        }
        return cache.PendingRasters() == 0;
    };
    EXPECT_EQ(cache.RasterFor(id, 120, wait).image, nullptr) << "nothing to stand in yet";
    EXPECT_EQ(cache.RasterFor(id, 120, wait).image, nullptr);
    EXPECT_EQ(cache.PendingRasters(), 1u) << "asked twice, made once";
    ASSERT_TRUE(collect());
    const engine::Raster small = cache.RasterFor(id, 120, wait);
    ASSERT_NE(small.image, nullptr);
    EXPECT_EQ(small.image->height, 120);
    EXPECT_TRUE(HasOpaqueAndClearPixels(*small.image));

    const engine::Raster standIn = cache.RasterFor(id, 400, wait);
    EXPECT_EQ(standIn.serial, small.serial) << "the size there is, until the new one is made";
    ASSERT_TRUE(collect());
    const engine::Raster big = cache.RasterFor(id, 400, wait);
    ASSERT_NE(big.image, nullptr);
    EXPECT_GE(big.image->height, 400);
    // A blocking caller does not wait for the worker; the worker's copy, when it comes, is not taken.
    cache.RasterFor(id, 900, wait);
    const engine::Raster blocked = cache.RasterFor(id, 900, engine::RasterWait::Block);
    ASSERT_NE(blocked.image, nullptr);
    EXPECT_GE(blocked.image->height, 900);
    ASSERT_TRUE(collect());
    EXPECT_EQ(cache.RasterFor(id, 900, wait).serial, blocked.serial);
}
