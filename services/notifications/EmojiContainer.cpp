/*
 * Translates between emoji names, table indices and UTF-8 characters. Two constant tables, one of
 * names and one of code points, share their index with the Emoji enum, and the UTF-8 strings are
 * built from the code points on first use. Parse turns a name or number into an index and
 * GetEmojiIndex does the same for the characters themselves; the lookups and ConvertToEmoji
 * combine the two. RevealEmojis goes the other way by searching a text for each entry's
 * characters.
 */
#include "services/notifications/EmojiContainer.h"

#include <charconv>
#include <vector>

namespace {

// Position is the only link between this table, kCodes and the enum, so an entry has to be added
// or moved in all three at once, with kCount adjusted. A list that is too short still compiles and
// leaves empty names at the end.
constexpr std::array<std::string_view, EmojiContainer::kCount> kNames = {
    "smiling_1", "smiling_2",    "smiling_3", "smiling_4", "smiling_5", "iksDe",       "innocent",
    "devil",     "wink",         "smiling_6", "tasty",     "relief",    "heartEyes",   "sunglasses",
    "smirking",  "gem",          "gift",      "money_1",   "money_2",   "money_3",     "hand_1",
    "hand_2",    "fire",         "coffee",    "heart_1",   "checkMark", "exclamation", "angry",
    "megaphone", "fear",         "cry",       "ok",        "pray",      "plane",       "cross",
    "arrow_1",   "car_1",        "car_2",     "sign_1",    "clock_1",   "sun_1",       "cloud_1",
    "vege_1",    "leaf_1",       "tree_1",    "star_1",    "moon",      "cookie_1",    "cookie_2",
    "santa",     "party",        "balloon",   "camera",    "micro",     "clapper",     "pad",
    "machine_1", "instrument_1", "finish",    "animal_1",  "animal_2",  "ppl_1",       "police",
    "monster_1", "monster_2",    "monster_3", "monster_4", "heart_2",   "bomb",        "zzz",
    "bam",       "splash",       "puff",      "poo",       "bicek",     "dymek",       "dizzy",
    "sto",       "chart_1",      "chart_2",   "chart_3",   "package",   "letter_1",    "news",
    "key",       "lock_1",       "glass_1",   "glass_2",   "lock_2",    "bell",        "weapon_1",
    "weapon_2",  "mountain",     "tower",     "land_1",    "liberty",   "vege_2",      "flag_1",
    "flag_2",    "flag_3",       "flag_4",    "flag_5",    "flag_6",    "flag_7",      "flag_8",
    "flag_9",    "flag_10",      "flag_11",   "flag_12",
};

// Code points of each entry; a second one is the variation selector or the flag's second letter.
constexpr std::array<std::array<char32_t, 2>, EmojiContainer::kCount> kCodes = {{
    {0x1F601},          {0x1F602},          {0x1F603},          {0x1F604},          {0x1F605},
    {0x1F606},          {0x1F607},          {0x1F608},          {0x1F609},          {0x1F60A},
    {0x1F60B},          {0x1F60C},          {0x1F60D},          {0x1F60E},          {0x1F60F},
    {0x1F48E},          {0x1F381},          {0x1F4B0},          {0x1F4B5},          {0x1F4B8},
    {0x1F44C},          {0x1F44D},          {0x1F525},          {0x2615, 0xFE0F},   {0x1F495},
    {0x2705, 0xFE0F},   {0x2757, 0xFE0F},   {0x1F621},          {0x1F4E3},          {0x1F628},
    {0x1F62D},          {0x1F646},          {0x1F64F},          {0x2708, 0xFE0F},   {0x274C, 0xFE0F},
    {0x27A1, 0xFE0F},   {0x1F695},          {0x1F69A},          {0x1F6A7},          {0x23F0, 0xFE0F},
    {0x2600, 0xFE0F},   {0x2601, 0xFE0F},   {0x1F346},          {0x1F340},          {0x1F334},
    {0x1F31F},          {0x1F319},          {0x1F36A},          {0x1F369},          {0x1F385},
    {0x1F389},          {0x1F388},          {0x1F3A5},          {0x1F3A4},          {0x1F3AC},
    {0x1F3AE},          {0x1F3B0},          {0x1F3B8},          {0x1F3C1},          {0x1F411},
    {0x1F41D},          {0x1F46B},          {0x1F46E},          {0x1F47A},          {0x1F479},
    {0x1F47B},          {0x1F47D},          {0x1F494},          {0x1F4A3},          {0x1F4A4},
    {0x1F4A5},          {0x1F4A6},          {0x1F4A8},          {0x1F4A9},          {0x1F4AA},
    {0x1F4AC},          {0x1F4AB},          {0x1F4AF},          {0x1F4C8},          {0x1F4C9},
    {0x1F4CA},          {0x1F4E6},          {0x1F4E9},          {0x1F4F0},          {0x1F511},
    {0x1F512},          {0x1F50E},          {0x1F50D},          {0x1F513},          {0x1F514},
    {0x1F52B},          {0x1F52A},          {0x1F5FB},          {0x1F5FC},          {0x1F5FE},
    {0x1F5FD},          {0x1F351},          {0x1F1FA, 0x1F1F8}, {0x1F1E8, 0x1F1F3}, {0x1F1F5, 0x1F1F1},
    {0x1F1E8, 0x1F1E6}, {0x1F1EC, 0x1F1E7}, {0x1F1F5, 0x1F1F9}, {0x1F1EA, 0x1F1F8}, {0x1F1EF, 0x1F1F5},
    {0x1F1E9, 0x1F1EA}, {0x1F1F7, 0x1F1FA}, {0x1F1F9, 0x1F1F7}, {0x1F1EE, 0x1F1F9},
}};
// Index of flag_1. IsEmojiAFlag takes everything from here to the end of the table as a flag, so a
// new emoji that is no flag has to go before it and move this number.
constexpr int kFirstFlag = 97;

// Appends one code point as one to four bytes: the lead byte tells the length and each following
// byte carries six bits. 0x2615 takes the three-byte branch and gives E2 98 95; 0x1F1F5 takes the
// last one and gives F0 9F 87 B5.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// A fixed ASCII list: unlike std::isspace it ignores the locale and accepts negative char values,
// which UTF-8 bytes can be.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

const std::array<std::string, EmojiContainer::kCount>& EmojiContainer::EMOJIS_CODES() {
    // Built once, at the first call, and kept for the life of the process, so the returned
    // reference stays valid. A zero in kCodes means there is no second code point and is left out.
    static const std::array<std::string, kCount> codes = [] {
        std::array<std::string, kCount> out;
        for (int i = 0; i < kCount; ++i)
            for (char32_t c : kCodes[i])
                if (c) AppendUtf8(out[i], c);
        return out;
    }();
    return codes;
}

std::string_view EmojiContainer::Name(Emoji emoji) {
    // An Emoji can be cast from any int, so the range is checked before the table is read.
    const int i = int(emoji);
    return i >= 0 && i < kCount ? kNames[i] : std::string_view();
}

// Gives the table index, or nothing when the piece is no emoji. Trimming works on the local view
// only, so a caller that gets nothing can still output the piece with its spaces.
std::optional<int> EmojiContainer::Parse(std::string_view piece, bool numbers) {
    while (!piece.empty() && IsSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && IsSpace(piece.back())) piece.remove_suffix(1);
    if (piece.empty()) return std::nullopt;
    for (int i = 0; i < kCount; ++i)
        if (kNames[i] == piece) return i;
    if (!numbers) return std::nullopt;
    std::string_view digits = piece;
    // std::from_chars does not accept a leading plus sign, so it is taken off here. A lone "+"
    // leaves no digits and fails below.
    if (digits.front() == '+') digits.remove_prefix(1);
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole piece has to be digits: "12a" stops early and is refused, as is a number too large
    // for long long. "-5" does parse and falls to the range check.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (value < 0 || value >= kCount) return std::nullopt;
    return int(value);
}

std::string EmojiContainer::GetEmoji(Emoji emoji) {
    const int i = int(emoji);
    return i >= 0 && i < kCount ? EMOJIS_CODES()[i] : std::string();
}

std::string EmojiContainer::GetEmoji(const std::string& emojiName) {
    // Names and numbers are tried first, then the emoji's own characters; IsEmoji accepts by the
    // same two steps.
    if (auto i = Parse(emojiName, true)) return EMOJIS_CODES()[*i];
    const int index = GetEmojiIndex(emojiName);
    return index >= 0 ? EMOJIS_CODES()[index] : std::string();
}

bool EmojiContainer::IsEmoji(const std::string& value) {
    return Parse(value, true).has_value() || GetEmojiIndex(value) >= 0;
}

// Compares the full byte sequence without trimming. An entry with a variation selector matches
// only when the selector is present.
int EmojiContainer::GetEmojiIndex(const std::string& emojiCode) {
    const auto& codes = EMOJIS_CODES();
    for (int i = 0; i < kCount; ++i)
        if (codes[i] == emojiCode) return i;
    return -1;
}

bool EmojiContainer::IsEmojiAFlag(const std::string& value) {
    // Expects the characters, not the name: "flag_1" is not found, and the resulting -1 is below
    // kFirstFlag.
    const int i = GetEmojiIndex(value);
    return i >= kFirstFlag;
}

// Cuts the text at each bracket and translates piece by piece. "<gem>100<gem>" yields an empty
// piece, "gem", "100", "gem" and an empty piece; "100" follows a ">" and so stays a number.
std::string EmojiContainer::ConvertToEmoji(const std::string& textToConvert) {
    std::string out;
    out.reserve(textToConvert.size());
    size_t start = 0;
    bool openedBefore = false;  // the piece follows a "<"
    while (true) {
        const size_t cut = textToConvert.find_first_of("<>", start);
        const std::string_view piece =
            std::string_view(textToConvert)
                .substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        // Both neighbours have to be right: "<23>" becomes the coffee entry, while "<23" without
        // its closing bracket comes out as "23". Names need no brackets to be recognised.
        const bool bracketed = openedBefore && cut != std::string::npos && textToConvert[cut] == '>';
        const std::string pieceText(piece);
        if (auto i = Parse(piece, bracketed))
            out += EMOJIS_CODES()[*i];
        else if (const int entry = GetEmojiIndex(pieceText); entry >= 0)
            out += EMOJIS_CODES()[entry];
        else
            out += piece;
        if (cut == std::string::npos) break;
        openedBefore = textToConvert[cut] == '<';
        // Skips the bracket itself, which is how brackets vanish from the output. After a final
        // bracket start equals the size, which substr accepts, and the last piece is empty.
        start = cut + 1;
    }
    return out;
}

std::string EmojiContainer::RevealEmojis(const std::string& textToConvert) {
    std::string text = textToConvert;
    const auto& codes = EMOJIS_CODES();
    for (int i = 0; i < kCount; ++i) {
        const std::string token = "<" + std::string(kNames[i]) + ">";
        // The search resumes after the inserted token because the text has changed length:
        // coffee's six bytes become the eight characters of "<coffee>". Tokens are plain ASCII, so
        // later passes cannot match inside them.
        for (size_t at = text.find(codes[i]); at != std::string::npos;
             at = text.find(codes[i], at + token.size()))
            text.replace(at, codes[i].size(), token);
    }
    return text;
}

bool EmojiContainer::IsPartOfEmoji(char16_t c) {
    // Emoji above 0xFFFF arrive as two UTF-16 units, and either half counts when tested alone.
    if (c >= 0xD800 && c <= 0xDFFF) return true;
    if (c == 0xFE0F) return true;
    // ASCII characters not listed here, letters and digits among them, match none of the later
    // tests and end as false.
    switch (c) {
        case u'$':
        case u'+':
        case u'<':
        case u'>':
        case u'^':
            return false;
        case u'=':
        case u'`':
        case u'|':
        case u'~':
            return true;
        default:
            break;
    }
    // Latin-1 symbols.
    for (char16_t s :
         {0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA8, 0xA9, 0xAC, 0xAE, 0xAF, 0xB0, 0xB1, 0xB4, 0xB8, 0xD7, 0xF7})
        if (c == s) return true;
    // The symbol blocks of the basic plane that emoji and dingbats come from (currency, letterlike,
    // arrows, maths, technical, boxes, shapes, miscellaneous symbols, dingbats); their few brackets and
    // numbers are not symbols.
    if (c >= 0x2768 && c <= 0x2793) return false;
    // Like the range above, these two lie inside a block accepted below, so they have to be turned
    // away first.
    if (c == 0x2329 || c == 0x232A) return false;
    return (c >= 0x20A0 && c <= 0x20C0) || (c >= 0x2190 && c <= 0x23FF) || (c >= 0x2500 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0x3297 || c == 0x3299 || c == 0x2122 || c == 0x2139;
}
