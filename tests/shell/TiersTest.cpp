// Device tiers choosing atlas variants, the atlas handler's requests, and the frame-rate switch.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SpriteAtlas.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/RoutineRunner.h"
#include "shell/QualityAutoSwitcher.h"
#include "shell/QualityManager.h"
#include "shell/SpriteAtlasVersionHandler.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::EngineTest;

// The per-atlas map is empty by default, so every atlas of such a tier takes its default postfix.
// Both strings and map arrive by value and are moved into the returned settings.
DeviceQualitySettings Tier(int memory, std::string postfix,
                           std::map<std::string, std::string> perAtlas = {}) {
    DeviceQualitySettings t;
    t.MinimumDeviceMemory = memory;
    t.DefaultPostfix = std::move(postfix);
    t.AtlasVariantPostfixPerAtlas = std::move(perAtlas);
    return t;
}

// The table covers each side of both boundaries. The comparison is strict: 3000 MB fails the 3000
// tier and passes the 2000 one, giving _half. The last tier takes whatever remains, even 0 MB,
// which is not above its own minimum of 0, and forcing low picks it whatever the memory is.
TEST(QualityManagerTiers, TheFirstTierBelowTheDeviceMemoryWinsAndTheLastCatchesTheRest) {
    struct Case {
        int memory;
        bool forceLow;
        const char* postfix;
    } cases[] = {
        {3001, false, "_full"}, {3000, false, "_half"},
        {2500, false, "_half"}, {2000, false, "_quarter"},  // 2000 is not less than 2000
        {0, false, "_quarter"}, {16000, true, "_quarter"},
    };
    for (const Case& c : cases) {
        engine::SystemInfo::set_systemMemorySize(c.memory);
        // A fresh manager for each case is needed because the tier is held once chosen; a shared
        // one would answer every later case with the tier of the first.
        QualityManager qm;
        qm.ForceLow_ = c.forceLow;
        qm.DeviceQualitySettings_ = {Tier(3000, "_full"), Tier(2000, "_half"), Tier(0, "_quarter")};
        EXPECT_EQ(qm.GetAtlasPostfix("floor"), c.postfix) << c.memory << " MB, force low " << c.forceLow;
        // Chosen once: a device that "changes" later keeps its tier.
        engine::SystemInfo::set_systemMemorySize(c.memory == 0 ? 99999 : 0);
        // A tier worked out again would show here: the 3001 MB device would fall from _full to
        // _quarter, and the 0 MB one, now at 99999, would rise to _full.
        EXPECT_EQ(qm.GetAtlasPostfix("floor"), c.postfix);
    }
}

// Two lookups with fallbacks: a postfix named for the atlas beats the tier's default, and the
// automatic path map is asked before the manual one.
TEST(QualityManagerTiers, PostfixPerAtlasAndBundlePathsFallBackInOrder) {
    engine::SystemInfo::set_systemMemorySize(4000);
    QualityManager qm;
    qm.DeviceQualitySettings_ = {Tier(0, "_full", {{"ui", "_half"}})};
    // The tag "both" stands in both maps with different paths, so the answer reveals which map is
    // read first.
    qm.BundleVariantsPaths_ = {{"floor", "atlases/floor"}, {"both", "automatic"}};
    qm.ManualBundleVariantsPaths_ = {{"building", "atlases/building"}, {"both", "manual"}};

    EXPECT_EQ(qm.GetAtlasPostfix("ui"), "_half");
    EXPECT_EQ(qm.GetAtlasPostfix("floor"), "_full");
    EXPECT_EQ(qm.GetAtlasPath("floor"), "atlases/floor");
    EXPECT_EQ(qm.GetAtlasPath("building"), "atlases/building");
    EXPECT_EQ(qm.GetAtlasPath("both"), "automatic");
    // A tag in neither map gives no value rather than an empty path, so callers have to handle the
    // absent case.
    EXPECT_EQ(qm.GetAtlasPath("nowhere"), std::nullopt);
    EXPECT_TRUE(qm.ShouldAtlasBeLoadedManually("building"));
    EXPECT_FALSE(qm.ShouldAtlasBeLoadedManually("floor"));
}

