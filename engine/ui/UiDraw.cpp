/*
 * Draws the visible UI items of a frame, turning images into quads or meshes and texts into cached
 * textures placed on quads. UiSystem::Draw collects the items, passes them to DrawItems and then
 * calls EndFrame, which ages the text cache. For each item a Painter carries the transform, sort
 * key and clip, and flips y-up element space into the y-down canvas. Image shadows are extra draws
 * at an offset, while text shadows are rendered into the text's own texture.
 */
#include <algorithm>
#include <cmath>

#include "engine/render/RenderResources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiDrawer.h"

namespace engine::ui {
namespace {

// A text not drawn for this many frames loses its texture.
constexpr uint64_t kTextKeepFrames = 120;

// The index fills the upper half and the generation the lower: index 3 with generation 2 gives
// 0x0000000300000002. The widening cast must come before the shift, or the index would be lost.
uint64_t KeyOf(const Object& o) {
    return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation;
}

Color Times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Draws one item's geometry: element-space points through its world matrix into the frame's
// canvas (origin top left, y down).
struct Painter {
    // The frame and item are held by reference, so a Painter is only for use while that item is
    // being drawn. Copying one is cheap and is how shadows get their own offset.
    RenderFrame& frame;
    const UiSystem::DrawItem& item;
    float screenHeight;
    SortKey key;
    std::optional<Rect> clip;
    glm::vec2 offset{0, 0};  // element units, for shadow copies
    float pixelScale = 1;    // target pixels per canvas unit

    glm::vec2 ToCanvas(float x, float y) const {
        // The offset is added before the world matrix, so a shadow turns and scales with its
        // element. On a screen 1080 high, a world y of 100 becomes 980.
        const glm::vec4 s = item.world * glm::vec4(x + offset.x, y + offset.y, 0, 1);
        return {s.x, screenHeight - s.y};
    }

    // Whole target pixels: pieces that meet (the parts of a sliced image) meet without a seam.
    float Snap(float v) const { return std::round(v * pixelScale) / pixelScale; }

    // Whether the element's rect `r` lands on the canvas as an upright rectangle.
    bool Straight(const RectF& r) const {
        // Besides the edges being level, left must be left of right and top above bottom, so
        // mirrored, upside-down and empty rects do not count as upright.
        const glm::vec2 tl = ToCanvas(r.xMin(), r.yMax()), tr = ToCanvas(r.xMax(), r.yMax());
        const glm::vec2 br = ToCanvas(r.xMax(), r.yMin()), bl = ToCanvas(r.xMin(), r.yMin());
        constexpr float kEps = 1e-3f;
        return std::abs(tl.y - tr.y) < kEps && std::abs(bl.y - br.y) < kEps && std::abs(tl.x - bl.x) < kEps &&
               std::abs(tr.x - br.x) < kEps && tl.x < tr.x && tl.y < bl.y;
    }

    // Corner moves the top left to a whole pixel and keeps the size, so a text's texels are not
    // stretched. Edges rounds all four sides, which may change the size by a pixel but lets
    // neighbours meet.
    enum class SnapTo { None, Corner, Edges };
    // A rect of the element (y up) showing `src` of the texture (authored units; empty: all).
    void Quad(TextureId texture, const RectF& r, Rect src, Color tint, SnapTo snap = SnapTo::None) const {
        const glm::vec2 tl = ToCanvas(r.xMin(), r.yMax()), tr = ToCanvas(r.xMax(), r.yMax());
        const glm::vec2 br = ToCanvas(r.xMax(), r.yMin()), bl = ToCanvas(r.xMin(), r.yMin());
        constexpr float kEps = 1e-3f;
        const bool straight = std::abs(tl.y - tr.y) < kEps && std::abs(bl.y - br.y) < kEps &&
                              std::abs(tl.x - bl.x) < kEps && std::abs(tr.x - br.x) < kEps && tl.x < tr.x &&
                              tl.y < bl.y;
        Rect dst{tl.x, tl.y, tr.x - tl.x, bl.y - tl.y};
        if (straight && snap == SnapTo::Edges) {
            // The far edges are rounded from the unrounded position, so they must be taken before
            // x and y change. At scale 1, x 10.4 with width 20.3 becomes 10 to 31, and a neighbour
            // starting at 30.7 also starts at 31.
            const float x1 = Snap(dst.x + dst.w), y1 = Snap(dst.y + dst.h);
            dst.x = Snap(dst.x), dst.y = Snap(dst.y);
            dst.w = x1 - dst.x, dst.h = y1 - dst.y;
        } else if (straight && snap == SnapTo::Corner) {
            dst.x = Snap(dst.x), dst.y = Snap(dst.y);
        }
        // Without a texture the quad is a plain colour: a filled rect when upright, otherwise two
        // triangles that share the top-left to bottom-right diagonal.
        if (!texture) {
            if (straight) {
                frame.draw.Add(key, FilledRectCommand{dst, tint}, clip);
                return;
            }
            TrianglesCommand t;
            for (glm::vec2 p : {tl, tr, br, bl}) t.vertices.push_back({p, tint, {0, 0}});
            t.indices = {0, 1, 2, 0, 2, 3};
            frame.draw.Add(key, std::move(t), clip);
            return;
        }
        QuadCommand q;
        q.texture = texture;
        q.src = src;
        q.tint = tint;
        // An upright quad is passed as a rect and any other by its four corners, in the order top
        // left, top right, bottom right, bottom left.
        if (straight) {
            q.dst = dst;
        } else {
            q.corners = std::array<glm::vec2, 4>{tl, tr, br, bl};
        }
        frame.draw.Add(key, q, clip);
    }

