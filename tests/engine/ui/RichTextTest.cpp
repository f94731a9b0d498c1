/*
 * Checks how marked-up text is split into spans of text with a colour and a bold flag. A table
 * pairs inputs with the exact spans expected, covering nesting, merging and malformed tags that
 * must stay visible as text. A second test feeds in cut-off and random strings, for which no exact
 * result is known, and checks only what has to hold for any input.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/ui/RichText.h"

using engine::Color;
using engine::ui::ParseRichText;
using engine::ui::RichSpan;

namespace {

RichSpan Plain(std::string t) {
    return {std::move(t)};
}
// The false says that the span sets no colour of its own; the empty colour after it just fills the
// place before the bold flag.
RichSpan Bold(std::string t) {
    return {std::move(t), false, {}, true};
}
RichSpan Colored(std::string t, Color c, bool bold = false) {
    return {std::move(t), true, c, bold};
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kBlue{0, 0, 1, 1};

struct Case {
    const char* name;
    std::string input;
    std::vector<RichSpan> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class RichTextParse : public testing::TestWithParam<Case> {};

// Whole vectors are compared, so the order, the number of spans and every style count. Text split
// into two spans of equal style would fail, as in the row where two bold pairs give one "ab".
TEST_P(RichTextParse, GivesTheSpansAsWritten) {
    const Case& c = GetParam();
    EXPECT_EQ(ParseRichText(c.input), c.expected) << c.input;
}

// Well-formed rows come first. In the malformed ones only the tags without a proper partner turn
// into text: with crossed tags the colour pair still works, and the bold closer inside it becomes
// part of the red text.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextParse,
    testing::Values(
        Case{"empty", "", {}}, Case{"plain", "Espresso", {Plain("Espresso")}},
        Case{"bold", "<b>Tap</b> here", {Bold("Tap"), Plain(" here")}},
        Case{"rgb", "<color=#FF0000>red</color>", {Colored("red", kRed)}},
        Case{"lower case hex", "<color=#00ff00>g</color>", {Colored("g", kGreen)}},
        Case{"rgba", "<color=#0000FF80>b</color>", {Colored("b", {0, 0, 1, 128 / 255.0f})}},
        Case{"transparent",
             "a<color=#ffffff00>gone</color>b",
             {Plain("a"), Colored("gone", {1, 1, 1, 0}), Plain("b")}},
        Case{"named", "<color=red>!</color>", {Colored("!", kRed)}},
        Case{"line breaks stay in the text", "one\ntwo<b>\nthree</b>", {Plain("one\ntwo"), Bold("\nthree")}},
        Case{"colour inside bold",
             "<b>a<color=#00FF00>b</color>c</b>",
             {Bold("a"), Colored("b", kGreen, true), Bold("c")}},
        Case{"colour inside colour",
             "<color=#FF0000>a<color=#0000FF>b</color>c</color>",
             {Colored("a", kRed), Colored("b", kBlue), Colored("c", kRed)}},
        Case{"same style merges", "<b>a</b><b>b</b>", {Bold("ab")}},
        Case{"an empty pair leaves nothing", "<b></b>", {}},
        Case{"log line",
             "Asset <b><color=red>Coin</color></b> not found",
             {Plain("Asset "), Colored("Coin", kRed, true), Plain(" not found")}},
        // Malformed: shown as written.
        Case{"never closed", "<b>open", {Plain("<b>open")}},
        Case{"closed, never opened", "shut</b>", {Plain("shut</b>")}},
        Case{"short colour", "<color=#FF00>x</color>", {Plain("<color=#FF00>x</color>")}},
        Case{"not hex", "<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
        Case{"empty colour", "<color=>x</color>", {Plain("<color=>x</color>")}},
        Case{"unknown colour name", "<color=teal>x</color>", {Plain("<color=teal>x</color>")}},
        Case{"unknown tag", "<i>x</i> <colour=red>", {Plain("<i>x</i> <colour=red>")}},
        Case{"no closing bracket", "a <b", {Plain("a <b")}},
        Case{"lone brackets", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
        Case{"bracket before a tag", "<<b>x</b>", {Plain("<"), Bold("x")}},
        Case{"crossed tags", "<b><color=red>x</b></color>", {Plain("<b>"), Colored("x</b>", kRed)}},
        Case{"stray closer before a pair",
             "</color><color=red>x</color>",
             {Plain("</color>"), Colored("x", kRed)}},
        Case{"upper-case tag is not ours", "<B>x</B>", {Plain("<B>x</B>")}}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "lower case hex"
        // becomes "lower_case_hex". Names must still differ after this, as duplicate test names
        // are rejected.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Whatever comes in (cut-off tags, random bytes), parsing ends with spans that only hold its text.
TEST(RichTextParse, AnyInputParsesWithoutFailing) {
    // Cutting at each length from 0 to the full size ends the input once inside every part of
    // every tag, the empty string and the whole text included.
    const std::string full = "<b>a<color=#12345678>b<color=red>c</color></b>d</color><";
    std::vector<std::string> inputs;
    for (size_t n = 0; n <= full.size(); ++n) inputs.push_back(full.substr(0, n));
    // A fixed seed repeats the same strings on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    // Mostly characters that tags are built from, so that pieces of markup arise by chance. The
    // bytes above ASCII are drawn singly and often form invalid UTF-8.
    const std::string alphabet = "<>/=#bcolr0fFA \n\xd8\xa7\xe3\x81";
    for (int i = 0; i < 500; ++i) {
        std::string s;
        const int len = static_cast<int>(rng() % 40);
        for (int k = 0; k < len; ++k) s += alphabet[rng() % alphabet.size()];
        inputs.push_back(s);
    }
    for (const std::string& in : inputs) {
        size_t total = 0;
        for (const RichSpan& span : ParseRichText(in)) {
            EXPECT_FALSE(span.text.empty()) << in;
            total += span.text.size();
        }
        // Recognised tags drop out of the text, so the total may be smaller than the input, but
        // never larger, which would mean text was repeated or invented.
        EXPECT_LE(total, in.size()) << in;
    }
}

}  // namespace
