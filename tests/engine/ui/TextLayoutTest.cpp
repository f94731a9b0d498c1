/*
 * Exercises text from settings to pixels: the layouter turns marked-up text into lines of runs,
 * each with its place, colour and font file, and then renders that layout to an image. Most tests
 * read sizes, runs and positions straight from the layout; those on transparency, outlines and
 * emoji also render and add up pixels. Expected values are mostly relations between measured
 * values, such as a line staying inside its rect, so they don't depend on exact glyph widths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/TextCache.h"
#include "engine/ui/TextLayout.h"

using namespace engine::ui;

namespace {

// GoogleTest builds a new fixture for each test, so no test sees a layouter that another has used.
class TextLayoutTest : public testing::Test {
  protected:
    // Everything not set here keeps the TextSettings defaults, and tests change single fields
    // afterwards.
    TextSettings Settings(glm::vec2 rect, int size = 40) {
        TextSettings s;
        s.rectSize = rect;
        s.fontSize = size;
        return s;
    }
    // Runs are joined in stored order, which is left to right on screen. For right-to-left text
    // that differs from reading order.
    std::string Joined(const TextLine& line) {
        std::string out;
        for (const TextRun& r : line.runs) out += r.text;
        return out;
    }
    TextLayouter layouter;
};

struct FitCase {
    const char* text;
    glm::vec2 rect;
    int min, max;
};

// The chosen size fits and the next size up does not; a text that never fits takes the minimum,
// and one that always fits the maximum.
TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    const FitCase cases[] = {
        {"Best fit shrinks a long sentence until all of it fits", {600, 200}, 10, 120},
        {"Short", {600, 200}, 10, 120},
        {"Two\nlines", {900, 300}, 8, 200},
        {"Unbreakableverylongword", {300, 400}, 10, 100},
        {"ようこそカフェへ、コーヒーをどうぞ", {500, 250}, 10, 150},
        {"Nothing fits this box", {40, 10}, 12, 60},
        {"Ample room", {1400, 800}, 10, 50},
    };
    for (const FitCase& c : cases) {
        TextSettings s = Settings(c.rect);
        s.bestFit = true;
        s.minSize = c.min;
        s.maxSize = c.max;
        const TextLayout chosen = layouter.Layout(c.text, s);
        ASSERT_GE(chosen.fontSize, c.min) << c.text;
        ASSERT_LE(chosen.fontSize, c.max) << c.text;
        // The chosen size is laid out again as a fixed size in the same rect, so the fit is judged
        // by an ordinary layout and not by the search that picked it.
        TextSettings fixed = Settings(c.rect, chosen.fontSize);
        const bool fits = layouter.Layout(c.text, fixed).fits;
        // The minimum is taken even when it overflows, so only a size above it must fit.
        if (chosen.fontSize > c.min) {
            EXPECT_TRUE(fits) << c.text << " at " << chosen.fontSize;
        }
        if (!fits) {
            EXPECT_EQ(chosen.fontSize, c.min) << c.text;
        }
        // At the maximum there is no larger size to try. Below it, one size up has to overflow, or
        // the search stopped too early.
        if (chosen.fontSize < c.max) {
            fixed.fontSize = chosen.fontSize + 1;
            EXPECT_FALSE(layouter.Layout(c.text, fixed).fits) << c.text << " at " << chosen.fontSize + 1;
        }
    }
    // The loop accepts any size that meets its conditions; these two name the exact result at
    // either end of the range.
    TextSettings s = Settings({40, 10});
    s.bestFit = true;
    s.minSize = 12;
    EXPECT_EQ(layouter.Layout("Nothing fits this box", s).fontSize, 12);
    s = Settings({1400, 800});
    s.bestFit = true;
    s.maxSize = 50;
    EXPECT_EQ(layouter.Layout("Ample room", s).fontSize, 50);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesBetweenJapaneseCharactersAndAtNewlines) {
    // The height of 1000 leaves ample room, so only the width of 400 causes breaks.
    TextSettings s = Settings({400, 1000});
    const TextLayout words = layouter.Layout("one two three four five six", s);
    ASSERT_GT(words.lines.size(), 1u);
    for (const TextLine& l : words.lines) {
        EXPECT_LE(l.width, 400.5f);
        // The space at a break belongs to neither line. Calling front and back needs a line with
        // text, and this sample has no blank ones.
        EXPECT_NE(Joined(l).front(), ' ');
        EXPECT_NE(Joined(l).back(), ' ');
    }

    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout one = layouter.Layout("one two three four five six", s);
    ASSERT_EQ(one.lines.size(), 1u);
    EXPECT_GT(one.lines[0].width, 400);
    EXPECT_FALSE(one.fits);
    // Overflow turns off wrapping but not newlines, and the blank line between "b" and "c" counts
    // as the fourth.
    EXPECT_EQ(layouter.Layout("a\nb\n\nc", s).lines.size(), 4u);

    s.horizontalOverflow = HorizontalWrapMode::Wrap;
    const TextLayout jp = layouter.Layout("ようこそカフェへ。コーヒーをどうぞ。", s);
    ASSERT_GT(jp.lines.size(), 1u);
    for (const TextLine& l : jp.lines) {
        EXPECT_LE(l.width, 400.5f);
        // A search backwards from position 0 can match only at the start, so a result of 0 would
        // mean the line begins with the mark.
        EXPECT_NE(Joined(l).rfind("。", 0), 0u) << "a closing mark starts a line";
    }
}

TEST_F(TextLayoutTest, AFullyTransparentRunKeepsItsRoomAndDrawsNothing) {
    TextSettings s = Settings({2000, 200}, 60);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.color = {0, 0, 0, 1};
    const TextLayout plain = layouter.Layout("abcdef", s);
    const TextLayout hidden = layouter.Layout("ab<color=#ffffff00>cd</color>ef", s);
    ASSERT_EQ(hidden.lines.size(), 1u);
    ASSERT_EQ(hidden.lines[0].runs.size(), 3u);
    // The hidden letters must still take their width. Two pixels of leeway allow for measuring
    // three runs instead of one.
    EXPECT_NEAR(hidden.lines[0].width, plain.lines[0].width, 2);

    const TextRun& gone = hidden.lines[0].runs[1];
    EXPECT_EQ(gone.color.a, 0);
    const RenderedText r = layouter.Render(hidden, s, {});
    ASSERT_FALSE(r.image.empty());
    int seenLeft = 0, seenGone = 0;
    for (int y = 0; y < r.image.height; ++y)
        for (int x = 0; x < r.image.width; ++x) {
            // Image columns count from the image's own left edge; adding topLeft brings them into
            // the coordinates of the runs.
            const float at = r.topLeft.x + static_cast<float>(x);
            const int a = r.image.At(x, y).a;
            // Two pixels are left out at each border so that soft edges of the neighbouring
            // letters don't count as hidden text.
            if (at > gone.x + 2 && at < gone.x + gone.width - 2) seenGone += a;
            if (at < gone.x - 2) seenLeft += a;
        }
    // Without visible ink on the left, a blank image would pass the check for the hidden run.
    EXPECT_GT(seenLeft, 0);
    EXPECT_EQ(seenGone, 0);
}

TEST_F(TextLayoutTest, ArabicRunsRightToLeftAndNumbersStayLeftToRight) {
    TextSettings s = Settings({2000, 200});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Read from the right: "welcome", "3", "cups".
    const TextLayout rtl = layouter.Layout("مرحبا 3 أكواب", s);
    ASSERT_EQ(rtl.lines.size(), 1u);
    const TextLine& line = rtl.lines[0];
    EXPECT_TRUE(line.rtl);
    // Run 0 is the leftmost and so the last word read. The spaces go with the Arabic runs, which
    // is why those are searched for their word while the number must match exactly.
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_TRUE(line.runs[0].rtl);
    EXPECT_NE(line.runs[0].text.find("أكواب"), std::string::npos);
    EXPECT_EQ(line.runs[1].text, "3");
    EXPECT_FALSE(line.runs[1].rtl);
    EXPECT_NE(line.runs[2].text.find("مرحبا"), std::string::npos);
    for (size_t i = 1; i < line.runs.size(); ++i) EXPECT_GT(line.runs[i].x, line.runs[i - 1].x);

    // In a left-to-right line, Arabic words split by a colour still read from the right.
    const TextLayout ltr = layouter.Layout("Menu: مرحبا <color=#ff0000>أكواب</color>", s);
    ASSERT_EQ(ltr.lines.size(), 1u);
    const auto& runs = ltr.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    // The line opens with Latin text, so it runs left to right as a whole, and only the two Arabic
    // runs swap places.
    EXPECT_FALSE(ltr.lines[0].rtl);
    EXPECT_EQ(runs[0].text, "Menu: ");
    EXPECT_EQ(runs[1].color.r, 1);  // the red word, logically last, shows first after "Menu: "
    EXPECT_NE(runs[2].text.find("مرحبا"), std::string::npos);
}

TEST_F(TextLayoutTest, EachCharacterTakesTheFirstFontFileThatHasIt) {
    TextSettings s = Settings({2000, 200});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout mixed = layouter.Layout("Tea 日本", s);  // default: DejaVu, then IPA Gothic
    // A run ends where the font file changes, even though the style is the same throughout.
    ASSERT_EQ(mixed.lines[0].runs.size(), 2u);
    EXPECT_EQ(mixed.lines[0].runs[0].face, 0);
    EXPECT_EQ(mixed.lines[0].runs[1].face, 1);
    EXPECT_EQ(mixed.lines[0].runs[1].text, "日本");

    // The settings hold only a pointer, so this font has to outlive the layout call below.
    Font japanese;
    japanese.faces = {engine::fonts::kJapanese, engine::fonts::kSans};
    s.font = &japanese;
    const TextLayout one = layouter.Layout("Tea 日本", s);
    // Face numbers index the font's own list, so 0 now means the Japanese file. It has the Latin
    // letters too, and as the first match wins, nothing splits the text.
    ASSERT_EQ(one.lines[0].runs.size(), 1u);
    EXPECT_EQ(one.lines[0].runs[0].face, 0);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndTruncationDropsWhatDoesNotFit) {
    TextSettings s = Settings({1000, 400});
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout mid = layouter.Layout("centre", s);
    ASSERT_EQ(mid.lines.size(), 1u);
    // Half of the space left over goes before the line. The vertical check does the same with the
    // block's height, y being measured down from the top of the rect.
    EXPECT_NEAR(mid.lines[0].x, (1000 - mid.lines[0].width) / 2, 0.5f);
    EXPECT_NEAR(mid.lines[0].y, (400 - mid.blockSize.y) / 2, 0.5f);
    s.alignment = TextAnchor::LowerRight;
    const TextLayout low = layouter.Layout("corner", s);
    EXPECT_NEAR(low.lines[0].x + low.lines[0].width, 1000, 0.5f);
    EXPECT_NEAR(low.lines[0].y + low.blockSize.y, 400, 0.5f);

    s = Settings({1000, 100}, 40);
    s.verticalOverflow = VerticalWrapMode::Truncate;
    const TextLayout cut = layouter.Layout("1\n2\n3\n4", s);
    EXPECT_GE(cut.lines.size(), 1u);
    EXPECT_LT(cut.lines.size(), 4u);
    // A block of n lines takes n - 1 line steps plus one font height, so the last line adds no gap
    // below itself.
    EXPECT_LE(static_cast<float>(cut.lines.size() - 1) * cut.lineHeight + cut.fontHeight, 100.5f);
}

TEST_F(TextLayoutTest, OutlineAndShadowWidenTheImageAndFollowTheRunsAlpha) {
    TextSettings s = Settings({1000, 200}, 50);
    s.color = {1, 1, 1, 1};
    const TextLayout l = layouter.Layout("Hi<color=#ffffff00>Hi</color>", s);
    const RenderedText bare = layouter.Render(l, s, {});
    const RenderedText outlined =
        layouter.Render(l, s, {TextEffect{{0, 0, 0, 1}, {{4, 4}, {4, -4}, {-4, 4}, {-4, -4}}}});
    // The four copies reach 4 pixels out on every side, so each dimension grows by 8 and the
    // top-left corner moves out by 4 both ways.
    EXPECT_EQ(outlined.image.width, bare.image.width + 8);
    EXPECT_EQ(outlined.image.height, bare.image.height + 8);
    EXPECT_EQ(outlined.topLeft, bare.topLeft - glm::vec2(4, 4));
    // Dark outline pixels appear around the visible run, none around the transparent one.
    const float hiddenFrom = l.lines[0].x + l.lines[0].runs[1].x;
    int darkVisible = 0, anyHidden = 0;
    for (int y = 0; y < outlined.image.height; ++y)
        for (int x = 0; x < outlined.image.width; ++x) {
            const auto px = outlined.image.At(x, y);
            const float at = outlined.topLeft.x + static_cast<float>(x);
            // The text itself is white, so a dark and nearly opaque pixel can only be outline. The
            // margin of 6 is the outline's reach of 4 plus 2 for soft edges, which also keeps the
            // visible run's outline out of the hidden sum.
            if (at < hiddenFrom - 6 && px.a > 200 && px.r < 60) ++darkVisible;
            if (at > hiddenFrom + 6) anyHidden += px.a;
        }
    EXPECT_GT(darkVisible, 0);
    EXPECT_EQ(anyHidden, 0);

    // Effect offsets count y upwards, so -6 drops the shadow below the text: the image gains 6
    // rows at the bottom and its top-left corner stays.
    const RenderedText shadowed = layouter.Render(l, s, {TextEffect{{0, 0, 0, 0.5f}, {{0, -6}}}});
    EXPECT_EQ(shadowed.image.height, bare.image.height + 6);
    EXPECT_EQ(shadowed.topLeft, bare.topLeft);
}

TEST_F(TextLayoutTest, EmojiComeFromTheColourFileAtTheLinesHeightAndKeepTheirColours) {
    TextSettings s = Settings({2000, 200}, 40);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.color = {0.2f, 0.1f, 0.1f, 1};
    // An angel (which DejaVu also draws, in black), a coffee asked as emoji, and a flag.
    const TextLayout l =
        layouter.Layout("Open \xF0\x9F\x98\x87\xE2\x98\x95\xEF\xB8\x8F \xF0\x9F\x87\xAC\xF0\x9F\x87\xA7", s);
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    // The text, the two pictures together, the space and the flag. The selector after the coffee
    // stays in the pictures' run instead of starting another.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].face, 0);
    EXPECT_EQ(runs[1].face, 2);
    EXPECT_EQ(runs[1].text, "\xF0\x9F\x98\x87\xE2\x98\x95\xEF\xB8\x8F");
    EXPECT_EQ(runs[2].face, 0);  // a text space between pictures, not the emoji file's wide one
    EXPECT_EQ(runs[3].face, 2);
    // Two pictures about as wide as the line is high, not at the emoji file's own 136 pixels.
    EXPECT_GT(runs[1].width, 1.5f * l.fontHeight);
    EXPECT_LT(runs[1].width, 2.5f * l.fontHeight);

    const RenderedText r = layouter.Render(l, s, {});
    // Pictures left at their own size would make the image far taller than the line.
    EXPECT_LE(r.image.height, static_cast<int>(l.fontHeight) + 2);
    int coloured = 0;
    for (int y = 0; y < r.image.height; ++y)
        for (int x = 0; x < r.image.width; ++x) {
            const auto px = r.image.At(x, y);
            // Each match adds 1. The text's blue is 0.1, about 26 of 255, so the limit of 150
            // leaves out the letters.
            coloured += px.a > 128 && px.b > 150;  // the text's colour has little blue; the pictures do
        }
    EXPECT_GT(coloured, 30);
}

}  // namespace
