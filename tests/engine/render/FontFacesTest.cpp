#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FontFaces.h"

namespace {

// Three files as the game ships them: a Latin one that also draws some symbols and smileys in
// black, one for kana and kanji, and a colour emoji one.
std::vector<int> Faces(const std::string& text) {
    engine::FaceChoice choice;
    choice.count = 3;
    choice.provides = [](int face, uint32_t c) {
        const bool emoji = (c >= 0x2600 && c < 0x20000) || c == 0x200D || c == 0x20E3;
        switch (face) {
            case 0:
                return c < 0x2E80 || (c >= 0x1F600 && c <= 0x1F64F) || c == 0xFE0F;
            case 1:
                return c < 0x80 || (c >= 0x3000 && c <= 0x9FFF);
            default:
                return emoji && !(c >= 0x3000 && c <= 0x9FFF);
        }
    };
    choice.colour = [](int face) { return face == 2; };
    choice.neutral = engine::IsNeutral;
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < text.size();) cps.push_back(engine::NextCodePoint(text, i));
    return engine::ChooseFaces(cps, choice);
}

TEST(FontFaces, EachCharacterTakesTheFirstFileThatHasItAndEmojiComeInColour) {
    const struct {
        const char* text;
        std::vector<int> faces;
    } cases[] = {
        {"Tea 日本", {0, 0, 0, 0, 1, 1}},
        {"日本 。", {1, 1, 1, 1}},                     // a space and a mark stay with the kanji
        {"\xF0\x9F\x98\x87 hi", {2, 0, 0, 0}},         // a smiley the Latin file draws in black: colour
        {"\xE2\x98\x95\xEF\xB8\x8F!", {2, 2, 0}},      // coffee shown as emoji, its selector joins it
        {"\xE2\x98\x80 sun", {0, 0, 0, 0, 0}},         // a sun shown as text unless asked
        {"\xE2\x98\x80\xEF\xB8\x8F", {2, 2}},          // ... and asked
        {"\xF0\x9F\x87\xAC\xF0\x9F\x87\xA7", {2, 2}},  // a flag: two regional letters
        {"1\xEF\xB8\x8F\xE2\x83\xA3", {0, 0, 0}},      // a keycap joins its digit
        {"a\nb", {0, 0, 0}},
        {"\xF4\x8F\xBF\xBF", {0}},  // nothing has it
    };
    for (const auto& c : cases) EXPECT_EQ(Faces(c.text), c.faces) << c.text;
}

}  // namespace
