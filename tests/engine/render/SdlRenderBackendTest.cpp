#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "RenderTestSupport.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderWork.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/detail/SdlFrameDrawer.h"

// The window backend on SDL's offscreen video driver with the software renderer: a real SDL window
// and renderer, but no display, so this runs on any machine.

namespace {
class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        // With a display around, SDL's video start reaches D-Bus through X11, and libdbus keeps a
        // buffer that the leak checker reports; the offscreen driver needs no display anyway.
        if (const char* display = std::getenv("DISPLAY")) {
            savedDisplay_ = display;
            unsetenv("DISPLAY");
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Else SDL backs the window surface with a GL renderer, which pulls in EGL for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        backend_ = engine::SdlRenderBackend::Create(resources_, {.hidden = true});
        if (!backend_) GTEST_SKIP() << "SDL's offscreen video driver is not available here";
    }
    void TearDown() override {
        backend_.reset();
        SDL_Quit();
        if (savedDisplay_) setenv("DISPLAY", savedDisplay_->c_str(), 1);
    }
    std::optional<std::string> savedDisplay_;
    engine::RenderResources resources_;
    std::unique_ptr<engine::SdlRenderBackend> backend_;
};
}  // namespace

TEST_F(SdlWindow, OpensPortraitAtTheCanvasAspect) {
    const glm::ivec2 window = backend_->windowSize();
    EXPECT_GT(window.y, window.x);
    EXPECT_NEAR(static_cast<float>(window.x) / window.y, 9.0f / 16.0f, 0.01f);
    const engine::CanvasMapping m = backend_->Mapping();
    EXPECT_EQ(m.targetSize, backend_->drawableSize());
    EXPECT_EQ(m.canvasSize, engine::kReferenceCanvas);
}

TEST_F(SdlWindow, MapsWindowPointsToCanvasUnitsAndBack) {
    const glm::ivec2 window = backend_->windowSize();
    const glm::vec2 topLeft = backend_->WindowToCanvas({0, 0});
    const glm::vec2 middle = backend_->WindowToCanvas(glm::vec2(window) * 0.5f);
    EXPECT_NEAR(middle.x, 720, 720.0f / window.x * 2);
    EXPECT_NEAR(middle.y, 1280, 1280.0f / window.y * 2);
    EXPECT_LE(std::abs(topLeft.x) + std::abs(topLeft.y), 2560.0f / window.y * 2);
    const glm::vec2 back = backend_->CanvasToWindow(backend_->WindowToCanvas({33, 250}));
    EXPECT_NEAR(back.x, 33, 1e-2f);
    EXPECT_NEAR(back.y, 250, 1e-2f);
}

TEST_F(SdlWindow, PresentsAndRendersTheLastFrameOffScreen) {
    engine::RenderFrame frame;
    frame.background = {0, 0, 1, 1};
    frame.draw.Add({}, engine::FilledRectCommand{{0, 0, 720, 1280}, {1, 0, 0, 1}});
    frame.draw.Add(
        {}, engine::QuadCommand{.texture = resources_.textures().Load("sprites/placeholder/coffee_cup.svg"),
                                .dst = {720, 1280, 720, 720}});
    backend_->Present(std::move(frame));
    EXPECT_EQ(backend_->LastFrame().draw.size(), 2u);

    // Square: the canvas is letterboxed with bars either side.
    const engine::Image shot = backend_->RenderToImage({640, 640});
    ASSERT_EQ(shot.width, 640);
    EXPECT_EQ(shot.At(20, 320), (engine::Rgba8{0, 0, 0, 255})) << "bar";
    EXPECT_EQ(shot.At(160, 80), (engine::Rgba8{255, 0, 0, 255})) << "red in the canvas's top left quarter";
    EXPECT_EQ(shot.At(400, 600), (engine::Rgba8{0, 0, 255, 255})) << "background";
    // And the window's own size by default, with the big cup rasterised for it.
    const engine::Image full = backend_->RenderToImage();
    EXPECT_EQ(full.width, backend_->drawableSize().x);
    render_test::TempDir dir;
    EXPECT_TRUE(backend_->SaveScreenshot(dir.File("window.png")));
    EXPECT_EQ(render_test::ReadPng(dir.File("window.png")).height, backend_->drawableSize().y);
}

// On the software renderer the window colours text in its texture rather than by the tint (see
// SdlFrameDrawer): the colour and the alpha must come out as they would by the tint.
TEST_F(SdlWindow, TextKeepsItsColourAndAlphaOnTheSoftwareRenderer) {
    ASSERT_EQ(backend_->rendererName(), "software");
    for (const engine::Rgba colour : {engine::Rgba{1, 0.5f, 0, 1}, engine::Rgba{1, 0, 0, 0.5f}}) {
        engine::RenderFrame frame;
        frame.background = {0, 0, 1, 1};
        frame.draw.Add({}, engine::TextCommand{.font = resources_.text().Font(engine::fonts::kSans),
                                               .size = 600,
                                               .color = colour,
                                               .text = "\u2588",  // a full block: solid in its middle
                                               .box = {0, 0, 1440, 2560},
                                               .hAlign = engine::HAlign::Center,
                                               .vAlign = engine::VAlign::Middle});
        backend_->Present(std::move(frame));
        const engine::Image shot = backend_->RenderToImage({720, 1280});
        const engine::Rgba8 got = shot.At(360, 640);
        const engine::Rgba8 want = engine::ToRgba8(
            {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a + (1 - colour.a), 1});
        EXPECT_NEAR(got.r, want.r, 3);
        EXPECT_NEAR(got.g, want.g, 3);
        EXPECT_NEAR(got.b, want.b, 3);
    }
}

