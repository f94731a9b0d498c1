#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

// One stretch of text with one style, as the markup gives it.
struct RichSpan {
    std::string text;
    bool hasColor = false;  // false: the text's own colour
    Color color{};
    bool bold = false;
    bool operator==(const RichSpan&) const = default;
};

// Splits marked-up text into styled spans. Tags: <b>…</b>, <color=#RRGGBB>, <color=#RRGGBBAA>,
// <color=name> (black, blue, cyan, gray, green, grey, magenta, orange, red, white, yellow) closed by
// </color>. Tags nest. A tag counts only when it is well formed and closed in the right order;
// anything else — an unknown tag, a bad colour, a closing tag with no opening, an opening tag never
// closed, a lone '<' — stays in the text as written. Never fails.
std::vector<RichSpan> ParseRichText(std::string_view text);

}  // namespace engine::ui