// A content folder with a tier table, a handler scene and bundles of one 40 x 20 sprite in three
// variants; each variant's sheet is coloured apart so a test can tell which one was drawn.
class AtlasFixture : public EngineTest {
  protected:
    void SetUp() override {
        WriteContent("scenes/build.json", R"({"scenes": ["Tiers"]})");
        WriteContent("scenes/Tiers.json", R"({"objects": [{"name": "Atlases", "components": [
            {"type": "SpriteAtlasVersionHandler", "fields": {"QualityManager_": "asset:shell/quality_manager"}}]}]})");
        // With these thresholds 4096 MB gives _full, 2048 gives _half and 1024 gives _quarter.
        // "building" appears only in the manual map, which is what makes the handler refuse to
        // load it unless forced.
        WriteContent("assets/shell/quality_manager.json", R"({"type": "QualityManager", "fields": {
            "DeviceQualitySettings_": [
                {"MinimumDeviceMemory": 3000, "DefaultPostfix": "_full"},
                {"MinimumDeviceMemory": 2000, "DefaultPostfix": "_half"},
                {"MinimumDeviceMemory": 0, "DefaultPostfix": "_quarter"}],
            "BundleVariantsPaths_": {"floor": "atlases/floor"},
            "ManualBundleVariantsPaths_": {"building": "atlases/building"}}})");
        // This table ties the sprite to the tag "floor"; loading the sprite as a texture is then
        // enough to raise a request for that atlas.
        WriteContent("bundles/atlases.json", R"({"floor": ["sprites/floor/bench.svg"]})");
        // The sprite's own file has a brown fill that no variant sheet uses, so a pixel taken from
        // the file cannot be mistaken for one from an atlas.
        WriteContent(
            "sprites/floor/bench.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#c08040"/></svg>)");
        WriteBundle("atlases/floor_full", "floor_full", 1.0f, {255, 0, 0, 255});
        WriteBundle("atlases/floor_half", "floor_half", 0.5f, {0, 255, 0, 255});
        WriteBundle("atlases/floor_quarter", "floor_quarter", 0.25f, {0, 0, 255, 255});
        // Only the _full variant of "building" is written, so tests that load it have to start in
        // the top tier.
        WriteBundle("atlases/building_full", "building_full", 1.0f, {255, 255, 0, 255});
    }
    // The target frame rate is global to the application, so it is put back to -1 here to keep one
    // test's value from reaching the next.
    void TearDown() override { engine::Application::set_targetFrameRate(-1); }

    // One sprite of 40 x 20 authored units at `scale`, on a sheet with a spare column.
    void WriteBundle(const std::string& file, const std::string& atlas, float scale, engine::Rgba8 colour) {
        // The cast drops fractions, but the scales in use divide evenly: 0.25 gives a sprite of 10
        // x 5 pixels on a sheet 12 wide.
        const int w = static_cast<int>(40 * scale), h = static_cast<int>(20 * scale);
        const auto path = dir_ / "bundles" / file;
        std::filesystem::create_directories(path.parent_path());
        // A failed assertion returns from this helper alone, before the description is written;
        // the calling test carries on. The macro also needs the function to return void.
        ASSERT_TRUE(engine::SavePng(engine::Image::Filled(w + 2, h, colour), path.string() + ".png"));
        // "rect" is in sheet pixels and shrinks with the scale, while "size" stays at 40 x 20
        // authored units. That split lets a smaller variant replace a larger one without changing
        // the sprite's size in the scene.
        nlohmann::json j = {
            {"atlases",
             {{{"name", atlas},
               {"image", path.filename().string() + ".png"},
               {"scale", scale},
               {"sprites",
                {{{"path", "sprites/floor/bench.svg"}, {"rect", {0, 0, w, h}}, {"size", {40, 20}}}}}}}}};
        // The description has no extension and sits beside its .png sheet. The stream is a
        // temporary, so it is flushed and closed by the end of this statement, before anything
        // tries to read the bundle.
        std::ofstream(path) << j.dump();
    }

    // Frames until the handler has no atlas loading (the sheets decode on worker threads), then a
    // few more for its last steps.
    void Loaded() {
        // The loop is bounded so that a load that never ends leads to a failed expectation, not a
        // hang. Each pass sleeps 1 ms to give the workers real time, which makes the limit at
        // least two seconds.
        for (int i = 0; i < 2000 && engine::SpriteAtlasManager::AnyLoading(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(4);
    }

    // The memory size has to be set before the engine and scene exist, since the tier is chosen
    // once and then kept. The result can be null if the scene did not produce a handler.
    SpriteAtlasVersionHandler* Start(int memory) {
        engine::SystemInfo::set_systemMemorySize(memory);
        MakeEngine();
        // This is an EXPECT because the fatal ASSERT form cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Tiers"));
        Frames(1);
        return SpriteAtlasVersionHandler::Instance();
    }
};

// One device and what it should draw. The width is 40 times the variant's scale, and the colour
// has to match the one SetUp gives that variant's sheet.
struct TierCase {
    int memory;
    const char* variant;
    int pixelWidth;
    engine::Rgba8 colour;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TierCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TierCase& c, std::ostream* os) {
    *os << c.memory << " MB";
}

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class TierAtlases : public AtlasFixture, public testing::WithParamInterface<TierCase> {};

// Follows one sprite from its first use to the drawn pixel: the texture load requests the tag, the
// handler loads the tier's bundle, and the cache then serves the sprite from the bound atlas.
TEST_P(TierAtlases, ASpriteOfAnAtlasIsDrawnFromTheTiersVariantAndTheBundleIsReleased) {
    const TierCase c = GetParam();
    SpriteAtlasVersionHandler* handler = Start(c.memory);
    ASSERT_NE(handler, nullptr);
    engine::RenderResources resources(dir_.string());
    engine::TextureCache& textures = resources.textures();

    // The first use asks for the atlas; while that loads, the sprite is not drawn at all (its art
    // comes with the atlas), rather than drawn from its own file for a few frames.
    const engine::TextureId id = textures.Load("sprites/floor/bench.svg");
    EXPECT_TRUE(textures.Find(id)->atlas.empty());
    EXPECT_TRUE(engine::SpriteAtlasManager::Requested("floor"));
    EXPECT_TRUE(engine::SpriteAtlasManager::Loading("floor"));
    EXPECT_EQ(textures.RasterFor(id, 0).image, nullptr);
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 1);  // read at once, done on the next frame

    Loaded();
    // The test never calls RequestAtlas itself, so the tag being listed here shows that the
    // texture cache's request reached the handler.
    EXPECT_THAT(handler->FinishedLoadedAtlases_, testing::ElementsAre("floor"));
    EXPECT_EQ(engine::AssetBundle::LoadedCount(), 0)
        << "the bundle is unloaded a frame after the atlas is out";
    const engine::Raster r = textures.RasterFor(id, 0);
    ASSERT_NE(r.image, nullptr);
    EXPECT_EQ(textures.Find(id)->atlas, "floor");
    EXPECT_EQ(textures.Find(id)->authoredSize, glm::vec2(40, 20)) << "every variant keeps the sprite's size";
    EXPECT_EQ(r.image->width, c.pixelWidth) << c.variant;
    // The corner pixel lies inside the sprite's rect and carries the sheet's colour, so it tells
    // the variants apart from each other and from the sprite's own file.
    EXPECT_EQ(r.image->At(0, 0), c.colour) << c.variant;
    // The atlas is bound under the plain tag, while its own name carries the postfix of the
    // variant.
    EXPECT_EQ(engine::SpriteAtlasManager::Bound("floor")->name(), c.variant);
}

