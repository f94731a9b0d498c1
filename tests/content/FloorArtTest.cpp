// The café floor's sprite set: every file the floor code names must load as real art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/render/RenderTestSupport.h"
#include "engine/render/RenderResources.h"

using engine::Image;
using engine::RenderResources;
using engine::TextureCache;

namespace {

const std::string kDir = "sprites/floor/";

const char* kProps[] = {"room",        "bar_counter", "coffee_machine", "coffee_pot",
                        "table_round", "chair_left",  "chair_right",    "cup_full",
                        "cup_empty",   "cup_tray",    "bubble_bored",   "coin_pile",
                        "door_mat",    "coin_stack",  "gem_pile",       "vip_sparkle"};
const char* kCustomers[] = {"customer_a", "customer_b", "customer_c", "customer_d", "customer_vip"};
const char* kCustomerFrames[] = {"walk1", "walk2", "sit", "drink"};
const char* kWaitressFrames[] = {"walk1", "walk2", "idle", "carry1", "carry2"};

// One animated character: the frames that replace each other on one sprite.
struct Character {
    std::string name;
    std::vector<std::string> files;
};

std::vector<Character> Characters() {
    std::vector<Character> out;
    for (const char* c : kCustomers) {
        Character ch{c, {}};
        for (const char* f : kCustomerFrames) ch.files.push_back(kDir + c + "_" + f + ".svg");
        out.push_back(ch);
    }
    Character w{"waitress", {}};
    for (const char* f : kWaitressFrames) w.files.push_back(kDir + "waitress_" + f + ".svg");
    out.push_back(w);
    return out;
}

std::vector<std::string> AllFiles() {
    std::vector<std::string> out;
    for (const char* p : kProps) out.push_back(kDir + p + ".svg");
    for (const Character& c : Characters()) out.insert(out.end(), c.files.begin(), c.files.end());
    return out;
}

struct Coverage {
    int opaque = 0, clear = 0, total = 0;
    int lowestOpaqueRow = -1;
};

Coverage Measure(const Image& image) {
    Coverage c;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t a = image.At(x, y).a;
            ++c.total;
            if (a == 255) {
                ++c.opaque;
                c.lowestOpaqueRow = y;
            }
            if (a == 0) ++c.clear;
        }
    return c;
}

}  // namespace

TEST(FloorArt, EverySpriteOfTheSetLoadsAsDrawnArt) {
    render_test::LogCapture log;
    RenderResources resources;
    TextureCache& cache = resources.textures();
    const std::vector<std::string> files = AllFiles();
    ASSERT_EQ(files.size(), 16u + 5 * 4 + 5);
    for (const std::string& path : files) {
        const TextureCache::Info* info = cache.Find(cache.Load(path));
        ASSERT_NE(info, nullptr) << path;
        EXPECT_FALSE(info->placeholder) << path << " is missing or broken";
        EXPECT_TRUE(info->vector) << path;
        // Drawn at the reference screen's size: nothing is a thumbnail or a poster.
        EXPECT_GE(info->authoredSize.x, 40) << path;
        EXPECT_GE(info->authoredSize.y, 40) << path;
        const engine::Raster raster = cache.RasterFor(cache.Load(path), info->authoredSize.y);
        ASSERT_NE(raster.image, nullptr) << path;
        const Coverage c = Measure(*raster.image);
        // Something the SVG loader cannot draw (text, filters, masks) leaves a picture blank or thin.
        EXPECT_GT(c.opaque, c.total / 20) << path << " draws almost nothing";
        if (path != kDir + "room.svg") {
            EXPECT_GT(c.clear, 0) << path << " fills its whole box";
        }
    }
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST(FloorArt, RoomFillsTheReferenceScreen) {
    RenderResources resources;
    TextureCache& cache = resources.textures();
    const engine::TextureId id = cache.Load(kDir + "room.svg");
    const TextureCache::Info* info = cache.Find(id);
    ASSERT_NE(info, nullptr);
    EXPECT_FLOAT_EQ(info->authoredSize.x, 1440);
    EXPECT_FLOAT_EQ(info->authoredSize.y, 2560);
    // A backdrop: any see-through pixel would show the camera's clear colour through the floor.
    const engine::Raster raster = cache.RasterFor(id, 640);
    ASSERT_NE(raster.image, nullptr);
    const Coverage c = Measure(*raster.image);
    EXPECT_EQ(c.opaque, c.total);
}

TEST(FloorArt, FramesOfACharacterShareOneBoxAndStandOnItsFeetPoint) {
    RenderResources resources;
    TextureCache& cache = resources.textures();
    // Chairs are drawn under the seated frames with the same position, so they share the box too.
    std::vector<Character> groups = Characters();
    groups.push_back(
        {"chairs", {kDir + "chair_left.svg", kDir + "chair_right.svg", kDir + "customer_a_sit.svg"}});
    for (const Character& ch : groups) {
        // Infos live in the cache's slots, which move as more files load: keep a copy.
        const TextureCache::Info* firstInfo = cache.Find(cache.Load(ch.files.front()));
        ASSERT_NE(firstInfo, nullptr);
        const glm::vec2 box = firstInfo->authoredSize;
        for (const std::string& path : ch.files) {
            const engine::TextureId id = cache.Load(path);
            const TextureCache::Info* info = cache.Find(id);
            ASSERT_NE(info, nullptr) << path;
            // Swapping frames must not make the sprite jump or change size.
            EXPECT_EQ(info->authoredSize, box) << path << " vs " << ch.files.front();
            // Feet (shoes, chair legs) end just above the pivot at 5 % from the bottom, not floating
            // and not cut off by the box's edge.
            const engine::Raster raster = cache.RasterFor(id, info->authoredSize.y);
            ASSERT_NE(raster.image, nullptr);
            const float h = static_cast<float>(raster.image->height);
            const int lowest = Measure(*raster.image).lowestOpaqueRow;
            EXPECT_GE(lowest, h * 0.88f) << path;
            EXPECT_LE(lowest, h * 0.97f) << path;
        }
    }
}
