#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

// A font as texts use it: font files tried in order for each character (a Latin font, then one
// with kana and kanji, say), each with an optional bold file. A bold file left empty makes bold
// by thickening the regular one. Content: content/assets/<name>.json of type "Font".
class Font : public DataAsset {
    ENGINE_ASSET(Font)
  public:
    std::vector<std::string> faces;      // absolute, or relative to the content folder
    std::vector<std::string> boldFaces;  // same order; "" or missing: synthesised bold

    // What a text without a font uses: DejaVu Sans, then IPA Gothic for Japanese, then colour emoji.
    static const Font& Default();
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// Text in the element's rect, with the markup of the game's texts when supportRichText is on:
// <b>…</b>, <color=#RRGGBB>…</color> and <color=#RRGGBBAA>…</color> (a fully transparent run still
// takes its room), a few colour names (<color=red>), nesting, and "\n" line breaks. A tag that is
// malformed, unknown or never closed is shown as it is written. Lines wrap at spaces (and between
// Japanese characters); Arabic is shaped and runs right to left. The text is rendered once into a
// texture and laid out again only when something that shapes it changes (not its alpha).
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
  public:
    std::string text;
    AssetRef<Font> font;  // none: Font::Default()
    int fontSize = 40;    // the font size (its em) in canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool supportRichText = true;
    // Best fit: the largest size from min to max at which the whole text fits its rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

    Text() { color = {0.23f, 0.16f, 0.13f, 1}; }
    const Font& fontOrDefault() const { return font ? *font : Font::Default(); }
};

}  // namespace engine::ui