// 2048 MB is not above 3000 but is above 2000, so it gets the half variant, 40 * 0.5 = 20 pixels
// wide. 1024 MB passes neither and falls to the quarter, 10 pixels wide.
INSTANTIATE_TEST_SUITE_P(ThreeDevices, TierAtlases,
                         testing::Values(TierCase{4096, "floor_full", 40, {255, 0, 0, 255}},
                                         TierCase{2048, "floor_half", 20, {0, 255, 0, 255}},
                                         TierCase{1024, "floor_quarter", 10, {0, 0, 255, 255}}),
                         [](const testing::TestParamInfo<TierCase>& info) {
                             // Generated test names may hold only letters, digits and underscores
                             // and must be unique; the variant names meet both conditions.
                             return std::string(info.param.variant);
                         });

// The life of one tag: requests made during the load are all answered with the same atlas, which
// then waits for a single taker. After that the tag yields null until it is marked unloaded.
TEST_F(AtlasFixture, RequestsWhileLoadingShareTheAtlasThenOneTakesItAndTheNextGetsNone) {
    SpriteAtlasVersionHandler* handler = Start(4096);
    std::vector<std::string> got;
    // Makes a callback that records who was answered and with what. It refers to the local list,
    // so the list has to outlive the callbacks, and it keeps only the pointer to the name, which
    // is fine for string literals.
    auto note = [&got](const char* who) {
        return [&got, who](std::shared_ptr<engine::SpriteAtlas> a) {
            got.push_back(std::string(who) + ":" + (a ? a->name() : "none"));
        };
    };
    handler->RequestAtlas("floor", note("first"));
    handler->RequestAtlas("floor", note("second"));
    // Nothing is answered inside RequestAtlas while the bundle is still loading; both callbacks
    // wait for frames to run.
    EXPECT_TRUE(got.empty());
    Loaded();
    EXPECT_THAT(got, testing::ElementsAre("first:floor_full", "second:floor_full"));
    EXPECT_EQ(handler->PreloadedAtlasesAwaiting_.count("floor"), 1u);

    // From here on no frames run between the request and the check, so a finished tag is answered
    // within the call itself. This request also removes the waiting atlas, which is why the fourth
    // gets "none".
    handler->RequestAtlas("floor", note("third"));
    EXPECT_EQ(handler->PreloadedAtlasesAwaiting_.count("floor"), 0u);
    handler->RequestAtlas("floor", note("fourth"));
    EXPECT_THAT(got, testing::ElementsAre("first:floor_full", "second:floor_full", "third:floor_full",
                                          "fourth:none"));
    EXPECT_TRUE(LogHas("Returning null atlas because we have no reference, if it was preloading it's ok"));

    // A preload of an atlas already taken is answered too, with its own error line.
    bool preloaded = false;
    // The callback is checked on the very next line, so it has to run inside the call. A caller
    // waiting on a preload is therefore not left hanging when the atlas is already gone.
    SpriteAtlasVersionHandler::PreloadAtlasStatic("floor", [&] { preloaded = true; });
    EXPECT_TRUE(preloaded);
    EXPECT_TRUE(LogHas("Trying to preload atlas which was previously preloaded, but not cleaned properly"));

    // Marked unloaded, the tag loads again from the start.
    SpriteAtlasVersionHandler::MarkAtlasAsUnloadedStatic("floor");
    // The mark clears the finished state, so this request goes through a real load and needs
    // Loaded() before its answer arrives, unlike the third and fourth.
    handler->RequestAtlas("floor", note("again"));
    Loaded();
    EXPECT_EQ(got.back(), "again:floor_full");
}

