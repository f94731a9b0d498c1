#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using engine::GameObject;
using ui_test::UiTest;

namespace {

void ExpectRect(const RectF& got, const RectF& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// A corner button, a bar stretched along the bottom and a centred box, on a narrow phone, the
// reference screen, a tablet and a smaller screen of the reference shape: each keeps its anchor
// and its size in canvas units (one unit is height / 2560 pixels).
TEST_F(UiTest, ElementsKeepTheirAnchorsOnEveryScreenShape) {
    GameObject* canvas = MakeCanvas();
    RectTransform* corner = Element("Corner", canvas, {1, 1}, {1, 1}, {-50, -50}, {200, 100}, {1, 1});
    RectTransform* bar = Element("Bar", canvas, {0, 0}, {1, 0}, {0, 40}, {-100, 200}, {0.5f, 0});
    RectTransform* box = Box("Box", canvas, {0, 0}, {300, 300});
    for (glm::vec2 screen :
         {glm::vec2{1181, 2560}, glm::vec2{1440, 2560}, glm::vec2{1920, 2560}, glm::vec2{1080, 1920}}) {
        Screen(screen);
        const float s = screen.y / 2560, w = screen.x, h = screen.y;
        const std::string at = std::to_string(int(w)) + "x" + std::to_string(int(h));
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), s);
        ExpectRect(ScreenRect(corner), {w - 250 * s, h - 150 * s, 200 * s, 100 * s}, "corner " + at);
        ExpectRect(ScreenRect(bar), {50 * s, 40 * s, w - 100 * s, 200 * s}, "bar " + at);
        ExpectRect(ScreenRect(box), {w / 2 - 150 * s, h / 2 - 150 * s, 300 * s, 300 * s}, "box " + at);
        EXPECT_EQ(corner->anchoredPosition(), glm::vec2(-50, -50));
    }
}

TEST_F(UiTest, InsetsFromTheParentsEdgesPinTheElement) {
    GameObject* canvas = MakeCanvas();
    RectTransform* hand = Box("Hand", canvas, {30, 30}, {10, 10});
    hand->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 761, 200);
    hand->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 515, 200);
    ExpectRect(ScreenRect(hand), {761, 2560 - 515 - 200, 200, 200}, "left and top");
    hand->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 300);
    hand->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Bottom, 20, 50);
    ExpectRect(ScreenRect(hand), {1440 - 10 - 300, 20, 300, 50}, "right and bottom");
    EXPECT_EQ(hand->anchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(hand->anchorMax(), glm::vec2(1, 0));
}

// A screen point written on the rect, or a Transform move by other code, becomes the element's
// anchored position: the next layout keeps it, and a resize moves it with its anchor.
TEST_F(UiTest, ScreenPointsAndTransformMovesBecomeTheAnchoredPosition) {
    GameObject* canvas = MakeCanvas();
    RectTransform* panel = Element("Panel", canvas, {0, 0}, {0, 0}, {100, 100}, {600, 600}, {0, 0});
    RectTransform* fly = Box("Fly", panel->gameObject(), {0, 0}, {50, 50});

    fly->set_position({400, 500});
    EXPECT_EQ(glm::vec2(fly->transform().position()), glm::vec2(400, 500));
    EXPECT_EQ(fly->anchoredPosition(), glm::vec2(400 - 100 - 300, 500 - 100 - 300));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fly->position(), glm::vec2(400, 500));

    fly->transform().set_position({250, 260, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fly->position(), glm::vec2(250, 260));
    EXPECT_EQ(fly->anchoredPosition(), glm::vec2(250 - 400, 260 - 400));

    panel->set_sizeDelta({800, 600});  // the anchor (the panel's centre) moves 100 right
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(fly->position(), glm::vec2(350, 260));
    EXPECT_EQ(fly->anchoredPosition(), glm::vec2(-150, -140));
}

// Re-parenting that keeps the world position keeps the screen point, under a parent of another size.
TEST_F(UiTest, ReparentingKeepsTheScreenPoint) {
    GameObject* canvas = MakeCanvas();
    RectTransform* a = Element("A", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 400}, {0, 0});
    RectTransform* b = Element("B", canvas, {1, 1}, {1, 1}, {0, 0}, {200, 800}, {1, 1});
    RectTransform* item = Box("Item", a->gameObject(), {50, -20}, {40, 40});
    const glm::vec2 before = item->position();
    item->transform().SetParent(&b->transform(), true);
    Frames(1);
    EXPECT_EQ(item->position(), before);
    item->transform().SetParent(&a->transform(), true);
    Frames(1);
    EXPECT_EQ(item->position(), before);
    EXPECT_EQ(item->anchoredPosition(), glm::vec2(50, -20));
}

}  // namespace
