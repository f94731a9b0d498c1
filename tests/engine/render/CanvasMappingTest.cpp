#include <gtest/gtest.h>

#include "engine/render/CanvasMapping.h"

using engine::CanvasFit;
using engine::CanvasMapping;
using engine::kReferenceCanvas;

TEST(CanvasMapping, LetterboxKeepsTheCanvasAndCentresIt) {
    struct Case {
        glm::ivec2 target;
        float scale;
        glm::vec2 offset;
    };
    const Case cases[] = {
        {{1440, 2560}, 1.0f, {0, 0}},       // the reference screen itself
        {{720, 1280}, 0.5f, {0, 0}},        // same shape, smaller
        {{1440, 1440}, 0.5625f, {315, 0}},  // too wide: bars left and right
        {{720, 2560}, 0.5f, {0, 640}},      // too tall: bars above and below
        {{2560, 1440}, 0.5625f, {875, 0}},  // landscape monitor
    };
    for (const Case& c : cases) {
        const CanvasMapping m = CanvasMapping::Fit(kReferenceCanvas, c.target, CanvasFit::Letterbox);
        EXPECT_FLOAT_EQ(m.scale, c.scale) << c.target.x << "x" << c.target.y;
        EXPECT_FLOAT_EQ(m.offset.x, c.offset.x) << c.target.x << "x" << c.target.y;
        EXPECT_FLOAT_EQ(m.offset.y, c.offset.y) << c.target.x << "x" << c.target.y;
        EXPECT_EQ(m.canvasSize, kReferenceCanvas);
        // The canvas corners land inside the target, and points come back where they started.
        const glm::vec2 far = m.CanvasToTarget(kReferenceCanvas);
        EXPECT_LE(far.x, c.target.x + 1e-3f);
        EXPECT_LE(far.y, c.target.y + 1e-3f);
        const glm::vec2 back = m.TargetToCanvas(m.CanvasToTarget(glm::vec2(123, 2000)));
        EXPECT_NEAR(back.x, 123, 1e-3f);
        EXPECT_NEAR(back.y, 2000, 1e-3f);
    }
}

TEST(CanvasMapping, MatchHeightWidensTheCanvasForTheTarget) {
    // A 3:4 tablet: the canvas stays 2560 high and becomes 1920 wide, with no bars.
    const CanvasMapping tablet = CanvasMapping::Fit(kReferenceCanvas, {1536, 2048}, CanvasFit::MatchHeight);
    EXPECT_FLOAT_EQ(tablet.scale, 0.8f);
    EXPECT_FLOAT_EQ(tablet.canvasSize.x, 1920);
    EXPECT_FLOAT_EQ(tablet.canvasSize.y, 2560);
    EXPECT_EQ(tablet.offset, glm::vec2(0, 0));
    // A tall phone narrows it instead.
    const CanvasMapping tall = CanvasMapping::Fit(kReferenceCanvas, {1170, 2532}, CanvasFit::MatchHeight);
    EXPECT_NEAR(tall.canvasSize.x, 2560.0f * 1170 / 2532, 1e-2f);
}

TEST(CanvasMapping, ZeroSizedTargetStaysFinite) {
    // A minimised window reports 0 x 0 pixels.
    const CanvasMapping m = CanvasMapping::Fit(kReferenceCanvas, {0, 0}, CanvasFit::Letterbox);
    EXPECT_GT(m.scale, 0);
    const glm::vec2 p = m.TargetToCanvas({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}