// An ordinary request for a manual tag is dropped with a log line: its callback is neither run nor
// answered with null.
TEST_F(AtlasFixture, AManualAtlasLoadsOnlyWhenForced) {
    SpriteAtlasVersionHandler* handler = Start(4096);
    bool called = false;
    handler->RequestAtlas("building", [&](auto) { called = true; });
    Loaded();
    EXPECT_FALSE(called);
    // The refusal must leave no trace among the started tags, so that the forced load below can
    // begin as if the tag had never been asked for.
    EXPECT_TRUE(handler->StartedAtlases_.empty());
    EXPECT_TRUE(LogHas(
        "Loading building atlas without forcing - probably automatic engine system, cancelling building"));

    std::string name;
    // This is the forced route. The name starts empty and a null atlas would write "none", so
    // "building_full" proves that the callback ran with a real atlas.
    SpriteAtlasVersionHandler::CustomLoadAtlasStatic(
        "building", [&](std::shared_ptr<engine::SpriteAtlas> a) { name = a ? a->name() : "none"; });
    Loaded();
    EXPECT_EQ(name, "building_full");
}

// With no path the bundle's file name is just the postfix, here "_full". If that file is missing,
// the tag stays started and its callbacks stay queued, so later requests join the queue and are
// not answered with null.
TEST_F(AtlasFixture, AMissingBundleLeavesItsRequestsWaitingAndATagWithoutAPathLoadsThePostfixAlone) {
    SpriteAtlasVersionHandler* handler = Start(4096);
    int answered = 0;
    handler->RequestAtlas("cups", [&](auto) { ++answered; });  // no path: bundles/_full, absent
    Loaded();
    handler->RequestAtlas("cups", [&](auto) { ++answered; });
    Loaded();
    EXPECT_EQ(answered, 0);
    // The failed tag remains started but never becomes finished, and the second request adds no
    // second entry.
    EXPECT_THAT(handler->StartedAtlases_, testing::ElementsAre("cups"));
    EXPECT_TRUE(handler->FinishedLoadedAtlases_.empty());
    EXPECT_EQ(handler->EngineCallbacksAfterLoad_["cups"].size(), 2u);

    // The bundle named by the postfix alone, holding "solo_full".
    WriteBundle("_full", "solo_full", 1.0f, {9, 9, 9, 255});
    std::string name;
    // The earlier failure belongs to the tag "cups" alone. "solo" is a new tag, so it starts its
    // own load of the same file name, which now exists.
    handler->RequestAtlas("solo",
                          [&](std::shared_ptr<engine::SpriteAtlas> a) { name = a ? a->name() : "none"; });
    Loaded();
    EXPECT_EQ(name, "solo_full");
}

