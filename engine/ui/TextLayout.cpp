/*
 * Turns a string into positioned lines of same-font runs, then paints those lines and their effect
 * copies into one image. Layout first makes a size-independent table of characters, font files,
 * directions and break points, and a job then measures and wraps that table at one pixel size, or
 * at several during a best-fit search. Render takes the finished layout and draws its runs again
 * with the same fonts, so it needs the settings the layout was made with. Both steps share a cache
 * of open fonts whose text direction is changeable state, set anew before text is measured or
 * drawn.
 */
#include "engine/ui/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/FontFaces.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

constexpr int kMaxPixelSize = 1024;
constexpr int kMaxImageSide = 8192;

bool IsRtl(uint32_t c) {
    // These digit ranges lie inside the 0x0590 to 0x08FF block tested below, so they must be ruled
    // out first: 0x0665 gives false, while the letter 0x0645 gives true.
    if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9))
        return false;  // digits run left to right
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjk(uint32_t c) {
    // Hangul syllables, from 0xAC00 on, are outside these ranges, so Korean text breaks at its
    // spaces like Latin text.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}
// Closing marks that never start a line.
bool NoBreakBefore(uint32_t c) {
    // Full-width marks such as 0x3002 also count as CJK, which would allow a break on either side
    // of them. Prepare asks this function so that they stay with what comes before.
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case '.':
        case ',':
        case '!':
        case '?':
        case ')':
        case ':':
        case ';':
            return true;
        default:
            return false;
    }
}

// One code point of the text. Its index in Prepared::chars is the position that tokens, paragraphs
// and line ranges are counted in, while byte and len lead back to the UTF-8 text.
struct Char {
    uint32_t cp = 0;
    uint32_t byte = 0, len = 0;  // in Prepared::all
    // Span indexes Prepared::spans, and face indexes the font's faces and, where there is one, the
    // matching entry of boldFaces.
    int span = 0;
    int face = 0;
    bool rtl = false;
};

// A piece that wrapping never splits. "ab  cd" gives {0, 2, 4} and {4, 6, 6}; the word's width
// decides whether it fits, and the spaces count only towards what follows.
struct Token {
    int begin = 0, wordEnd = 0, end = 0;  // chars; [wordEnd, end) are trailing spaces
};

// An empty paragraph has begin equal to end and no tokens, yet it still becomes an empty line that
// takes up height.
struct Paragraph {
    int begin = 0, end = 0;  // chars, without the '\n'
    bool rtl = false;
    std::vector<Token> tokens;
};

// What does not depend on the size: characters, faces, directions, break points.
struct Prepared {
    std::string all;
    std::vector<RichSpan> spans;
    std::vector<Char> chars;
    std::vector<Paragraph> paragraphs;
};

}  // namespace

// Owns the font handles and remembers per file what was learnt about it. Other code gets borrowed
// pointers that stay valid until this object is destroyed, since no entry is dropped earlier.
struct TextLayouter::Impl {
    std::string root;
    bool started = false;
    std::unordered_map<std::string, TTF_Font*> open;
    std::unordered_set<std::string> broken;
    std::unordered_map<std::string, int> strikes;  // per file: its one bitmap size, 0 when scalable

    ~Impl() {
        // The fonts must be closed before TTF_Quit shuts the library down.
        for (auto& [key, f] : open) TTF_CloseFont(f);
        if (started) TTF_Quit();
    }

    std::string Resolve(const std::string& path) const {
        return std::filesystem::path(path).is_relative() ? (std::filesystem::path(root) / path).string()
                                                         : path;
    }

