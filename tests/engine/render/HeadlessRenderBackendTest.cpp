/*
 * Draws frames without a window and checks single pixels of the resulting picture. Each test fills
 * a RenderFrame with keyed commands, hands it over with Present, and then either inspects
 * LastFrame or renders an image. Screenshot goes through a PNG file, so the saving path is covered
 * too, while the last two tests take the image straight from RenderToImage. Positions in commands
 * are canvas units, which equal pixels only when the picture has the size of the canvas.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/render/HeadlessRenderBackend.h"

using engine::FilledRectCommand;
using engine::HeadlessRenderBackend;
using engine::Image;
using engine::QuadCommand;
using engine::Rect;
using engine::RenderFrame;
using engine::Rgba;
using engine::Rgba8;

namespace {
// Red, green and blue differ here, so a swapped channel order would show in the background checks.
constexpr Rgba8 kBackground{40, 60, 200, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

// Commands take float colours while pixels are read as bytes. Converting here lets one constant
// serve for both drawing and checking.
Rgba C(Rgba8 c) {
    return engine::FromRgba8(c);
}

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
    // The widest channel difference decides, alpha included. The bytes are promoted to int before
    // subtracting, so 0 - 255 gives -255 and does not wrap. With the default tolerance a red of
    // 253 still passes for 255 and 252 does not.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                            std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
           << ") wanted (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
           << int(expected.a) << ")";
}

class HeadlessRender : public ::testing::Test {
  protected:
    // Renders the frame through a PNG on disk and reads the file back; CAFE_SHOT_DIR keeps a copy.
    Image Screenshot(HeadlessRenderBackend& backend, glm::ivec2 size = {0, 0}) {
        // The path is the same on each call, so a second screenshot in one test overwrites the
        // first. The image returned has already been read into memory.
        const std::string path = dir_.File("shot.png");
        EXPECT_TRUE(backend.SaveScreenshot(path, size));
        // The kept copy is named after the running test alone, so a test that takes several shots
        // leaves just the last one.
        if (const char* keep = std::getenv("CAFE_SHOT_DIR"))
            std::filesystem::copy_file(path,
                                       std::string(keep) + "/" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                           ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        return render_test::ReadPng(path);
    }
    // As fixture members the resources outlive the backends, which are locals of the test bodies
    // and are built on them.
    engine::RenderResources resources_;
    render_test::TempDir dir_;
};
}  // namespace

TEST_F(HeadlessRender, RecordsTheSortedFrame) {
    HeadlessRenderBackend backend(resources_);
    EXPECT_EQ(backend.canvasSize(), engine::kReferenceCanvas);
    RenderFrame frame;
    // The commands go in with the topmost first, so the order checked below can only come from
    // sorting. The quad and the text share layer and order, and depth 3 puts the quad behind.
    frame.draw.Add({5, 0, 0}, FilledRectCommand{{0, 0, 10, 10}, C(kRed)});
    frame.draw.Add({0, 0, 0}, engine::TextCommand{.size = 40, .text = "hi", .box = {0, 0, 100, 50}});
    frame.draw.Add({0, 0, 3},
                   QuadCommand{.texture = resources_.textures().Load("sprites/placeholder/coffee_cup.svg")});
    // The frame is moved away here, so from now on it is read through LastFrame().
    backend.Present(std::move(frame));
    EXPECT_EQ(backend.framesPresented(), 1);
    const auto& commands = backend.LastFrame().draw.commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<QuadCommand>(commands[0].what)) << "depth 3 is behind depth 0";
    EXPECT_EQ(std::get<engine::TextCommand>(commands[1].what).text, "hi");
    EXPECT_TRUE(std::holds_alternative<FilledRectCommand>(commands[2].what)) << "layer 5 on top";
    EXPECT_EQ(backend.LastFrame().canvasSize, engine::kReferenceCanvas);
}

TEST_F(HeadlessRender, ScreenshotShowsWhatWasDrawnWhereItWasDrawn) {
    HeadlessRenderBackend backend(resources_);
    RenderFrame frame;
    frame.background = C(kBackground);
    // A rectangle is x, y, width, height. This one covers columns 100 to 499 and rows 200 to 499,
    // so the checks at 99 and 199 are the first pixels outside and (499, 499) is the last one
    // inside.
    frame.draw.Add({0, 0, 0}, FilledRectCommand{{100, 200, 400, 300}, C(kRed)});
    // Green under red on a lower layer, submitted later: the sort puts it below.
    frame.draw.Add({-1, 0, 0}, FilledRectCommand{{300, 300, 400, 400}, C(kGreen)});
    // Half-transparent black over the background blends.
    frame.draw.Add({0, 0, 0}, FilledRectCommand{{1000, 100, 100, 100}, {0, 0, 0, 0.5f}});
    backend.Present(std::move(frame));

    const Image shot = Screenshot(backend);
    ASSERT_EQ(shot.width, 1440);
    ASSERT_EQ(shot.height, 2560);
    EXPECT_TRUE(Near(shot.At(300, 350), kRed));
    EXPECT_TRUE(Near(shot.At(100, 200), kRed)) << "first pixel inside";
    EXPECT_TRUE(Near(shot.At(499, 499), kRed)) << "last pixel inside";
    EXPECT_TRUE(Near(shot.At(99, 350), kBackground)) << "just left of it";
    EXPECT_TRUE(Near(shot.At(300, 199), kBackground)) << "just above it";
    // This point lies in both rectangles. Green was submitted after red, so a renderer that
    // ignored the layer would show green.
    EXPECT_TRUE(Near(shot.At(450, 450), kRed)) << "red covers green";
    EXPECT_TRUE(Near(shot.At(600, 600), kGreen)) << "green shows outside red";
    // Half-transparent black halves each background channel: 40, 60, 200 becomes 20, 30, 100. The
    // tolerance is 3 to leave room for rounding.
    EXPECT_TRUE(Near(shot.At(1050, 150), Rgba8{20, 30, 100, 255}, 3)) << "blended";
    EXPECT_TRUE(Near(shot.At(10, 10), kBackground));
    EXPECT_TRUE(Near(shot.At(1439, 2559), kBackground));
}

TEST_F(HeadlessRender, ScreenshotAtAnotherShapeIsLetterboxed) {
    HeadlessRenderBackend backend(resources_);
    RenderFrame frame;
    frame.background = C(kBackground);
    frame.draw.Add({}, FilledRectCommand{{0, 0, 1440, 1280}, C(kRed)});  // the canvas's top half
    // Drawn past the canvas: clipped to it, never into the bars.
    frame.draw.Add({}, FilledRectCommand{{-500, 2000, 3000, 200}, C(kGreen)});
    backend.Present(std::move(frame));

    // Square: scale 0.25, canvas 360 wide, bars of 140 on each side.
    const Image shot = Screenshot(backend, {640, 640});
    ASSERT_EQ(shot.width, 640);
    // The bars cover columns 0 to 139 and 500 to 639. They are black and not the frame's
    // background colour, which fills the canvas area alone.
    EXPECT_TRUE(Near(shot.At(70, 100), kBlack)) << "left bar";
    EXPECT_TRUE(Near(shot.At(570, 100), kBlack)) << "right bar";
    EXPECT_TRUE(Near(shot.At(320, 100), kRed));
    // Canvas row 2000 times 0.25 is row 500, the first green one, and the band ends before row
    // 550.
    EXPECT_TRUE(Near(shot.At(320, 500), kGreen));
    // Row 525 is in the middle of the green band and column 100 is in the left bar, so this fails
    // if the overflow is not clipped.
    EXPECT_TRUE(Near(shot.At(100, 525), kBlack)) << "the green overflow stays out of the bar";
    // The red half ends at row 320 and the green starts at 500, so row 400 shows the plain
    // background.
    EXPECT_TRUE(Near(shot.At(320, 400), kBackground));
}

TEST_F(HeadlessRender, QuadsTintFlipRotateAndClip) {
    // Left half red, right half blue, so a flip shows.
    Image halves = Image::Filled(8, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.Set(x, y, kBlue);
    const engine::TextureId tex = resources_.textures().Add(std::move(halves));
    const engine::TextureId white = resources_.textures().Add(Image::Filled(4, 4, {255, 255, 255, 255}));

    HeadlessRenderBackend backend(resources_);
    RenderFrame frame;
    frame.background = C(kBackground);
    // No source rectangle is set, so the whole texture is stretched over the 200 units: red in
    // columns 0 to 99, blue from 100 on.
    QuadCommand plain{.texture = tex, .dst = {0, 0, 200, 200}};
    frame.draw.Add({}, plain);
    QuadCommand flipped = plain;
    flipped.dst = {300, 0, 200, 200};
    flipped.flipX = true;
    frame.draw.Add({}, flipped);
    QuadCommand tinted{.texture = white, .dst = {600, 0, 200, 200}};
    // The tint multiplies the texture's colour. On white it gives the tint itself, so the square
    // must come out pure green.
    tinted.tint = C(kGreen);
    frame.draw.Add({}, tinted);
    // A bar 400 wide and 40 high, turned a quarter about its centre, stands upright.
    QuadCommand turned{.texture = white, .dst = {800, 580, 400, 40}};
    // The centre is (1000, 600), so the turned bar covers about columns 980 to 1020 and rows 400
    // to 800. The point (1000, 420) is filled only after turning, and (1150, 600) only before it.
    turned.rotation = 90;
    turned.tint = C(kRed);
    frame.draw.Add({}, turned);
    // The right half of a source, by authored units.
    QuadCommand cut{.texture = tex, .dst = {0, 300, 200, 200}};
    // Columns 4 to 7 of the source are blue, so both sample points must be blue. If the source
    // rectangle were ignored, the left one would be red.
    cut.src = {4, 0, 4, 8};
    frame.draw.Add({}, cut);
    // Free corners: a parallelogram leaning right.
    QuadCommand leaning{.texture = white};
    // The corners run clockwise from the top left. At row 320 the shape spans columns 390 to 590,
    // so 580 is inside and 320 is not; at row 490 it spans 305 to 505, and 320 is inside.
    leaning.corners = {{{400, 300}, {600, 300}, {500, 500}, {300, 500}}};
    leaning.tint = C(kRed);
    frame.draw.Add({}, leaning);
    // Clipped to small windows. (The software renderer clips a scaled copy by whole source pixels,
    // so the texture here is not blown up from a few pixels.)
    const engine::TextureId board = resources_.textures().Add(Image::Filled(360, 100, {255, 255, 255, 255}));
    // The clip is in canvas coordinates, not relative to the quad. It leaves columns 100 to 149
    // and rows 1100 to 1149, so (200, 1125) stays background although the quad covers it.
    frame.draw.Add({}, QuadCommand{.texture = board, .dst = {0, 1000, 1440, 400}, .tint = C(kGreen)},
                   Rect{100, 1100, 50, 50});
    // Plain rectangles take a clip in the same way. Row 1700 is inside the rectangle but below the
    // clip, which ends at row 1649.
    frame.draw.Add({}, FilledRectCommand{{0, 1500, 1440, 400}, C(kRed)}, Rect{300, 1600, 50, 50});
    backend.Present(std::move(frame));

    const Image shot = Screenshot(backend);
    EXPECT_TRUE(Near(shot.At(50, 100), kRed));
    EXPECT_TRUE(Near(shot.At(150, 100), kBlue));
    EXPECT_TRUE(Near(shot.At(350, 100), kBlue)) << "flipped";
    EXPECT_TRUE(Near(shot.At(450, 100), kRed)) << "flipped";
    EXPECT_TRUE(Near(shot.At(700, 100), kGreen)) << "tinted";
    EXPECT_TRUE(Near(shot.At(1000, 420), kRed)) << "rotated: above the unrotated bar";
    EXPECT_TRUE(Near(shot.At(1150, 600), kBackground)) << "rotated: the bar's old right end is empty";
    EXPECT_TRUE(Near(shot.At(50, 400), kBlue)) << "source rect";
    EXPECT_TRUE(Near(shot.At(150, 400), kBlue)) << "source rect";
    EXPECT_TRUE(Near(shot.At(580, 320), kRed)) << "corner quad leans right at the top";
    EXPECT_TRUE(Near(shot.At(320, 320), kBackground)) << "and not at the top left";
    EXPECT_TRUE(Near(shot.At(320, 490), kRed)) << "its bottom left";
    EXPECT_TRUE(Near(shot.At(125, 1125), kGreen)) << "inside the clip";
    EXPECT_TRUE(Near(shot.At(200, 1125), kBackground)) << "outside the clip";
    EXPECT_TRUE(Near(shot.At(325, 1625), kRed)) << "inside the rect's clip";
    EXPECT_TRUE(Near(shot.At(325, 1700), kBackground)) << "outside the rect's clip";
}

TEST_F(HeadlessRender, TrianglesTextAndArtShowUp) {
    HeadlessRenderBackend backend(resources_);
    engine::TextCache& text = resources_.text();
    RenderFrame frame;
    frame.background = C(kBackground);
    // A red triangle with its right angle at the top left.
    frame.draw.Add({},
                   engine::TrianglesCommand{
                       {}, {{{0, 0}, C(kRed), {}}, {{400, 0}, C(kRed), {}}, {{0, 400}, C(kRed), {}}}, {}});
    // Yellow text in a black box, centred.
    frame.draw.Add({0, 0, 0}, FilledRectCommand{{100, 1000, 1240, 300}, C(kBlack)});
    // The label stays in a variable because the checks below measure its font and text again to
    // learn where the ink may be.
    const engine::TextCommand label{.font = text.Font(engine::fonts::kSans),
                                    .size = 120,
                                    .color = {1, 1, 0, 1},
                                    .text = "Cafe 123",
                                    .box = {100, 1000, 1240, 300},
                                    .hAlign = engine::HAlign::Center,
                                    .vAlign = engine::VAlign::Middle};
    // Order 1 puts the text above its black box, which has order 0 in the same layer.
    frame.draw.Add({0, 1, 0}, label);
    // The cup at its authored size.
    frame.draw.Add({},
                   QuadCommand{.texture = resources_.textures().Load("sprites/placeholder/coffee_cup.svg"),
                               .dst = {600, 2000, 120, 120}});
    // A missing sprite: magenta where it should be.
    render_test::LogCapture log;
    // The log capture begins just before this load, so the single error is the missing sprite's.
    // Load still returns a texture that can be drawn, so a missing file does not stop the frame.
    frame.draw.Add({}, QuadCommand{.texture = resources_.textures().Load("sprites/none/missing.svg"),
                                   .dst = {1000, 2000, 200, 200}});
    EXPECT_EQ(log.errors.size(), 1u);
    backend.Present(std::move(frame));

    const Image shot = Screenshot(backend);
    // The long edge is the line x + y = 400. This point adds up to 200 and is inside; the next
    // adds up to 600 and is outside.
    EXPECT_TRUE(Near(shot.At(100, 100), kRed)) << "inside the triangle";
    EXPECT_TRUE(Near(shot.At(300, 300), kBackground)) << "past its long edge";

    // The text is yellow, centred in its box: ink near the middle, none near the box's ends.
    int yellow = 0, inkLeft = 0, inkRight = 0, inkOutsideTheMiddleBand = 0;
    // The box is centred on column 100 + 620 = 720 and row 1000 + 150 = 1150. Half the measured
    // size on either side of that gives the area the ink must keep to.
    const glm::ivec2 size = text.Measure(label.font, 120, label.text);
    for (int y = 1000; y < 1300; ++y)
        for (int x = 100; x < 1340; ++x) {
            const Rgba8 p = shot.At(x, y);
            // What is not close to black counts as ink, so the blended edges of the letters are
            // held to the limits too. Only nearly pure yellow adds to the count that proves the
            // text was drawn in its colour.
            if (Near(p, kBlack, 10)) continue;
            if (Near(p, {255, 255, 0, 255}, 2)) ++yellow;
            // The extra 2 pixels allow for rounding when the text is placed in its box.
            if (x < 720 - size.x / 2 - 2) ++inkLeft;
            if (x > 720 + size.x / 2 + 2) ++inkRight;
            if (y < 1150 - size.y / 2 - 2 || y > 1150 + size.y / 2 + 2) ++inkOutsideTheMiddleBand;
        }
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(inkLeft, 0);
    EXPECT_EQ(inkRight, 0);
    EXPECT_EQ(inkOutsideTheMiddleBand, 0);

    EXPECT_TRUE(Near(shot.At(660, 2085), {251, 246, 238, 255}, 3)) << "the cup's cream body";
    // Five pixels inside the sprite's destination the art is transparent, so the background must
    // show through. An opaque box around the cup would fail here.
    EXPECT_TRUE(Near(shot.At(605, 2005), kBackground)) << "the art's clear corner";
    // Either of two magenta shades is accepted for this point, 4 pixels inside the corner of the
    // missing sprite.
    const Rgba8 ph = shot.At(1004, 2004);
    EXPECT_TRUE(Near(ph, {255, 0, 255, 255}, 2) || Near(ph, {150, 0, 150, 255}, 2)) << "placeholder";
}

TEST_F(HeadlessRender, WorksWithNoDisplayAtAll) {
    // Nothing here may reach for a video driver or an X server.
    const char* display = std::getenv("DISPLAY");
    // The copy is needed because unsetenv may leave the pointer from getenv invalid.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    HeadlessRenderBackend backend(resources_, {{90, 160}});
    RenderFrame frame;
    frame.background = C(kGreen);
    backend.Present(std::move(frame));
    const Image shot = backend.RenderToImage();
    // The variable is restored before the first ASSERT, since a failing ASSERT leaves the test at
    // once and later tests would then run without it.
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    ASSERT_EQ(shot.width, 90);
    EXPECT_TRUE(Near(shot.At(45, 80), kGreen));
    // Rendering may use SDL, but its video subsystem must still be down at the end.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(HeadlessRender, MatchHeightCanvasFollowsTheScreen) {
    HeadlessRenderBackend backend(resources_, {{1536, 2048}, engine::CanvasFit::MatchHeight});
    // The scale follows the height: 2048 / 2560 = 0.8. The width in canvas units is then 1536 /
    // 0.8 = 1920 instead of the reference 1440.
    EXPECT_FLOAT_EQ(backend.canvasSize().x, 1920);
    RenderFrame frame;
    frame.background = C(kBackground);
    // Canvas columns 1820 to 1919 become pixel columns 1456 to 1535, so 1530 is red and 1400 is
    // not. On a canvas 1440 wide this rectangle would lie wholly outside.
    frame.draw.Add({}, FilledRectCommand{{1820, 0, 100, 100}, C(kRed)});  // the tablet's wider right edge
    backend.Present(std::move(frame));
    const Image shot = backend.RenderToImage();
    ASSERT_EQ(shot.width, 1536);
    EXPECT_TRUE(Near(shot.At(1530, 40), kRed));
    EXPECT_TRUE(Near(shot.At(1400, 40), kBackground));
}