// When a bundle is missing, the sprite falls back to its own file, and a second tag loading at the
// same time is unaffected.
TEST_F(AtlasFixture, ASpriteWhoseAtlasCannotComeIsDrawnFromItsOwnFile) {
    // Replaces the table from SetUp before the render resources are created. "cups" gains a sprite
    // but has neither a path nor a bundle, so its load is bound to fail.
    WriteContent("bundles/atlases.json",
                 R"({"floor": ["sprites/floor/bench.svg"], "cups": ["sprites/cups/mug.svg"]})");
    WriteContent(
        "sprites/cups/mug.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><rect width="30" height="30" fill="#203040"/></svg>)");
    Start(4096);
    engine::RenderResources resources(dir_.string());
    engine::TextureCache& textures = resources.textures();
    const engine::TextureId mug = textures.Load("sprites/cups/mug.svg");  // no bundle for "cups"
    // Both textures are asked for before any frame runs, so the failing and the working load are
    // under way together.
    const engine::TextureId bench = textures.Load("sprites/floor/bench.svg");
    Loaded();
    // The failure has to clear the loading state, since the cache draws nothing for a sprite while
    // its atlas is loading. It also lets Loaded() stop early.
    EXPECT_FALSE(engine::SpriteAtlasManager::Loading("cups")) << "a failed load says so";
    const engine::Raster fromFile = textures.RasterFor(mug, 0);
    ASSERT_NE(fromFile.image, nullptr);
    EXPECT_EQ(fromFile.image->At(15, 15), (engine::Rgba8{0x20, 0x30, 0x40, 255}));
    // An empty atlas name on the texture means that its pixels came from the sprite's own file.
    EXPECT_TRUE(textures.Find(mug)->atlas.empty());
    EXPECT_NE(textures.RasterFor(bench, 0).image, nullptr);
    EXPECT_EQ(textures.Find(bench)->atlas, "floor") << "the other tag came as usual";
}

TEST_F(AtlasFixture, ASecondHandlerRemovesItselfAndTheFirstOutlivesSceneLoads) {
    SpriteAtlasVersionHandler* first = Start(4096);
    // Loading the same scene again brings in a second handler object. The first must survive the
    // change of scene, and the newcomer must give way, leaving the instance pointer as it was.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Tiers"));
    Frames(2);
    EXPECT_EQ(SpriteAtlasVersionHandler::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<SpriteAtlasVersionHandler>().size(), 1u);
}

// The build's packer: every sprite of an atlas's folders in every variant, read back at its scale.
class AtlasBuild : public EngineTest {};

TEST_F(AtlasBuild, PacksEachAtlasInEveryVariantAndTheBundlesReadBack) {
    // The folder is taken with its subfolders, so deep/wide.svg is packed too. The backdrop lies
    // in the same folder but is excluded, which is why each atlas is expected to hold two sprites.
    WriteContent("settings/atlases.json", R"({"folder": "atlases",
        "variants": [{"postfix": "_full", "scale": 1}, {"postfix": "_quarter", "scale": 0.25}],
        "atlases": {"props": ["sprites/props"]}, "exclude": ["sprites/props/backdrop.svg"]})");
    WriteContent(
        "sprites/props/backdrop.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="700"><rect width="400" height="700" fill="#00ff00"/></svg>)");
    // One tall and one wide sprite in pure red and pure blue: the shapes differ enough to exercise
    // the placing, and any pixel leaking from one into the other changes its colour.
    WriteContent(
        "sprites/props/tall.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="200"><rect width="40" height="200" fill="#ff0000"/></svg>)");
    WriteContent(
        "sprites/props/deep/wide.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="36"><rect width="120" height="36" fill="#0000ff"/></svg>)");
    MakeEngine();
    const engine::AtlasBuildResult built = engine::BuildAtlasBundles(dir_.string());
    ASSERT_TRUE(built.ok) << built.error;
    // Each result is the output folder, the atlas name and the postfix, without an extension, in
    // the order of the variants in the settings.
    EXPECT_THAT(built.written, testing::ElementsAre("atlases/props_full", "atlases/props_quarter"));

    engine::RenderResources resources(dir_.string());
    EXPECT_EQ(resources.textures().AtlasTagOf("sprites/props/deep/wide.svg"), "props");
    EXPECT_EQ(resources.textures().AtlasTagOf("sprites/props/backdrop.svg"), "") << "left out of every atlas";

    struct Variant {
        const char* file;
        float scale;
    } variants[] = {{"props_full", 1}, {"props_quarter", 0.25f}};
    // A window cuts every sprite at once; a headless run cuts each when it is first found.
    for (const bool headless : {false, true})
        for (const Variant& v : variants) {
            engine::Application::set_isHeadless(headless);
            auto load =
                engine::AssetBundle::LoadFromFileAsync((dir_ / "bundles" / "atlases" / v.file).string());
            ASSERT_NE(load->assetBundle, nullptr) << v.file;
            // The asset inside a bundle has the same name as the bundle's file, for example
            // "props_full".
            auto request = load->assetBundle->LoadAssetAsync(v.file);
            // This load is made directly on the bundle and not through the handler, so the loop
            // watches the request itself, with the same bound as Loaded().
            for (int i = 0; i < 2000 && !request->isDone(); ++i) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_TRUE(request->isDone());
            auto atlas = request->asset;
            ASSERT_NE(atlas, nullptr) << v.file;
            EXPECT_EQ(atlas->spriteCount(), 2);
            const engine::AtlasSprite* tall = atlas->Find("sprites/props/tall.svg");
            const engine::AtlasSprite* wide = atlas->Find("sprites/props/deep/wide.svg");
            ASSERT_TRUE(tall && wide);
            EXPECT_EQ(tall->authoredSize, glm::vec2(40, 200));
            // The image is in scaled pixels while the authored size is not: in the quarter variant
            // the tall sprite is 10 pixels wide and the wide one 36 * 0.25 = 9 high.
            EXPECT_EQ(tall->image->width, int(40 * v.scale));
            EXPECT_EQ(wide->image->height, int(36 * v.scale));
            // Each sprite holds only its own pixels: neither bleeds into the other.
            EXPECT_EQ(tall->image->At(tall->image->width / 2, tall->image->height / 2),
                      (engine::Rgba8{255, 0, 0, 255}));
            // The far corner is the last pixel of the cut, where a rect off by one would first
            // show.
            EXPECT_EQ(wide->image->At(wide->image->width - 1, wide->image->height - 1).b, 255) << v.file;
            EXPECT_EQ(atlas->Find("sprites/props/tall.svg")->image, tall->image) << "cut once";
            // Unloaded at the end of each pass, because the headless round opens the same files
            // again.
            load->assetBundle->Unload(false);
        }
    engine::Application::set_isHeadless(false);
}

// ---- the frame-rate switch ----

// Levels low (0), mid (1, the default) and high (2); a café-like scene with the registry, the
// displayer and, unless told not to, a frame-rate counter.
class QualitySwitch : public AtlasFixture {
  protected:
    // Writes the three levels and the scene, then starts the switcher's delayed check. The four
    // seconds before that check count from the last line here, so tests can measure time from the
    // return of Build.
    void Build(bool withCounter) {
        // A lower limit of 0 means no measured rate can fall below it, so the lowest level never
        // tries to step down. It is the only level with simple animations and materials.
        WriteContent("assets/q/low.json", R"({"type": "QualitySettingsEntry", "fields": {
            "changeToLowerFPS": 0, "changeToHigherFPS": 40, "SimpleAnimations": true, "SimpleMaterials": true,
            "TargetFrameRate": 30}})");
        WriteContent("assets/q/mid.json", R"({"type": "QualitySettingsEntry", "fields": {
            "changeToLowerFPS": 25, "changeToHigherFPS": 50, "TargetFrameRate": 45}})");
        WriteContent("assets/q/high.json", R"({"type": "QualitySettingsEntry", "fields": {
            "changeToLowerFPS": 45, "changeToHigherFPS": 1000, "TargetFrameRate": 60}})");
        WriteContent("assets/q/switcher.json", R"({"type": "QualityAutoSwitcher", "fields": {
            "entries": ["asset:q/low", "asset:q/mid", "asset:q/high"], "defaultQuality": "asset:q/mid"}})");
        nlohmann::json components = {
            {{"type", "CaffeeReferences"}, {"fields", {{"QualityAutoSwitcher_", "asset:q/switcher"}}}},
            {{"type", "QualityDisplayer"}, {"fields", {{"autoSwitcher", "asset:q/switcher"}}}}};
        if (withCounter) components.push_back({{"type", "FpsCounter"}});
        WriteContent("scenes/Cafe.json",
                     nlohmann::json{{"objects", {{{"name", "Quality"}, {"components", components}}}}}.dump());
        MakeEngine();
        // Tests use -1 as a sign that no check has run yet: the switcher's Init leaves the target
        // alone, and only the check sets it.
        engine::Application::set_targetFrameRate(-1);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Cafe"));
        Frames(1);  // the displayer's first frame: Init
        switcher_ = CaffeeReferences::Instance()->QualityAutoSwitcher();
        RoutineRunner::Start(switcher_->StartSoon());
    }
    // Null until Build has run; it points at the switcher reached through the scene's
    // CaffeeReferences and is not owned here.
    QualityAutoSwitcher* switcher_ = nullptr;
};

