#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// The emoji push texts may name between angle brackets ("<coffee>", "<flag_5>").
enum class Emoji : int {
    smiling_1,
    smiling_2,
    smiling_3,
    smiling_4,
    smiling_5,
    iksDe,
    innocent,
    devil,
    wink,
    smiling_6,
    tasty,
    relief,
    heartEyes,
    sunglasses,
    smirking,
    gem,
    gift,
    money_1,
    money_2,
    money_3,
    hand_1,
    hand_2,
    fire,
    coffee,
    heart_1,
    checkMark,
    exclamation,
    angry,
    megaphone,
    fear,
    cry,
    ok,
    pray,
    plane,
    cross,
    arrow_1,
    car_1,
    car_2,
    sign_1,
    clock_1,
    sun_1,
    cloud_1,
    vege_1,
    leaf_1,
    tree_1,
    star_1,
    moon,
    cookie_1,
    cookie_2,
    santa,
    party,
    balloon,
    camera,
    micro,
    clapper,
    pad,
    machine_1,
    instrument_1,
    finish,
    animal_1,
    animal_2,
    ppl_1,
    police,
    monster_1,
    monster_2,
    monster_3,
    monster_4,
    heart_2,
    bomb,
    zzz,
    bam,
    splash,
    puff,
    poo,
    bicek,
    dymek,
    dizzy,
    sto,
    chart_1,
    chart_2,
    chart_3,
    package,
    letter_1,
    news,
    key,
    lock_1,
    glass_1,
    glass_2,
    lock_2,
    bell,
    weapon_1,
    weapon_2,
    mountain,
    tower,
    land_1,
    liberty,
    vege_2,
    flag_1,
    flag_2,
    flag_3,
    flag_4,
    flag_5,
    flag_6,
    flag_7,
    flag_8,
    flag_9,
    flag_10,
    flag_11,
    flag_12,
};

// Turns emoji tokens of a text into emoji characters (UTF-8) and back.
class EmojiContainer {
  public:
    static constexpr int kCount = 109;
    static const std::array<std::string, kCount>& EMOJIS_CODES();

    // Every "<" and ">" is dropped; a piece that names an emoji becomes its characters. A number
    // counts as an emoji's index only between brackets ("<23>"), so a price standing between two
    // tokens ("<gem>100<gem>") stays a number; a number past the table is never an emoji.
    static std::string ConvertToEmoji(const std::string& textToConvert);
    // Each emoji's characters become "<name>" again.
    static std::string RevealEmojis(const std::string& textToConvert);

    static std::string GetEmoji(Emoji emoji);
    // "" when the piece is no emoji; an emoji's own characters answer themselves.
    static std::string GetEmoji(const std::string& emojiName);
    // A member name (exact case, white space around it ignored), an index 0..108, or an entry.
    static bool IsEmoji(const std::string& value);
    static int GetEmojiIndex(const std::string& emojiCode);
    static bool IsEmojiAFlag(const std::string& value);
    static int GetNumberOfEmojis() { return kCount; }
    // One UTF-16 unit: a surrogate, a symbol (but not $ + < > ^) or the emoji variation selector.
    static bool IsPartOfEmoji(char16_t value);
    static std::string_view Name(Emoji emoji);

  private:
    // The member a piece reads as, numbers included when allowed.
    static std::optional<int> Parse(std::string_view piece, bool numbers);
};
