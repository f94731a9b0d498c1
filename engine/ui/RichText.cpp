/*
 * Turns marked-up text into styled spans in three passes. The first cuts the input into text runs
 * and well-formed tags, the second pairs closing tags with opening ones through a stack of token
 * indices, and the third walks the tokens with a stack of styles and appends text under the style
 * on top. Pairing has to finish before the third pass, because an opening tag counts only once its
 * closing tag has been found. Tokens are views into the caller's string; the characters are copied
 * only when they reach a span.
 */
#include "engine/ui/RichText.h"

#include <optional>

namespace engine::ui {
namespace {

enum class TagKind { Bold, Color };

struct Token {
    enum class Type { Text, Open, Close } type = Type::Text;
    TagKind kind = TagKind::Bold;
    Color color{};
    std::string_view text;  // as written, shown when the tag does not count
    bool matched = false;
};

// Returns -1 for a character that is not a hex digit, which ParseColor tests before combining two
// digits.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Names match exactly, in lower case, and an empty value matches none. For example "#FF8000" gives
// red 1, green 128/255 (about 0.5), blue 0 and alpha 1.
std::optional<Color> ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // Alpha starts at 1 so that the six-digit form, which fills only three channels, comes out
        // opaque.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < (v.size() - 1) / 2; ++i) {
            const int hi = Hex(v[1 + i * 2]), lo = Hex(v[2 + i * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
    };
    for (const Named& n : kNames)
        if (n.name == v) return n.color;
    return std::nullopt;
}

// The tag starting at text[at] == '<', or nullopt when what follows is not one of ours.
std::optional<Token> ReadTag(std::string_view text, size_t at) {
    const size_t end = text.find('>', at + 1);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(at + 1, end - at - 1);
    // A second '<' before the '>' means this one is a lone character. In "<<b>" the first '<' is
    // refused here, and the caller's scan then reads "<b>" from the second.
    if (body.find('<') != std::string_view::npos) return std::nullopt;
    Token t;
    t.text = text.substr(at, end - at + 1);
    if (body == "b") {
        t.type = Token::Type::Open;
        t.kind = TagKind::Bold;
    } else if (body == "/b") {
        t.type = Token::Type::Close;
        t.kind = TagKind::Bold;
    } else if (body == "/color") {
        t.type = Token::Type::Close;
        t.kind = TagKind::Color;
    } else if (body.substr(0, 6) == "color=") {
        const auto c = ParseColor(body.substr(6));
        if (!c) return std::nullopt;
        t.type = Token::Type::Open;
        t.kind = TagKind::Color;
        t.color = *c;
    } else {
        return std::nullopt;
    }
    return t;
}

}  // namespace

std::vector<RichSpan> ParseRichText(std::string_view text) {
    std::vector<Token> tokens;
    // Start of the text not yet put in a token; flush emits from here up to a tag or the end, and
    // nothing when that stretch is empty.
    size_t runStart = 0;
    auto flush = [&](size_t upTo) {
        if (upTo > runStart)
            tokens.push_back(
                Token{Token::Type::Text, TagKind::Bold, {}, text.substr(runStart, upTo - runStart)});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        auto tag = ReadTag(text, i);
        // runStart stays put, so a '<' that opens no tag remains part of the surrounding run.
        if (!tag) continue;
        flush(i);
        tokens.push_back(*tag);
        // One less than the tag's length, since the loop's own increment steps over the last
        // character.
        i += tag->text.size() - 1;
        runStart = i + 1;
    }
    flush(text.size());

    // A closing tag pairs with the innermost open one of its kind only when nothing else is open
    // inside it; a pair that does not form stays as text.
    std::vector<size_t> open;
    // In "<b><color=red>x</b></color>" the </b> finds the colour tag on top and stays unmatched,
    // then </color> pairs. The result is a plain "<b>" followed by a red "x</b>".
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.type == Token::Type::Open) open.push_back(i);
        if (t.type == Token::Type::Close && !open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    std::vector<RichSpan> spans;
    struct Style {
        bool hasColor = false;
        Color color{};
        int bold = 0;
    };
    // The plain style at the bottom is not popped, so styles.back() is valid throughout.
    std::vector<Style> styles{Style{}};
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Style& s = styles.back();
        // Joins a piece to the previous span when the style is the same, so "a<b></b>b" gives the
        // single span "ab". Colours are compared only when both pieces have one.
        if (!spans.empty()) {
            RichSpan& last = spans.back();
            if (last.hasColor == s.hasColor && (!s.hasColor || last.color == s.color) &&
                last.bold == (s.bold > 0)) {
                last.text += piece;
                return;
            }
        }
        spans.push_back(RichSpan{std::string(piece), s.hasColor, s.hasColor ? s.color : Color{}, s.bold > 0});
    };
    for (const Token& t : tokens) {
        if (t.type == Token::Type::Text || !t.matched) {
            append(t.text);
            continue;
        }
        if (t.type == Token::Type::Open) {
            // Starts from a copy of the enclosing style, so bold inside a colour keeps that
            // colour; the closing tag restores the outer style by popping.
            Style s = styles.back();
            if (t.kind == TagKind::Bold)
                ++s.bold;
            else {
                s.hasColor = true;
                s.color = t.color;
            }
            styles.push_back(s);
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return spans;
}

}  // namespace engine::ui
