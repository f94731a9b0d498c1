/*
 * Describes the fields of the graphic, effect, text and font types, provides the shared default
 * font, and works out outline copies and the shape of partly filled images. FillPolygon handles
 * bars as plain rectangles. For sweeps it starts at the pivot, uses Exit to find where the first
 * and last rays meet the unit square, and puts the corners passed between them in order.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextCache.h"
#include "engine/ui/Text.h"

namespace engine::ui {

#define UI_FIELD_AS(name, member) ::engine::MakeField<Self>(name, &Self::member)

ENGINE_DESCRIBE(Graphic, UIBehaviour, ENGINE_FIELD(color), ENGINE_FIELD(raycastTarget))
ENGINE_DESCRIBE(Image, Graphic, ENGINE_FIELD(sprite), ENGINE_FIELD(imageType), ENGINE_FIELD(fillMethod),
                ENGINE_FIELD(fillOrigin), ENGINE_FIELD(fillClockwise), ENGINE_FIELD(border),
                UI_FIELD_AS("fillAmount", fillAmount_))
ENGINE_DESCRIBE(Shadow, UIBehaviour, ENGINE_FIELD(effectColor), ENGINE_FIELD(effectDistance))
ENGINE_DESCRIBE(Outline, Shadow)
ENGINE_DESCRIBE(Text, Graphic, ENGINE_FIELD(text), ENGINE_FIELD(font), ENGINE_FIELD(fontSize),
                ENGINE_FIELD(fontStyle), ENGINE_FIELD(alignment), ENGINE_FIELD(lineSpacing),
                ENGINE_FIELD(supportRichText), ENGINE_FIELD(resizeTextForBestFit),
                ENGINE_FIELD(resizeTextMinSize), ENGINE_FIELD(resizeTextMaxSize),
                ENGINE_FIELD(horizontalOverflow), ENGINE_FIELD(verticalOverflow))
ENGINE_DESCRIBE_ASSET(Font, DataAsset, ENGINE_FIELD(faces), ENGINE_FIELD(boldFaces))

const Font& Font::Default() {
    // Built on the first call and shared by reference from then on.
    static const Font font = [] {
        Font f;
        f.faces = {fonts::kSans, fonts::kJapanese, fonts::kEmoji};
        f.boldFaces = {fonts::kSansBold, "", ""};
        return f;
    }();
    return font;
}

void Image::set_fillAmount(float v) {
    // NaN is turned into 0 first, since std::clamp would let it through: its comparisons with NaN
    // are all false.
    fillAmount_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
}

std::vector<glm::vec2> Outline::Offsets() const {
    const glm::vec2 d = effectDistance;
    return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

namespace {

// Where a ray from p (inside or on the unit square) leaves it.
glm::vec2 Exit(glm::vec2 p, float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d{std::cos(r), std::sin(r)};
    // Takes the nearer of the two edges the ray heads for. From the centre at 30 degrees the right
    // edge is 0.577 away and the top 1, so the ray leaves at about (1, 0.789).
    float t = 1e9f;
    constexpr float kTiny = 1e-6f;
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this axis's edges never meets them, and dividing would blow up.
        if (std::abs(d[i]) < kTiny) continue;
        const float edge = d[i] > 0 ? 1.0f : 0.0f;
        const float ti = (edge - p[i]) / d[i];
        // A point already on the edge it heads for gives about 0, which is no way across the
        // square. If neither axis gives a distance, p itself is returned.
        if (ti > kTiny) t = std::min(t, ti);
    }
    if (t > 1e8f) return p;
    const glm::vec2 q = p + d * t;
    return {std::clamp(q.x, 0.0f, 1.0f), std::clamp(q.y, 0.0f, 1.0f)};
}

}  // namespace

std::vector<glm::vec2> FillPolygon(Image::FillMethod method, int origin, bool clockwise, float amount) {
    amount = std::clamp(std::isnan(amount) ? 0.0f : amount, 0.0f, 1.0f);
    if (amount <= 0) return {};
    using M = Image::FillMethod;
    if (method == M::Horizontal || method == M::Vertical) {
        // A quarter filled from the far end covers 0.75 to 1. An origin other than 1 counts as the
        // near end.
        const bool far = origin == 1;
        const float a0 = far ? 1 - amount : 0, a1 = far ? 1 : amount;
        if (method == M::Horizontal) return {{a0, 0}, {a1, 0}, {a1, 1}, {a0, 1}};
        return {{0, a0}, {1, a0}, {1, a1}, {0, a1}};
    }
    // Wraps any integer into 0..3, negatives too (-1 becomes 3), so the table lookups below stay
    // in range.
    origin = ((origin % 4) + 4) % 4;
    glm::vec2 pivot{0.5f, 0.5f};
    float inward = 0, sweep = 360, start = 0;
    if (method == M::Radial360) {
        static constexpr float kStart[4] = {270, 0, 90, 180};  // bottom, right, top, left
        start = kStart[origin];
    } else if (method == M::Radial180) {
        static constexpr glm::vec2 kPivot[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The direction from each pivot straight into the square, the middle of the sweep.
        static constexpr float kInward[4] = {90, 0, 270, 180};
        pivot = kPivot[origin];
        inward = kInward[origin];
        sweep = 180;
    } else {
        static constexpr glm::vec2 kPivot[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kInward[4] = {45, 315, 225, 135};
        pivot = kPivot[origin];
        inward = kInward[origin];
        sweep = 90;
    }
    // Clockwise (y up) is towards smaller angles.
    const float dir = clockwise ? -1.0f : 1.0f;
    // Half a sweep back from the middle. For the bottom left corner, clockwise, that is 45 + 45 =
    // 90: it starts up the left edge and turns towards the bottom one.
    if (method != M::Radial360) start = inward - dir * sweep / 2;
    const float covered = sweep * amount;

    std::vector<glm::vec2> poly{pivot, Exit(pivot, start)};
    struct Corner {
        float along;
        glm::vec2 at;
    };
    std::vector<Corner> corners;
    for (glm::vec2 c : {glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{1, 1}, glm::vec2{0, 1}}) {
        // The pivot's own corner has no direction from the pivot and is already the first point.
        if (glm::distance(c, pivot) < 1e-6f) continue;
        const float angle = glm::degrees(std::atan2(c.y - pivot.y, c.x - pivot.x));
        // Degrees turned from the start to this corner in the sweep's direction, brought into
        // 0..360.
        float along = std::fmod((angle - start) * dir, 360.0f);
        if (along < 0) along += 360;
        // Corners at either end are left out because Exit supplies those points. A clockwise half
        // from the bottom passes (0,0) at 45 and (0,1) at 135, then ends at (0.5,1), covering the
        // left half.
        if (along > 1e-3f && along < covered - 1e-3f) corners.push_back({along, c});
    }
    // The corners were visited in a fixed order, but the outline needs them in the order the sweep
    // meets them.
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (const Corner& c : corners) poly.push_back(c.at);
    poly.push_back(Exit(pivot, start + dir * covered));
    return poly;
}

}  // namespace engine::ui