    TTF_Font* Get(const std::string& file, int px, int style) {
        if (!started) return nullptr;
        // Clamping comes before the key is built, so sizes 2000 and 1024 share one handle.
        px = std::clamp(px, 1, kMaxPixelSize);
        // The style is part of the key because it is set on the handle itself: "a.ttf#32#0" and
        // "a.ttf#32#1" are two separate fonts, and neither has to be restyled between uses.
        const std::string key = file + '#' + std::to_string(px) + '#' + std::to_string(style);
        if (auto it = open.find(key); it != open.end()) return it->second;
        if (broken.count(file)) return nullptr;
        const std::string path = Resolve(file);
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        if (!f) {
            // The failure is kept per file, not per size, so a missing file is tried and logged
            // once rather than at each measurement. Handles already open for that file are still
            // found above.
            broken.insert(file);
            Log::Error("font cannot be opened: " + path + " (" + TTF_GetError() + "); its text is not drawn");
            return nullptr;
        }
        TTF_SetFontStyle(f, style);
        open.emplace(key, f);
        return f;
    }

    // The height of a bitmap file's one size (a colour emoji font), 0 for a scalable file.
    int StrikeHeight(const Font& font, int face) {
        if (face < 0 || face >= static_cast<int>(font.faces.size())) return 0;
        const std::string& file = font.faces[face];
        if (auto it = strikes.find(file); it != strikes.end()) return it->second;
        // Opens the file at two sizes to tell a fixed bitmap from a scalable outline. It calls Get
        // and not FontFor, because FontFor itself asks for the strike height and would recurse.
        const int h = FixedStrikeHeight(Get(file, 16, 0), Get(file, 64, 0));
        strikes.emplace(file, h);
        return h;
    }

