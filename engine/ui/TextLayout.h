#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Program.h"
#include "engine/render/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Everything that shapes a text's layout.
struct TextSettings {
    const Font* font = nullptr;  // null: Font::Default()
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    Color color = Color::Black();  // of untagged runs; the alpha is left to the draw
    glm::vec2 rectSize{0, 0};      // canvas units
    float pixelsPerUnit = 1;       // target pixels per canvas unit

    static TextSettings From(const Text& text, glm::vec2 rectSize, float pixelsPerUnit);
};

// A stretch of one font file, style, colour and direction, placed on its line.
struct TextRun {
    std::string text;
    int face = 0;  // index into the font's files
    bool bold = false;
    bool italic = false;
    bool rtl = false;
    Color color{};
    float x = 0;      // pixels from the line's left
    float width = 0;  // pixels
};

struct TextLine {
    std::vector<TextRun> runs;  // left to right as seen
    float x = 0;                // pixels from the rect's left to the line's left
    float y = 0;                // pixels from the rect's top to the line's top
    float width = 0;
    bool rtl = false;  // its paragraph reads right to left
};

struct TextLayout {
    int fontSize = 0;                                  // canvas units, after best fit
    int pixelSize = 0;                                 // the font size the text is rendered at
    float lineHeight = 0, ascent = 0, fontHeight = 0;  // pixels
    std::vector<TextLine> lines;
    glm::vec2 blockSize{0, 0};  // pixels, all lines
    // Every line fits the rect's width and the lines fit its height.
    bool fits = true;
};

// A copy of the text's shape drawn under it (shadows and outlines).
struct TextEffect {
    Color color{};
    std::vector<glm::vec2> offsets;  // canvas units, y up
    bool operator==(const TextEffect&) const = default;
};

struct RenderedText {
    engine::Image image;      // straight RGBA; untagged runs in the settings' colour at full alpha
    glm::vec2 topLeft{0, 0};  // pixels from the rect's top left to the image's
};

// Lays texts out and renders them with SDL_ttf (HarfBuzz shaping). Owns its open fonts.
class TextLayouter {
  public:
    explicit TextLayouter(std::string contentRoot = Program().contentDir);
    ~TextLayouter();
    TextLayouter(const TextLayouter&) = delete;
    TextLayouter& operator=(const TextLayouter&) = delete;

    TextLayout Layout(std::string_view text, const TextSettings& settings);
    RenderedText Render(const TextLayout& layout, const TextSettings& settings,
                        const std::vector<TextEffect>& effects);

    // How many layouts were made (each best-fit search counts once).
    int layoutCount() const { return layoutCount_; }

    struct Impl;  // the open fonts (SDL_ttf), private to the .cpp

  private:
    std::unique_ptr<Impl> impl_;
    int layoutCount_ = 0;
};

}  // namespace engine::ui
