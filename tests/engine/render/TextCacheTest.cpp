#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/TextCache.h"

using engine::TextCache;
using engine::TextureCache;

TEST(TextCache, MeasurementGrowsWithTheStringAndTheSize) {
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId sans = text.Font(engine::fonts::kSans);
    const glm::ivec2 one = text.Measure(sans, 48, "1");
    const glm::ivec2 more = text.Measure(sans, 48, "1 000 000");
    const glm::ivec2 bigger = text.Measure(sans, 96, "1 000 000");
    EXPECT_GT(one.x, 0);
    EXPECT_GT(more.x, one.x);
    EXPECT_EQ(more.y, one.y) << "one line is one line high";
    EXPECT_GT(bigger.x, more.x * 1.8);
    EXPECT_GT(bigger.y, more.y * 1.8);
    EXPECT_EQ(text.Measure(sans, 48, "").x, 0);
    EXPECT_EQ(text.Measure(sans, 48, "").y, text.LineHeight(sans, 48))
        << "an empty line still takes its height";
    // What is measured is what is rendered.
    EXPECT_EQ(text.Render(sans, 48, "1 000 000").size, more);
}

TEST(TextCache, WrappingBreaksAtTheWidthAndAtNewlines) {
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId sans = text.Font(engine::fonts::kSans);
    const std::string sentence = "A warm cup of coffee for every guest who walks in";
    const glm::ivec2 line = text.Measure(sans, 40, sentence);
    const glm::ivec2 wrapped = text.Measure(sans, 40, sentence, 400);
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GE(wrapped.y, 3 * line.y);
    const glm::ivec2 twoLines = text.Measure(sans, 40, "Open\nClosed");
    EXPECT_GE(twoLines.y, 2 * line.y);
    EXPECT_LT(twoLines.x, text.Measure(sans, 40, "Open Closed").x);
}

TEST(TextCache, RendersOnceAndKeepsWhatIsStillAskedFor) {
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId sans = text.Font(engine::fonts::kSans);
    const engine::TextImage a = text.Render(sans, 30, "Espresso");
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(text.Render(sans, 30, "Espresso").texture, a.texture);
    EXPECT_NE(text.Render(sans, 31, "Espresso").texture, a.texture);
    // Glyphs are white so that the draw's tint colours them.
    const engine::Image& pixels = *textures.RasterFor(a.texture, 0).image;
    bool sawInk = false;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y).a == 255) {
                sawInk = true;
                EXPECT_EQ(pixels.At(x, y), (engine::Rgba8{255, 255, 255, 255}));
            }
    EXPECT_TRUE(sawInk);

    for (int frame = 0; frame < 200; ++frame) {
        text.Render(sans, 30, "Espresso");  // drawn every frame
        text.EndFrame();
    }
    EXPECT_EQ(text.Render(sans, 30, "Espresso").texture, a.texture);
    EXPECT_EQ(text.CachedCount(), 1u) << "the 31 px one was not asked for and went";
    EXPECT_NE(textures.Find(a.texture), nullptr);
}

TEST(TextCache, JapaneseFontRendersKana) {
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId gothic = text.Font(engine::fonts::kJapanese);
    const glm::ivec2 one = text.Measure(gothic, 40, "カ");
    const glm::ivec2 three = text.Measure(gothic, 40, "カフェ");
    EXPECT_GT(one.x, 20);
    EXPECT_GT(three.x, 2 * one.x);
}

TEST(TextCache, MissingFontWritesOneErrorAndDrawsNothing) {
    render_test::LogCapture log;
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId font = text.Font("/nowhere/NoSuchFont.ttf");
    EXPECT_EQ(text.Font("/nowhere/NoSuchFont.ttf"), font);
    EXPECT_EQ(text.Measure(font, 40, "hello"), glm::ivec2(0, 0));
    EXPECT_FALSE(text.Render(font, 40, "hello").texture);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("NoSuchFont.ttf"), std::string::npos);
}