    // Picks the handle for one face and style. A face index out of range gives null, which
    // measures as zero width and is skipped by Render.
    TTF_Font* FontFor(const Font& font, int face, int px, bool bold, bool italic) {
        if (face < 0 || face >= static_cast<int>(font.faces.size())) return nullptr;
        // A bitmap file is drawn as it is: no made-up bold or slant on its pictures.
        if (StrikeHeight(font, face) > 0) return Get(font.faces[face], 16, 0);  // one size whatever asked
        // The list of bold files may be shorter than the list of faces or have empty entries;
        // those faces fall back to a bold made from the regular file.
        const bool boldFile =
            bold && face < static_cast<int>(font.boldFaces.size()) && !font.boldFaces[face].empty();
        const std::string& file = boldFile ? font.boldFaces[face] : font.faces[face];
        // The bold flag is left off when a real bold file is used, or its strokes would be
        // thickened a second time. Italic is made from the chosen file by slanting.
        const int style = (bold && !boldFile ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        return Get(file, px, style);
    }

    // How much a face's glyphs are shrunk at a pixel size: a bitmap file is brought to the height of
    // the font's first file; every other file draws at the size itself.
    float Scale(const Font& font, int face, int px) {
        // With a strike of 128 pixels and a first scalable file 32 pixels high, the factor is 32 /
        // 128 = 0.25. The cap at 1 means bitmaps are never enlarged, and the pixel size stands in
        // when no scalable file opens.
        const int strike = StrikeHeight(font, face);
        if (strike <= 0) return 1;
        TTF_Font* first = nullptr;
        for (int f = 0; f < static_cast<int>(font.faces.size()) && !first; ++f)
            if (StrikeHeight(font, f) == 0) first = FontFor(font, f, px, false, false);
        const float target = first ? static_cast<float>(TTF_FontHeight(first)) : static_cast<float>(px);
        return std::min(1.0f, target / static_cast<float>(strike));
    }

    float MeasureRun(const Font& font, int face, int px, bool bold, bool italic, const std::string& text,
                     bool rtl, uint32_t firstCp) {
        // The text is measured at the handle's own size and the result is scaled, just as Render
        // shrinks the drawn surface, so placement and picture agree.
        return static_cast<float>(Measure(FontFor(font, face, px, bold, italic), text, rtl, firstCp)) *
               Scale(font, face, px);
    }

    bool Provides(const Font& font, int face, uint32_t cp) {
        // Which characters a file has does not depend on the size, so one fixed size serves the
        // question and keeps the cache small.
        TTF_Font* f = FontFor(font, face, 32, false, false);
        return f && TTF_GlyphIsProvided32(f, cp);
    }

    static void SetDirection(TTF_Font* f, bool rtl, uint32_t firstCp) {
        // The direction and script stay on the shared handle until changed, so left-to-right runs
        // have to set them too; otherwise they would be shaped with what an earlier right-to-left
        // run left behind.
        TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(f, !rtl ? "Zzzz" : (firstCp >= 0x0590 && firstCp <= 0x05FF) ? "Hebr" : "Arab");
    }

    int Measure(TTF_Font* f, const std::string& text, bool rtl, uint32_t firstCp) {
        // A missing font, an empty text or a failed measurement counts as zero width, so layout
        // goes on without the run instead of stopping.
        if (!f || text.empty()) return 0;
        SetDirection(f, rtl, firstCp);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return w;
    }
};

TextSettings TextSettings::From(const Text& t, glm::vec2 rectSize, float pixelsPerUnit) {
    TextSettings s;
    // The font is borrowed, not copied, so it must outlive the settings.
    s.font = &t.fontOrDefault();
    s.fontSize = t.fontSize;
    s.fontStyle = t.fontStyle;
    s.alignment = t.alignment;
    s.lineSpacing = t.lineSpacing;
    s.richText = t.supportRichText;
    s.bestFit = t.resizeTextForBestFit;
    s.minSize = t.resizeTextMinSize;
    s.maxSize = t.resizeTextMaxSize;
    s.horizontalOverflow = t.horizontalOverflow;
    s.verticalOverflow = t.verticalOverflow;
    s.color = t.color;
    s.rectSize = rectSize;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

TextLayouter::TextLayouter(std::string contentRoot) : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(contentRoot);
    // If the library does not start, Get returns null for all files, layouts come out without
    // lines, and the destructor leaves TTF_Quit alone.
    if (TTF_Init() == 0)
        impl_->started = true;
    else
        Log::Error(std::string("the font library did not start: ") + TTF_GetError());
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
TextLayouter::~TextLayouter() = default;

namespace {

// Does the work that is the same at any size, so a best-fit search runs it once and then measures
// its result repeatedly.
Prepared Prepare(std::string_view text, const TextSettings& s, const Font& font, TextLayouter::Impl& impl) {
    Prepared p;
    if (s.richText)
        p.spans = ParseRichText(text);
    else if (!text.empty())
        p.spans.push_back(RichSpan{std::string(text)});
    // Joins the spans into one string while recording where each character lies in it. Offsets are
    // relative to `all`, so a run can later be cut out with a single substr.
    for (size_t si = 0; si < p.spans.size(); ++si) {
        const std::string& t = p.spans[si].text;
        const uint32_t base = static_cast<uint32_t>(p.all.size());
        p.all += t;
        for (size_t i = 0; i < t.size();) {
            const size_t at = i;
            Char c;
            // NextCodePoint moves i past the character, so the difference from `at` is its byte
            // length: a two-byte letter at 3 leaves i at 5 and len at 2.
            c.cp = NextCodePoint(t, i);
            c.byte = base + static_cast<uint32_t>(at);
            c.len = static_cast<uint32_t>(i - at);
            c.span = static_cast<int>(si);
            // A carriage return gets no Char, so "\r\n" ends a paragraph just as "\n" does.
            if (c.cp == '\r') continue;
            p.chars.push_back(c);
        }
    }
    // Faces: the first file that has the character; marks and spaces stay with their neighbour,
    // and emoji come from a colour file.
    FaceChoice choice;
    // The callbacks capture the font and the cache by reference, and are used only while the faces
    // are being chosen below.
    choice.count = static_cast<int>(font.faces.size());
    choice.provides = [&](int face, uint32_t cp) { return impl.Provides(font, face, cp); };
    choice.colour = [&](int face) { return impl.StrikeHeight(font, face) > 0; };
    choice.neutral = IsNeutral;
    std::vector<uint32_t> cps;
    cps.reserve(p.chars.size());
    for (const Char& c : p.chars) cps.push_back(c.cp);
    // The answer is read back by position, so the code points must be in the same order and number
    // as chars.
    const std::vector<int> faces = ChooseFaces(cps, choice);
    for (size_t i = 0; i < p.chars.size(); ++i) p.chars[i].face = faces[i];
    // Paragraphs, their reading direction from the first strong letter, and each character's.
    const int n = static_cast<int>(p.chars.size());
    // The test is <= so that a final newline opens one more, empty paragraph: "a\n" has n = 2 and
    // gives [0, 1) and [2, 2). An empty text gives one empty paragraph.
    for (int begin = 0; begin <= n;) {
        int end = begin;
        while (end < n && p.chars[end].cp != '\n') ++end;
        Paragraph para;
        para.begin = begin;
        para.end = end;
        // A paragraph with no strong character stays left to right.
        for (int i = begin; i < end; ++i)
            if (!IsNeutral(p.chars[i].cp)) {
                para.rtl = IsRtl(p.chars[i].cp);
                break;
            }
        for (int i = begin; i < end; ++i) {
            Char& c = p.chars[i];
            if (!IsNeutral(c.cp)) {
                c.rtl = IsRtl(c.cp);
                continue;
            }
            // A neutral between two letters of one direction takes it; otherwise the paragraph's.
            int before = -1, after = -1;
            // The searches stop at the paragraph's ends and leave -1 when no letter is found. A
            // space between two Latin words in a right-to-left paragraph finds 0 on both sides and
            // stays left to right, which keeps the words in one run.
            for (int k = i - 1; k >= begin && before < 0; --k)
                if (!IsNeutral(p.chars[k].cp)) before = IsRtl(p.chars[k].cp) ? 1 : 0;
            for (int k = i + 1; k < end && after < 0; ++k)
                if (!IsNeutral(p.chars[k].cp)) after = IsRtl(p.chars[k].cp) ? 1 : 0;
            c.rtl = (before >= 0 && before == after) ? before == 1 : para.rtl;
        }
        // Break points: after spaces, and around characters of scripts without spaces.
        for (int i = begin; i < end;) {
            Token t{i, i, i};
            int k = i;
            // A CJK character is a token of its own plus any closing marks after it: two
            // ideographs with 0x3002 between them give {0, 2, 2} and {2, 3, 3}.
            if (IsCjk(p.chars[k].cp)) {
                ++k;
                while (k < end && NoBreakBefore(p.chars[k].cp) && !IsSpace(p.chars[k].cp)) ++k;
            } else {
                // Other words run on to a space or to a CJK character that may start a line, so
                // Latin text followed directly by an ideograph can break between the two.
                while (k < end && !IsSpace(p.chars[k].cp) &&
                       !(IsCjk(p.chars[k].cp) && k > i && !NoBreakBefore(p.chars[k].cp)))
                    ++k;
            }
            t.wordEnd = k;
            while (k < end && IsSpace(p.chars[k].cp)) ++k;
            t.end = k;
            // A token must hold at least one character, since i jumps to its end and an empty one
            // would keep the loop in place.
            if (t.end == t.begin) t.end = t.wordEnd = t.begin + 1;
            para.tokens.push_back(t);
            i = t.end;
        }
        p.paragraphs.push_back(std::move(para));
        begin = end + 1;
    }
    return p;
}

struct Style {
    bool bold = false, italic = false;
};

// Tells whether two neighbours can be measured and drawn in one call. Comparing the spans also
// keeps colours and bold tags apart.
bool SameRun(const Char& a, const Char& b) {
    return a.span == b.span && a.face == b.face && a.rtl == b.rtl;
}

}  // namespace

namespace {
// The measuring and wrapping for one prepared text. It holds references to the locals of Layout,
// so it must not outlive that call.
struct LayoutJob {
    const Prepared& p;
    const TextSettings& s;
    const Font& font;
    TextLayouter::Impl& impl;
    Style base;

    bool Bold(const Char& c) const { return base.bold || p.spans[c.span].bold; }

    // Width in pixels of chars [c0, c1), measured run by run.
    float Width(int c0, int c1, int px) const {
        float w = 0;
        for (int i = c0; i < c1;) {
            int j = i + 1;
            while (j < c1 && SameRun(p.chars[i], p.chars[j])) ++j;
            const Char& a = p.chars[i];
            const std::string piece = p.all.substr(a.byte, p.chars[j - 1].byte + p.chars[j - 1].len - a.byte);
            w += impl.MeasureRun(font, a.face, px, Bold(a), base.italic, piece, a.rtl, a.cp);
            i = j;
        }
        return w;
    }

    // Builds one line from chars [c0, c1). Trailing spaces are dropped first so that they do not
    // shift centred or right-aligned text; the runs are then cut in reading order and rearranged
    // into the order they are seen in.
    TextLine MakeLine(int c0, int c1, bool rtl, int px) const {
        TextLine line;
        line.rtl = rtl;
        while (c1 > c0 && IsSpace(p.chars[c1 - 1].cp)) --c1;
        std::vector<int> levels;
        for (int i = c0; i < c1;) {
            int j = i + 1;
            while (j < c1 && SameRun(p.chars[i], p.chars[j])) ++j;
            const Char& a = p.chars[i];
            TextRun run;
            run.text = p.all.substr(a.byte, p.chars[j - 1].byte + p.chars[j - 1].len - a.byte);
            run.face = a.face;
            run.bold = Bold(a);
            run.italic = base.italic;
            run.rtl = a.rtl;
            const RichSpan& span = p.spans[a.span];
            // Untagged runs are given alpha 1 whatever the settings say, and tagged runs keep the
            // alpha of their tag.
            run.color = span.hasColor ? span.color : Color{s.color.r, s.color.g, s.color.b, 1};
            run.width = impl.MeasureRun(font, a.face, px, run.bold, run.italic, run.text, a.rtl, a.cp);
            line.runs.push_back(std::move(run));
            // Embedding levels: the paragraph's direction is even, the other odd above it.
            levels.push_back(rtl ? (a.rtl ? 1 : 2) : (a.rtl ? 1 : 0));
            i = j;
        }
        // From the highest level down, reverse every stretch at that level or above.
        const int top = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
        // In a right-to-left paragraph, runs A B C D with levels 1 2 2 1 first become A C B D,
        // then D B C A: the left-to-right pair B C reads forward again inside the reversed line.
        for (int level = top; level >= 1; --level)
            for (size_t i = 0; i < levels.size();) {
                if (levels[i] < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < levels.size() && levels[j] >= level) ++j;
                std::reverse(line.runs.begin() + static_cast<long>(i),
                             line.runs.begin() + static_cast<long>(j));
                // The levels move along with their runs, because the next pass looks for stretches
                // by their current position.
                std::reverse(levels.begin() + static_cast<long>(i), levels.begin() + static_cast<long>(j));
                i = j;
            }
        // Positions are given out after the reordering, so x grows from left to right as seen.
        float x = 0;
        for (TextRun& r : line.runs) {
            r.x = x;
            x += r.width;
        }
        line.width = x;
        return line;
    }

    // Makes the complete layout for one size in canvas units. The best-fit search calls it for
    // each size it tries and reads `fits`.
    TextLayout At(int size) const {
        TextLayout out;
        out.fontSize = size;
        // Size 20 at 1.5 pixels per unit gives 30. The layout records the clamped value, and
        // Render opens its fonts at exactly that size.
        out.pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(size) * s.pixelsPerUnit)),
                                   1, kMaxPixelSize);
        const int px = out.pixelSize;
        TTF_Font* f0 = nullptr;
        // Line metrics come from the first scalable file that opens, because a bitmap file's
        // metrics belong to its own fixed size.
        for (int face = 0; face < static_cast<int>(font.faces.size()) && !f0; ++face)
            if (impl.StrikeHeight(font, face) == 0) f0 = impl.FontFor(font, face, px, base.bold, base.italic);
        // With no usable font or no characters there are no lines, and `fits` keeps its default of
        // true.
        if (!f0 || p.chars.empty()) return out;
        out.ascent = static_cast<float>(TTF_FontAscent(f0));
        out.fontHeight = static_cast<float>(TTF_FontHeight(f0));
        out.lineHeight = static_cast<float>(TTF_FontLineSkip(f0)) * s.lineSpacing;
        const glm::vec2 rect = s.rectSize * s.pixelsPerUnit;
        // A rect without width cannot be wrapped to, so its text stays on unbroken lines.
        const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && rect.x > 0;
        // Half a pixel of tolerance for widths and heights: at a limit of 100, a width of 100.4
        // still fits and 100.6 does not.
        constexpr float kSlack = 0.5f;

        for (const Paragraph& para : p.paragraphs) {
            int lineStart = para.begin;
            float used = 0;
            bool any = false;
            for (const Token& t : para.tokens) {
                const float word = Width(t.begin, t.wordEnd, px);
                const float full = word + Width(t.wordEnd, t.end, px);
                // Only the word has to fit, not its trailing spaces. With a width of 100 and 70
                // used, a word of 30 stays and one of 35 moves down. `any` keeps the first word
                // from wrapping, so a word wider than the rect overflows instead of leaving an
                // empty line above it.
                if (wrap && any && used + word > rect.x + kSlack) {
                    out.lines.push_back(MakeLine(lineStart, t.begin, para.rtl, px));
                    lineStart = t.begin;
                    used = 0;
                }
                used += full;
                any = true;
            }
            out.lines.push_back(MakeLine(lineStart, para.end, para.rtl, px));
        }

        // The last line adds its font height and not a full line step: three lines with step 20
        // and height 18 take 2 * 20 + 18 = 58. Prepare gives at least one paragraph, so the
        // subtraction cannot go below zero.
        const float blockHeight = static_cast<float>(out.lines.size() - 1) * out.lineHeight + out.fontHeight;
        float widest = 0;
        for (const TextLine& l : out.lines) widest = std::max(widest, l.width);
        // Decided before lines are cut off below, or truncated text would pass as fitting and best
        // fit would choose too large a size.
        out.fits = widest <= rect.x + kSlack && blockHeight <= rect.y + kSlack;
        const glm::vec2 align = AnchorFraction(s.alignment);
        if (s.verticalOverflow == VerticalWrapMode::Truncate) {
            size_t keep = 0;
            // Keeps whole lines only. In a height of 50 with step 20 and font height 18, the lines
            // end at 18, 38 and 58, so two remain.
            while (keep < out.lines.size() &&
                   static_cast<float>(keep) * out.lineHeight + out.fontHeight <= rect.y + kSlack)
                ++keep;
            out.lines.resize(keep);
        }
        const float shownHeight =
            out.lines.empty() ? 0
                              : static_cast<float>(out.lines.size() - 1) * out.lineHeight + out.fontHeight;
        // A fraction of 0 puts the block at the top, 0.5 in the middle and 1 at the bottom. A
        // block taller than the rect gets a negative top when centred and sticks out equally at
        // both ends.
        const float top = (rect.y - shownHeight) * align.y;
        for (size_t i = 0; i < out.lines.size(); ++i) {
            TextLine& l = out.lines[i];
            l.x = (rect.x - l.width) * align.x;
            l.y = top + static_cast<float>(i) * out.lineHeight;
        }
        out.blockSize = {widest, shownHeight};
        return out;
    }
};
}  // namespace