TEST_F(QualitySwitch, InitSetsTheDefaultLevelAndEachSwitchIntoALevelRaisesItsStepUp) {
    Build(true);
    EXPECT_EQ(switcher_->currentQualityIndex, 1);
    EXPECT_EQ(switcher_->maxIndex, 2);
    EXPECT_EQ(switcher_->GetQualityName(), "mid");
    // The asset says 50, and Init counts as entering the level, so the limit is already 51.
    EXPECT_FLOAT_EQ(switcher_->entries[1]->changeToHigherFPS, 51);
    EXPECT_FALSE(QualityAutoSwitcher::SetSimpleAnimation());

    switcher_->SetQuality(0);
    switcher_->SetQuality(1);
    // Leaving for level 0 changed nothing here, but coming back added one more. Each return makes
    // the next step up harder, which damps flipping between two levels.
    EXPECT_FLOAT_EQ(switcher_->entries[1]->changeToHigherFPS, 52);
    switcher_->SetQuality(1);  // already there: nothing
    EXPECT_FLOAT_EQ(switcher_->entries[1]->changeToHigherFPS, 52);
}

// The frame length fed to the engine, and the level and target frame rate expected after the
// check.
struct RateCase {
    double frameSeconds;
    bool withCounter;
    int level;
    int target;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << 1.0 / c.frameSeconds << " fps";
}