// The window never waits for art. A big new raster is made on a worker and uploaded a band a frame
// (RenderWork says there is work until it is done), also while an opaque cover hides it, so that it
// is ready when the cover goes; a screenshot waits for it, and shows only what is over the cover.
TEST_F(SdlWindow, NewArtIsMadeAndUploadedInTheBackgroundUnderACover) {
    // A window as big as the canvas, so that the raster is more than one frame's uploads.
    engine::SdlRenderBackend::Options big;
    big.hidden = true;
    big.size = {1440, 2560};
    backend_.reset();
    backend_ = engine::SdlRenderBackend::Create(resources_, big);
    ASSERT_NE(backend_, nullptr);
    const engine::TextureId cup = resources_.textures().Load("sprites/placeholder/coffee_cup.svg");
    const auto frame = [&](bool covered) {
        engine::RenderFrame f;
        f.background = {0, 0, 1, 1};
        f.draw.Add({0, 0, 0}, engine::QuadCommand{.texture = cup, .dst = {-2280, -1720, 6000, 6000}});
        if (covered) f.draw.Add({1, 0, 0}, engine::FilledRectCommand{{0, 0, 1440, 2560}, {1, 0, 0, 1}});
        f.draw.Add({2, 0, 0}, engine::FilledRectCommand{{0, 0, 100, 100}, {0, 1, 0, 1}});
        return f;
    };
    const glm::ivec2 window = backend_->drawableSize();
    const float side = std::min(static_cast<float>(std::min(window.x, window.y)),
                                backend_->Mapping().CanvasToTarget(engine::Rect{0, 0, 6000, 6000}).h);
    ASSERT_GT(side * side, engine::detail::SdlFrameDrawer::kUploadBudgetPixels * 1.5f);

    backend_->Present(frame(true));
    EXPECT_TRUE(engine::RenderWork::Pending()) << "the raster is on a worker";
    int frames = 1, uploading = 0;
    for (; engine::RenderWork::Pending() && frames < 2000; ++frames) {
        if (resources_.textures().PendingRasters() == 0) ++uploading;
        SDL_Delay(1);
        backend_->Present(frame(true));
    }
    EXPECT_FALSE(engine::RenderWork::Pending());
    EXPECT_GE(uploading, 1) << "the upload took more than the frame the raster came in";

    const engine::Image covered = backend_->RenderToImage({720, 1280});
    EXPECT_EQ(covered.At(20, 20), (engine::Rgba8{0, 255, 0, 255})) << "over the cover";
    EXPECT_EQ(covered.At(360, 640), (engine::Rgba8{255, 0, 0, 255})) << "the cover hides the cup";
    backend_->Present(frame(false));
    EXPECT_FALSE(engine::RenderWork::Pending()) << "uncovered, the cup is ready";
    EXPECT_NE(backend_->RenderToImage({720, 1280}).At(360, 640), (engine::Rgba8{0, 0, 255, 255}))
        << "the cup covers the background";
}

// Once uploaded, a window's art lives in its texture only: the cache hands the pixels over and
// makes them again from the file for whoever needs them (another backend, a lost device).
TEST_F(SdlWindow, UploadedArtIsKeptOnceAndMadeAgainFromItsFile) {
    engine::TextureCache& textures = resources_.textures();
    const engine::TextureId cup = textures.Load("sprites/placeholder/coffee_cup.svg");
    const auto frame = [&] {
        engine::RenderFrame f;
        f.background = {0, 0, 1, 1};
        f.draw.Add({}, engine::QuadCommand{.texture = cup, .dst = {320, 880, 800, 800}});
        return f;
    };
    const float tall = backend_->Mapping().CanvasToTarget(engine::Rect{0, 0, 800, 800}).h;
    for (int i = 0; i < 2000 && (i == 0 || engine::RenderWork::Pending()); ++i) {
        backend_->Present(frame());
        SDL_Delay(1);
    }
    backend_->Present(frame());
    const engine::Raster held = textures.RasterFor(cup, tall);
    EXPECT_EQ(held.image, nullptr) << "the window's texture is the only copy";
    EXPECT_TRUE(textures.Released(held.serial));
    for (int i = 0; i < 200; ++i) backend_->Present(frame());  // past the idle sweep of uploads
    // At the window's own size, so that the other backend asks for the very raster handed over.
    const glm::ivec2 size = backend_->drawableSize();
    const engine::Rgba8 inWindow = backend_->RenderToImage(size).At(size.x / 2, size.y / 2);
    EXPECT_NE(inWindow, (engine::Rgba8{0, 0, 255, 255})) << "the cup is drawn from its texture";

    engine::HeadlessRenderBackend other(resources_);
    other.Present(frame());
    EXPECT_EQ(other.RenderToImage(size).At(size.x / 2, size.y / 2), inWindow)
        << "made again for another backend";
    EXPECT_FALSE(textures.Released(held.serial));

    backend_->Present(frame());  // the window takes the pixels over again
    EXPECT_EQ(textures.RasterFor(cup, tall).image, nullptr);
    backend_->TexturesLost();
    EXPECT_EQ(backend_->RenderToImage(size).At(size.x / 2, size.y / 2), inWindow)
        << "a lost texture is made again";
}