TextLayout TextLayouter::Layout(std::string_view text, const TextSettings& s) {
    ++layoutCount_;
    const Font& font = s.font ? *s.font : Font::Default();
    const Prepared p = Prepare(text, s, font, *impl_);
    Style base;
    base.bold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
    base.italic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
    const LayoutJob job{p, s, font, *impl_, base};
    if (!s.bestFit) return job.At(std::max(1, s.fontSize));
    // The largest size that fits, by halving; the smallest when none does.
    int lo = std::max(1, std::min(s.minSize, s.maxSize));
    int hi = std::max(lo, s.maxSize);
    while (lo < hi) {
        // Rounding up is what ends the loop: with lo 10 and hi 11, rounding down would try 10
        // again and again. From 10 to 40 with 17 the largest fit, it tries 25, 17, 21, 19 and 18.
        // The search relies on smaller sizes fitting whenever a larger one does.
        const int mid = (lo + hi + 1) / 2;
        if (job.At(mid).fits)
            lo = mid;
        else
            hi = mid - 1;
    }
    return job.At(lo);
}

RenderedText TextLayouter::Render(const TextLayout& layout, const TextSettings& s,
                                  const std::vector<TextEffect>& effects) {
    RenderedText out;
    const Font& font = s.font ? *s.font : Font::Default();
    // One rasterised run. Coverage is kept apart from colour so that effects can paint the same
    // shape in theirs.
    struct Piece {
        std::vector<uint8_t> alpha;
        std::vector<uint8_t> rgb;  // a colour glyph's own colours; empty: drawn in the run's colour
        int w = 0, h = 0;
        int x = 0, y = 0;  // pixels from the rect's top left
        Color color{};
    };
    std::vector<Piece> pieces;
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs) {
            if (std::all_of(run.text.begin(), run.text.end(), [](char c) { return c == ' ' || c == '\t'; }))
                continue;
            TTF_Font* f = impl_->FontFor(font, run.face, layout.pixelSize, run.bold, run.italic);
            if (!f) continue;
            size_t at = 0;
            // The handle may have been left in another direction by measuring or by the previous
            // run, so it is set again from the same first character.
            Impl::SetDirection(f, run.rtl, NextCodePoint(run.text, at));
            // Drawn in white so that ordinary glyphs carry their shape in alpha alone and take the
            // run's colour when painted.
            SDL_Surface* raw = TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!raw) continue;
            // RGBA32 fixes the byte order in memory as R, G, B, A on any platform, which the row
            // reading below depends on.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (!rgba) continue;
            // A bitmap face is drawn at its own size and shrunk to the line's.
            const float scale = impl_->Scale(font, run.face, layout.pixelSize);
            if (scale < 1) {
                SDL_Surface* shrunk = ShrinkSurface(rgba, scale);
                SDL_FreeSurface(rgba);
                rgba = shrunk;
                if (!rgba) continue;
            }
            Piece piece;
            piece.w = rgba->w;
            piece.h = rgba->h;
            piece.x = static_cast<int>(std::lround(line.x + run.x));
            // Puts this font's baseline on the line's. With line.y 10, a layout ascent of 24 and
            // an own ascent of 100 at scale 0.2, the top is at 10 + 24 - 20 = 14.
            piece.y = static_cast<int>(
                std::lround(line.y + layout.ascent - static_cast<float>(TTF_FontAscent(f)) * scale));
            piece.color = run.color;
            piece.alpha.resize(static_cast<size_t>(piece.w) * piece.h);
            const bool ownColours = HasOwnColours(rgba);
            if (ownColours) piece.rgb.resize(static_cast<size_t>(piece.w) * piece.h * 3);
            SDL_LockSurface(rgba);
            for (int y = 0; y < piece.h; ++y) {
                // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
                const auto* row =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                for (int x = 0; x < piece.w; ++x) {
                    const size_t at = static_cast<size_t>(y) * piece.w + x;
                    piece.alpha[at] = row[x * 4 + 3];
                    if (ownColours)
                        for (int k = 0; k < 3; ++k) piece.rgb[at * 3 + k] = row[x * 4 + k];
                }
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            pieces.push_back(std::move(piece));
        }
    if (pieces.empty()) return out;

    // The bounds start at a real piece and not at zero, or the rect's origin would be pulled into
    // the image.
    int x0 = pieces[0].x, y0 = pieces[0].y, x1 = x0, y1 = y0;
    for (const Piece& p : pieces) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x + p.w), y1 = std::max(y1, p.y + p.h);
    }
    // Effect offsets in image pixels (y down), and the room they need around the text.
    std::vector<std::vector<glm::ivec2>> shifts;
    int left = 0, right = 0, up = 0, down = 0;
    for (const TextEffect& e : effects) {
        // A list is added even for an effect without offsets, so that shifts[e] always belongs to
        // effects[e].
        auto& list = shifts.emplace_back();
        for (glm::vec2 o : e.offsets) {
            // Offsets point up and image rows run down, hence the minus: (2, -3) at 2 pixels per
            // unit becomes (4, 6) and asks for 4 pixels on the right and 6 below.
            const glm::ivec2 d{static_cast<int>(std::lround(o.x * s.pixelsPerUnit)),
                               static_cast<int>(std::lround(-o.y * s.pixelsPerUnit))};
            list.push_back(d);
            left = std::max(left, -d.x), right = std::max(right, d.x);
            up = std::max(up, -d.y), down = std::max(down, d.y);
        }
    }
    // The cap bounds the memory used; whatever lies beyond it is cut by the range checks in paint.
    const int w = std::min(x1 - x0 + left + right, kMaxImageSide);
    const int h = std::min(y1 - y0 + up + down, kMaxImageSide);
    const int ox = x0 - left, oy = y0 - up;

    std::vector<float> acc(static_cast<size_t>(w) * h * 4, 0.0f);  // premultiplied
    // Effects paint every piece in their colour; the text itself paints a colour glyph in its own.
    auto paint = [&](const Piece& p, glm::ivec2 shift, const Color& c, bool own) {
        const int px = p.x + shift.x - ox, py = p.y + shift.y - oy;
        for (int y = 0; y < p.h; ++y) {
            const int ty = py + y;
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < p.w; ++x) {
                const int tx = px + x;
                if (tx < 0 || tx >= w) continue;
                const size_t at = static_cast<size_t>(y) * p.w + x;
                const float a = static_cast<float>(p.alpha[at]) / 255.0f * c.a;
                if (a <= 0) continue;
                float r = c.r, g = c.g, b = c.b;
                if (own && !p.rgb.empty()) {
                    r = p.rgb[at * 3] / 255.0f, g = p.rgb[at * 3 + 1] / 255.0f,
                    b = p.rgb[at * 3 + 2] / 255.0f;
                }
                float* d = &acc[(static_cast<size_t>(ty) * w + tx) * 4];
                // Source-over blending on premultiplied values. White at 0.5 over black at 0.5
                // gives colour 0.5 and alpha 0.75, which the last loop turns into a straight 0.67.
                d[0] = r * a + d[0] * (1 - a);
                d[1] = g * a + d[1] * (1 - a);
                d[2] = b * a + d[2] * (1 - a);
                d[3] = a + d[3] * (1 - a);
            }
        }
    };
    // Effects come first so that they lie beneath the text, with later effects over earlier ones.
    // Their alpha is multiplied by the run's, so a faint run casts a faint shadow.
    for (size_t e = 0; e < effects.size(); ++e)
        for (glm::ivec2 shift : shifts[e])
            for (const Piece& p : pieces) {
                Color c = effects[e].color;
                c.a *= p.color.a;
                paint(p, shift, c, false);
            }
    for (const Piece& p : pieces) paint(p, {0, 0}, p.color, true);

    out.image = engine::Image::Filled(w, h, {0, 0, 0, 0});
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
        const float a = acc[i * 4 + 3];
        // Untouched pixels stay transparent, and skipping them avoids a division by zero.
        if (a <= 0) continue;
        out.image.pixels[i * 4 + 0] = ToByte(acc[i * 4 + 0] / a);
        out.image.pixels[i * 4 + 1] = ToByte(acc[i * 4 + 1] / a);
        out.image.pixels[i * 4 + 2] = ToByte(acc[i * 4 + 2] / a);
        out.image.pixels[i * 4 + 3] = ToByte(a);
    }
    // Often outside the rect: a shadow reaching left or up makes these values negative.
    out.topLeft = {static_cast<float>(ox), static_cast<float>(oy)};
    return out;
}

}  // namespace engine::ui
