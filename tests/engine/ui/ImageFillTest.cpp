/*
 * Checks the polygon that a fill method leaves of the unit square, then the limits on an image's
 * fill amount. Every table row goes through FillPolygon, and the result is judged by two helpers:
 * one measures its area, the other tells whether a point lies in it. Area alone would accept the
 * right share on the wrong side, so each row also names a point to cover and one to leave bare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Graphic.h"

using engine::ui::FillPolygon;
using M = engine::ui::Image::FillMethod;

namespace {

// Shoelace sum over the closed outline: the modulo joins the last point to the first, and the
// absolute value makes the winding irrelevant. An empty polygon skips the loop and gives 0.
float Area(const std::vector<glm::vec2>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Inside the fan of triangles from the first point.
bool Covers(const std::vector<glm::vec2>& p, glm::vec2 q) {
    // Positive when c lies left of the line from a to b. Three equal signs put q inside in either
    // winding, and zero counts, so edges belong to the polygon.
    auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const float d1 = cross(p[0], p[i], q), d2 = cross(p[i], p[i + 1], q), d3 = cross(p[i + 1], p[0], q);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

struct FillCase {
    M method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 inside, outside;
};

TEST(ImageFill, EachMethodCoversItsShareFromItsOrigin) {
    const FillCase cases[] = {
        {M::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {M::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {M::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // A sweep about the centre from the bottom: clockwise (y up) the first quarter is the bottom left.
        {M::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
        {M::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
        {M::Radial360, 2, true, 0.5f, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {M::Radial360, 1, true, 0.75f, 0.75f, {0.2f, 0.8f}, {0.8f, 0.8f}},
        {M::Radial360, 3, true, 1, 1, {0.9f, 0.9f}, {2, 2}},
        // About the middle of the bottom edge, from the left: half the sweep is the left half.
        {M::Radial180, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
        {M::Radial180, 2, false, 0.5f, 0.5f, {0.2f, 0.2f}, {0.8f, 0.8f}},
        // About the bottom-left corner, from straight up: half the sweep is the upper-left triangle.
        {M::Radial90, 0, true, 0.5f, 0.5f, {0.1f, 0.8f}, {0.8f, 0.1f}},
        {M::Radial90, 2, true, 1, 1, {0.1f, 0.1f}, {2, 2}},
    };
    // For example, the clockwise sweep from origin 1 starts at the right, so at 0.75 it has passed
    // bottom, left and top, and only the top-right quarter stays bare.
    for (const FillCase& c : cases) {
        const auto poly = FillPolygon(c.method, c.origin, c.clockwise, c.amount);
        const std::string what = "method " + std::to_string(int(c.method)) + " origin " +
                                 std::to_string(c.origin) + (c.clockwise ? " cw " : " ccw ") +
                                 std::to_string(c.amount);
        EXPECT_NEAR(Area(poly), c.area, 1e-4f) << what;
        EXPECT_TRUE(Covers(poly, c.inside)) << what;
        EXPECT_FALSE(Covers(poly, c.outside)) << what;
        for (glm::vec2 p : poly) EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << what;
    }
    EXPECT_TRUE(FillPolygon(M::Radial360, 0, true, 0).empty());
    EXPECT_TRUE(FillPolygon(M::Horizontal, 0, true, NAN).empty());
    // An amount above 1 gives the whole square, not further turns.
    EXPECT_NEAR(Area(FillPolygon(M::Radial360, 0, true, 7)), 1, 1e-4f);

    engine::ui::Image image;
    image.set_fillAmount(1.5f);
    EXPECT_EQ(image.fillAmount(), 1);
    image.set_fillAmount(-1);
    EXPECT_EQ(image.fillAmount(), 0);
}

}  // namespace