class MeasuredRate : public QualitySwitch, public testing::WithParamInterface<RateCase> {};

TEST_P(MeasuredRate, OneCheckAfterFourSecondsStepsOneLevelAndSetsItsTarget) {
    const RateCase c = GetParam();
    Build(c.withCounter);
    // Stops just short of the check: at 20 frames a second this is about 78 frames, or 3.9 s.
    Frames(static_cast<int>(3.9 / c.frameSeconds), c.frameSeconds);
    EXPECT_EQ(switcher_->currentQualityIndex, 1) << "no check before 4 s";
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    // Carries the clock past 4 s. The extra frame makes up for what the cast cuts off, so the
    // check is surely reached at every rate.
    Frames(static_cast<int>(0.3 / c.frameSeconds) + 1, c.frameSeconds);
    EXPECT_EQ(switcher_->currentQualityIndex, c.level);
    // The target is set even when the level stays: at 40 frames a second the level remains mid,
    // and the target still goes from -1 to 45.
    EXPECT_EQ(engine::Application::targetFrameRate(), c.target);
    EXPECT_EQ(QualityAutoSwitcher::SetSimpleAnimation(), c.level == 0);
    // One check only.
    Frames(static_cast<int>(5 / c.frameSeconds), c.frameSeconds);
    EXPECT_EQ(switcher_->currentQualityIndex, c.level);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, MeasuredRate,
                         testing::Values(RateCase{1.0 / 20, true, 0, 30},  // 20 < 25: down
                                         RateCase{1.0 / 40, true, 1, 45},  // between: stays
                                         RateCase{1.0 / 60, true, 2, 60},  // 60 > 51: up
                                         RateCase{1.0 / 60, false, 0, 30}  // no counter: reads 0, down
                                         ),
                         [](const testing::TestParamInfo<RateCase>& info) {
                             // Adding 0.5 rounds to the nearest number, since 1 / (1 / 60) may
                             // land just under 60 and be cut to 59. The suffix keeps the two cases
                             // at 60 from sharing a name.
                             return std::to_string(static_cast<int>(1.0 / info.param.frameSeconds + 0.5)) +
                                    "fps" + (info.param.withCounter ? "" : "_no_counter");
                         });