    // A grid of 3 x 3 cells sharing their corners (one mesh, so no seam can open between cells):
    // element x and y (y up), with texture u and v (0..1, v down) at each grid line.
    void Grid(TextureId texture, const float (&x)[4], const float (&y)[4], const float (&u)[4],
              const float (&v)[4], Color tint) const {
        TrianglesCommand t;
        t.texture = texture;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) t.vertices.push_back({ToCanvas(x[i], y[j]), tint, {u[i], v[j]}});
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Vertices lie in rows of four, so the one above in the next row is 4 further on.
                // Cell i = 1, j = 2 uses 9, 10, 14 and 13.
                const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
                t.indices.insert(t.indices.end(), {a, b, c, a, c, d});
            }
        frame.draw.Add(key, std::move(t), clip);
    }

    // A polygon in 0..1 of the rect (y up), fanned from its first point, the texture mapped over the rect.
    void Fan(TextureId texture, const RectF& r, const std::vector<glm::vec2>& poly, Color tint) const {
        // Fewer than three points enclose no area. Five points give the triangles 0 1 2, 0 2 3 and
        // 0 3 4, which cover the shape properly only if all of it can be seen from the first
        // point.
        if (poly.size() < 3) return;
        TrianglesCommand t;
        t.texture = texture;
        for (glm::vec2 p : poly)
            t.vertices.push_back({ToCanvas(r.x + p.x * r.width, r.y + p.y * r.height), tint, {p.x, 1 - p.y}});
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            t.indices.insert(t.indices.end(), {0, i, i + 1});
        frame.draw.Add(key, std::move(t), clip);
    }
};

// Chooses the geometry for one image. It runs once per shadow offset and once for the image
// itself, with only the painter's offset and the tint differing.
void PaintImage(const Painter& p, const Image& image, TextureId texture, glm::vec2 authored, Color tint) {
    const RectF r = p.item.rect;
    if (image.imageType == Image::Type::Filled) {
        const auto poly =
            FillPolygon(image.fillMethod, image.fillOrigin, image.fillClockwise, image.fillAmount());
        if (poly.empty()) return;
        if (image.fillMethod == Image::FillMethod::Horizontal ||
            image.fillMethod == Image::FillMethod::Vertical) {
            // A bar: the part of the sprite it covers, unstretched.
            const glm::vec2 a = poly[0], b = poly[2];
            const RectF part{r.x + a.x * r.width, r.y + a.y * r.height, (b.x - a.x) * r.width,
                             (b.y - a.y) * r.height};
            const Rect src{a.x * authored.x, (1 - b.y) * authored.y, (b.x - a.x) * authored.x,
                           (b.y - a.y) * authored.y};
            if (part.width > 0 && part.height > 0) p.Quad(texture, part, texture ? src : Rect{}, tint);
            return;
        }
        p.Fan(texture, r, poly, tint);
        return;
    }
    const glm::vec4 b = image.border;  // left, bottom, right, top
    if (image.imageType == Image::Type::Sliced && texture && authored.x > 0 && authored.y > 0 &&
        (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0)) {
        // Margins keep their size; a rect too small for them shrinks them alike.
        const float sx = std::min(1.0f, b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f);
        // The check on the sum avoids dividing by zero when both margins are absent. Margins of 20
        // and 20 in a height of 30 scale by 0.75 to 15 each, leaving nothing for the middle.
        const float sy = std::min(1.0f, b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f);
        const float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
        const float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
        // These use the full border even when the drawn margins were shrunk, so the whole corner
        // art is squeezed in rather than cropped. A border of 16 on a width of 64 lies at 0.25.
        const float us[4] = {0, b.x / authored.x, 1 - b.z / authored.x, 1};
        const float vs[4] = {1, 1 - b.y / authored.y, b.w / authored.y, 0};  // texture rows run down
        if (!p.Straight(r)) {
            p.Grid(texture, xs, ys, us, vs, tint);
            return;
        }
        // Upright, the nine cells are nine copies: far cheaper than a mesh for a software renderer,
        // and the snapped edges that neighbours share keep them seamless.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const RectF cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                // The middle cells vanish when the margins take up the whole rect, and are left
                // out.
                if (cell.width <= 0 || cell.height <= 0) continue;
                // ys rises while vs falls, so the source row starts at vs[j + 1]. With borders of
                // 8 on a height of 32, vs is 1, 0.75, 0.25, 0 and the bottom cell reads from row
                // 24 for 8 rows.
                const Rect src{us[i] * authored.x, vs[j + 1] * authored.y, (us[i + 1] - us[i]) * authored.x,
                               (vs[j] - vs[j + 1]) * authored.y};
                p.Quad(texture, cell, src, tint, Painter::SnapTo::Edges);
            }
        return;
    }
    // Also reached by sliced images that have no border, texture or known size; an empty source
    // rect shows the whole texture.
    p.Quad(texture, r, Rect{}, tint, Painter::SnapTo::Edges);
}

}  // namespace

