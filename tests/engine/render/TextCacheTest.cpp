/*
 * Checks how text is measured, wrapped, drawn into textures and kept between frames. A font path,
 * or a list of them, becomes a FontId; Measure() turns that with a pixel size and a string into a
 * size, and Render() into an image whose texture lives in the TextureCache the TextCache was built
 * on. That is why each test declares the TextureCache first, and why pixels are read through its
 * RasterFor().
 */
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
    // Twice the font size should give about twice the extent; 1.8 leaves room for rounding to
    // whole pixels.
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
    // A text is as wide as its widest line, so the break makes it narrower than the same words
    // side by side.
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
    // Without this flag a blank image would pass, as the loop compares only fully opaque pixels
    // and leaves the soft glyph edges out.
    bool sawInk = false;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.At(x, y).a == 255) {
                sawInk = true;
                EXPECT_EQ(pixels.At(x, y), (engine::Rgba8{255, 255, 255, 255}));
            }
    EXPECT_TRUE(sawInk);

    // Each round stands for one frame: ask, then EndFrame(). The 30 px text is asked for every
    // time and must keep its very texture, while 200 frames without a request are enough for the
    // 31 px one to go.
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
    // Three kana should take about three times the width of one; twice is a loose lower bound.
    EXPECT_GT(three.x, 2 * one.x);
}

TEST(TextCache, MissingFontWritesOneErrorAndDrawsNothing) {
    // Declared before the caches, so that it is listening when the font fails to load and is the
    // last to go.
    render_test::LogCapture log;
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId font = text.Font("/nowhere/NoSuchFont.ttf");
    EXPECT_EQ(text.Font("/nowhere/NoSuchFont.ttf"), font);
    // Zero in height too, unlike an empty string in a font that loaded, which still has its line
    // height.
    EXPECT_EQ(text.Measure(font, 40, "hello"), glm::ivec2(0, 0));
    EXPECT_FALSE(text.Render(font, 40, "hello").texture);
    // Two Font() calls, a Measure() and a Render() have gone by, so the failure is reported once
    // and not at each use.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("NoSuchFont.ttf"), std::string::npos);
}

TEST(TextCache, AFontOfSeveralFilesDrawsEachCharacterFromTheFirstThatHasItAndEmojiInColour) {
    TextureCache textures;
    TextCache text(textures);
    const engine::FontId sans = text.Font(engine::fonts::kSans);
    const engine::FontId set = text.Font(
        std::vector<std::string>{engine::fonts::kSans, engine::fonts::kJapanese, engine::fonts::kEmoji});
    // A Latin text draws as the first file alone would.
    const engine::TextImage latin = text.Render(set, 40, "Latte");
    EXPECT_EQ(latin.size, text.Render(sans, 40, "Latte").size);
    EXPECT_FALSE(latin.ownColours);
    // Kana the first file lacks come from the second.
    EXPECT_GT(text.Measure(set, 40, "カフェ").x, 2 * text.Measure(set, 40, "カ").x);
    EXPECT_GT(text.Measure(set, 40, "カ").x, 20);

    // The coffee emoji: in colour, at the line's height, not at the emoji file's own size.
    const engine::TextImage cup = text.Render(set, 40, "Latte \xE2\x98\x95\xEF\xB8\x8F");
    ASSERT_TRUE(cup.texture);
    EXPECT_TRUE(cup.ownColours);
    EXPECT_EQ(cup.size.y, text.LineHeight(set, 40));
    // The string adds only a space and one emoji to "Latte". At a 40 px font these should take 30
    // to 70 px, which an emoji left at another size would miss.
    EXPECT_GT(cup.size.x, latin.size.x + 30);
    EXPECT_LT(cup.size.x, latin.size.x + 70);
    const engine::Image& pixels = *textures.RasterFor(cup.texture, 0).image;
    int coloured = 0;
    // Starts where "Latte" ends, so only the space and the emoji are counted. White or grey pixels
    // have equal channels and do not count, nor do those at most half opaque.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = latin.size.x; x < pixels.width; ++x) {
            const engine::Rgba8 p = pixels.At(x, y);
            coloured += p.a > 128 && (p.r != p.g || p.g != p.b);
        }
    EXPECT_GT(coloured, 50);

    // Wrapped and on several lines like a one-file font.
    const glm::ivec2 two = text.Measure(set, 40, "\xF0\x9F\x98\x87 Tea\nカフェ");
    // The first line mixes emoji and Latin and the second is kana, so line breaking has to work
    // across all three files.
    EXPECT_GE(two.y, 2 * text.LineHeight(set, 40));
    const glm::ivec2 wrapped =
        text.Measure(set, 40, "A warm cup \xE2\x98\x95\xEF\xB8\x8F for every guest", 300);
    EXPECT_LE(wrapped.x, 300);
    EXPECT_GE(wrapped.y, 2 * text.LineHeight(set, 40));
}