TEST_F(QualitySwitch, AtTheLowestLevelASlowCheckStaysAndTheMeasuringWindowCountsFrames) {
    Build(true);
    switcher_->SetQuality(0);
    // Writes the counter's rate directly. No frame runs before the check, so the check reads 10,
    // which is neither below 0 nor above 40, and the level stays.
    FpsCounter::set_fps2(10);
    switcher_->CheckPerformance();
    EXPECT_EQ(switcher_->currentQualityIndex, 0);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);

    EXPECT_FALSE(switcher_->UpdateWithTime(1));  // off until asked for
    switcher_->shouldUpdate = true;
    // Starts at 1 because the loop body counts only the calls that return false, and the closing
    // call must be counted too. Eight calls reach 2.4 s and the ninth 2.7 s. The earlier call with
    // 1 s added nothing, or the window would close sooner.
    int frames = 1;
    while (!switcher_->UpdateWithTime(0.3f)) ++frames;
    EXPECT_EQ(frames, 9);  // the window closes once past 2.5 s: 2.7 s
    // Nine frames over 2.7 s is 3.33, shown as a whole number.
    EXPECT_EQ(switcher_->GetFps(), "3 FPS");
    switcher_->ResetSelf();
    EXPECT_EQ(switcher_->GetFps(), "-1 FPS");
    // Three seconds alone would pass the window, so the false result shows that the reset also
    // switched measuring off.
    EXPECT_FALSE(switcher_->UpdateWithTime(3));

    // Frames of no game time leave the counter's rate as it was.
    Frames(60);
    // Sampled after normal frames have run, so it holds a rate measured by the counter and not the
    // 10 written above.
    const float rate = FpsCounter::fps2();
    engine::Time::set_timeScale(0);
    Frames(600);
    EXPECT_FLOAT_EQ(FpsCounter::fps2(), rate);
}

}  // namespace
