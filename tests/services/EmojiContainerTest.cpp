#include <gtest/gtest.h>

#include "services/notifications/EmojiContainer.h"

namespace {

const std::string kInnocent = "\U0001F607";
const std::string kCoffee = "\u2615\uFE0F";
const std::string kExclamation = "\u2757\uFE0F";
const std::string kGem = "\U0001F48E";
const std::string kLondon = "\U0001F1EC\U0001F1E7";
const std::string kFlag4 = "\U0001F1E8\U0001F1E6";
const std::string kFlag12 = "\U0001F1EE\U0001F1F9";

TEST(EmojiContainer, ConvertsTokens) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"<innocent> Open your caffeteria<exclamation><coffee>",
         kInnocent + " Open your caffeteria" + kExclamation + kCoffee},
        {"<flag_5>London needs <coffee> <exclamation>",
         kLondon + "London needs " + kCoffee + " " + kExclamation},
        {"Paris needs you <exclamation>", "Paris needs you " + kExclamation},
        {"a <nothing> b", "a nothing b"},      // no such emoji: the brackets go, the word stays
        {"one < two", "one  two"},             // a lone bracket disappears
        {"<Coffee>", "Coffee"},                // letter case counts
        {"< coffee >", kCoffee},               // white space inside the token is dropped
        {"<23>", kCoffee},                     // an index between brackets
        {"<0><108>", "\U0001F601" + kFlag12},  // both ends of the table
        {"<109>", "109"},                      // one past the end is no emoji
        {"<-1>", "-1"},
        {"<99999999999999999999>", "99999999999999999999"},
        {"<gem>100<gem>", kGem + "100" + kGem},  // a price between tokens stays a number
        {"23", "23"},                            // so does a number with no brackets
        {"<gem, coffee>", "gem, coffee"},        // a list of names is not one emoji
        {"<" + kCoffee + ">", kCoffee},          // an emoji's own characters stay
        {"no tokens here", "no tokens here"},
        {"gift", "\U0001F381"},  // a whole text that names an emoji
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(EmojiContainer::ConvertToEmoji(c.in), c.out) << c.in;
}

TEST(EmojiContainer, RevealGivesTheTokensBack) {
    const std::string title = "<flag_1><liberty> New York needs you<exclamation>";
    const std::string converted = EmojiContainer::ConvertToEmoji(title);
    EXPECT_EQ(EmojiContainer::RevealEmojis(converted), title);
    EXPECT_EQ(EmojiContainer::ConvertToEmoji(EmojiContainer::RevealEmojis(converted)), converted);
    // Every entry converts from its name and reveals to it.
    for (int i = 0; i < EmojiContainer::GetNumberOfEmojis(); ++i) {
        const std::string token = "<" + std::string(EmojiContainer::Name(Emoji(i))) + ">";
        EXPECT_EQ(EmojiContainer::RevealEmojis(EmojiContainer::ConvertToEmoji(token)), token);
        EXPECT_EQ(EmojiContainer::GetEmojiIndex(EmojiContainer::GetEmoji(Emoji(i))), i);
    }
}

TEST(EmojiContainer, Queries) {
    EXPECT_EQ(EmojiContainer::GetNumberOfEmojis(), 109);
    EXPECT_EQ(EmojiContainer::GetEmoji(Emoji::coffee), kCoffee);
    EXPECT_EQ(EmojiContainer::GetEmoji(std::string("flag_4")), kFlag4);
    EXPECT_EQ(EmojiContainer::GetEmoji(std::string("nothing")), "");
    EXPECT_EQ(EmojiContainer::GetEmojiIndex("x"), -1);
    EXPECT_TRUE(EmojiContainer::IsEmoji("108"));
    EXPECT_FALSE(EmojiContainer::IsEmoji("109"));
    EXPECT_TRUE(EmojiContainer::IsEmoji(kGem));
    EXPECT_TRUE(EmojiContainer::IsEmojiAFlag(kFlag4));
    EXPECT_FALSE(
        EmojiContainer::IsEmojiAFlag(EmojiContainer::GetEmoji(Emoji::vege_2)));  // 96, next to the flags
    EXPECT_TRUE(EmojiContainer::IsPartOfEmoji(0xD83D));
    EXPECT_TRUE(EmojiContainer::IsPartOfEmoji(0xFE0F));
    EXPECT_TRUE(EmojiContainer::IsPartOfEmoji(0x2615));
    EXPECT_TRUE(EmojiContainer::IsPartOfEmoji(u'='));
    for (char16_t c : {u'$', u'+', u'<', u'>', u'^', u'a', u'1', u' '})
        EXPECT_FALSE(EmojiContainer::IsPartOfEmoji(c));
}

}  // namespace