UiDrawer::UiDrawer(RenderResources& resources)
    : resources_(resources), layouter_(resources.textures().contentRoot()) {}

UiDrawer::~UiDrawer() {
    // The textures are handed back through resources_, which therefore has to outlive the drawer.
    for (auto& [id, e] : entries_)
        if (e.texture.texture) resources_.textures().Release(e.texture.texture);
}

// Tells whether the cached texture still shows this text. Each setting that changes the rendered
// pixels must be compared here and stored in the key, or a change to it would leave the old
// picture up. The colour is compared with alpha 1, so fading a text does not render it again.
bool UiDrawer::Same(const Key& k, const Text& t, glm::vec2 rectSize, float ppu,
                    const std::vector<TextEffect>& effects) {
    return k.text == t.text && k.font == &t.fontOrDefault() && k.fontSize == t.fontSize &&
           k.fontStyle == t.fontStyle && k.alignment == t.alignment && k.lineSpacing == t.lineSpacing &&
           k.richText == t.supportRichText && k.bestFit == t.resizeTextForBestFit &&
           k.minSize == t.resizeTextMinSize && k.maxSize == t.resizeTextMaxSize &&
           k.horizontal == t.horizontalOverflow && k.vertical == t.verticalOverflow &&
           k.color == ToRgba8({t.color.r, t.color.g, t.color.b, 1}) && k.rectSize == rectSize &&
           k.pixelsPerUnit == ppu && k.effects == effects;
}

UiDrawer::TextTexture UiDrawer::TextFor(const Text& t, glm::vec2 rectSize, float ppu,
                                        const std::vector<TextEffect>& effects) {
    Entry& e = entries_[KeyOf(t)];
    // Set before the early return, so a text that is merely reused also counts as recently drawn.
    e.lastUsed = frame_;
    if (e.valid && Same(e.key, t, rectSize, ppu, effects)) return e.texture;
    // Filled by position, so this order must match the order of the fields in Key.
    e.key = Key{t.text,
                &t.fontOrDefault(),
                t.fontSize,
                t.fontStyle,
                t.alignment,
                t.lineSpacing,
                t.supportRichText,
                t.resizeTextForBestFit,
                t.resizeTextMinSize,
                t.resizeTextMaxSize,
                t.horizontalOverflow,
                t.verticalOverflow,
                ToRgba8({t.color.r, t.color.g, t.color.b, 1}),
                rectSize,
                ppu,
                effects};
    // Set before rendering so that an empty result is remembered as well; a blank text is then not
    // laid out again each frame.
    e.valid = true;
    const TextSettings settings = TextSettings::From(t, rectSize, ppu);
    const TextLayout layout = layouter_.Layout(t.text, settings);
    RenderedText rendered = layouter_.Render(layout, settings, effects);
    TextureCache& textures = resources_.textures();
    if (rendered.image.empty()) {
        if (e.texture.texture) textures.Release(e.texture.texture);
        e.texture = {};
        return e.texture;
    }
    // The size has to be read before the image is moved into the texture cache below.
    e.texture.size = {rendered.image.width, rendered.image.height};
    e.texture.topLeft = rendered.topLeft;
    // A texture the cache still knows is updated under its present id; otherwise a new one is
    // added.
    if (e.texture.texture && textures.Find(e.texture.texture))
        textures.Update(e.texture.texture, std::move(rendered.image));
    else
        e.texture.texture = textures.Add(std::move(rendered.image));
    return e.texture;
}

void UiDrawer::EndFrame() {
    ++frame_;
    // A text last drawn in frame 10 is kept while frame_ is at most 130 and goes at 131. Its
    // texture is released before the entry is erased, since the entry holds the id needed for
    // that.
    std::erase_if(entries_, [&](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kTextKeepFrames) return false;
        if (kv.second.texture.texture) resources_.textures().Release(kv.second.texture.texture);
        return true;
    });
}

void UiDrawer::DrawItems(RenderFrame& frame, const std::vector<UiSystem::DrawItem>& items, float screenHeight,
                         float pixelScale, float canvasScale) {
    TextureCache& textures = resources_.textures();
    // Text is rendered at the target's pixels, and never below the reference canvas's: a small
    // desktop window then shows it scaled down, and a full-size screenshot of that window stays sharp.
    const float ppu = canvasScale * std::max(pixelScale, 1.0f);
    for (const UiSystem::DrawItem& item : items) {
        Graphic* g = item.graphic;
        const Color tint = g->tint();
        Color color = Times(Times(g->color, tint), {1, 1, 1, item.alpha});
        // Written as a negation so that a NaN alpha is skipped too.
        if (!(color.a > 0)) continue;
        Painter p{frame,        item,   screenHeight, SortKey{Canvas::kSortLayer, item.order, 0},
                  std::nullopt, {0, 0}, pixelScale};
        // The clip is y up like the element, so its top edge, yMax, becomes the y of the canvas
        // rect.
        if (item.clipped)
            p.clip = Rect{item.clip.x, screenHeight - item.clip.yMax(), item.clip.width, item.clip.height};
        shadows_.clear();
        // Gathers the enabled effects in component order. The cast is unchecked, so any component
        // that reports kEffect must be a Shadow or derive from it.
        for (Component* c : g->gameObject()->components())
            if (UIBehaviour* ui = UIBehaviour::Cast(c);
                ui && (ui->roles() & UIBehaviour::kEffect) && c->enabled())
                shadows_.push_back(static_cast<Shadow*>(ui));
        static const engine::TypeInfo& imageType = Image::StaticType();
        static const engine::TypeInfo& textType = Text::StaticType();

        if (g->type().IsA(imageType)) {
            auto* image = static_cast<Image*>(g);
            const TextureId texture = image->sprite.empty() ? TextureId{} : textures.Load(image->sprite);
            // Without this info the authored size stays zero, and a sliced image is then drawn as
            // one plain quad.
            const TextureCache::Info* info = texture ? textures.Find(texture) : nullptr;
            const glm::vec2 authored = info ? info->authoredSize : glm::vec2(0);
            // Shadows are drawn before the image so that it covers them, and their alpha follows
            // the image's, so both fade together.
            for (Shadow* s : shadows_) {
                Color c = s->effectColor;
                c.a *= color.a;
                for (glm::vec2 o : s->Offsets()) {
                    Painter copy = p;
                    copy.offset = o;
                    PaintImage(copy, *image, texture, authored, c);
                }
            }
            PaintImage(p, *image, texture, authored, color);
        } else if (g->type().IsA(textType)) {
            auto* text = static_cast<Text*>(g);
            effects_.clear();
            // Text effects become part of the cache key and the rendered texture, so the text and
            // its shadows take one quad, and changing an effect renders the text again.
            for (Shadow* s : shadows_) effects_.push_back({s->effectColor, s->Offsets()});
            const TextTexture tt = TextFor(*text, item.rect.size(), ppu, effects_);
            if (!tt.texture) continue;
            const RectF r = item.rect;
            // Turns pixels measured down from the rect's top into units measured up. At 2 pixels
            // per unit with yMax 50, a top of 10 and a height of 40 give y = 50 - 25 = 25 and a
            // height of 20, so the top lies at 45.
            const RectF local{r.xMin() + tt.topLeft.x / ppu, r.yMax() - (tt.topLeft.y + tt.size.y) / ppu,
                              tt.size.x / ppu, tt.size.y / ppu};
            // Untagged runs carry the text's colour in the texture; the tint adds the alpha.
            p.Quad(tt.texture, local, Rect{}, {tint.r, tint.g, tint.b, color.a}, Painter::SnapTo::Corner);
        }
    }
}

// Runs one UI frame. EndFrame must follow DrawItems once per frame, because the lifetime of cached
// texts is counted in these calls.
void UiSystem::Draw(RenderFrame& frame, UiDrawer& drawer, float pixelScale) {
    std::vector<DrawItem> items;
    items.reserve(256);
    DrawInto(items);
    const glm::vec2 screen = Canvas::screenSize();
    drawer.DrawItems(frame, items, screen.y, pixelScale, screen.y / Canvas::kReferenceHeight);
    drawer.EndFrame();
}

UiDrawStats UiSystem::drawStats() const {
    UiDrawStats s;
    // The drawer is held weakly here; once it is gone, the stats are returned as they were
    // constructed.
    if (auto d = drawer_.lock()) {
        s.textLayouts = d->layouts();
        s.cachedTexts = d->cached();
    }
    return s;
}

}  // namespace engine::ui
