/*
 * Places children with vertical, horizontal and grid groups and compares their screen rects with
 * positions worked out by hand. Each parameter row supplies a factory that adds one configured
 * group to a fresh 1000x600 box; the shared test body makes the children, runs a frame and
 * measures. A separate test nests one fitting group in another, where the outer length depends on
 * the inner one, and then adds a child and forces a rebuild without running a frame.
 */
#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine::ui;
using engine::GameObject;
using ui_test::UiTest;

namespace {

// Children of 200x100, 300x150 and 100x50 in a 1000x600 group with padding 20 left, 30 right,
// 40 top, 50 bottom (inside: 950x510) and a spacing of 10.
struct Case {
    // The name is also the test's suffix, so it may hold only letters, digits and underscores, and
    // its beginning decides the children's sizes in the test body.
    const char* name;
    std::function<LayoutGroup*(GameObject*)> make;
    std::vector<RectF> expected;  // each child: x from the group's left, y from its top, size
};

// GoogleTest finds this by overload and prints the name in reports instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LayoutGroups : public UiTest, public testing::WithParamInterface<Case> {};

// The cast gives both branches of the conditional a common pointer type, as the two group classes
// don't convert to each other. The control flags hand the children's width or height to the group;
// left false, children keep their own.
HorizontalOrVerticalLayoutGroup* Stack(GameObject* go, bool vertical, TextAnchor align, bool controlW = false,
                                       bool controlH = false) {
    HorizontalOrVerticalLayoutGroup* g =
        vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(go->AddComponent<VerticalLayoutGroup>())
                 : go->AddComponent<HorizontalLayoutGroup>();
    g->padding = {20, 30, 40, 50};
    g->spacing = 10;
    g->childAlignment = align;
    g->childControlWidth = controlW;
    g->childControlHeight = controlH;
    return g;
}

// The count matters to the fixed constraints; the flexible row passes 0 and lets the width decide
// the number of columns.
GridLayoutGroup* Grid(GameObject* go, GridLayoutGroup::Constraint c, int count,
                      TextAnchor align = TextAnchor::UpperLeft) {
    auto* g = go->AddComponent<GridLayoutGroup>();
    g->padding = {20, 30, 40, 50};
    g->cellSize = {200, 100};
    g->spacing = {10, 10};
    g->constraint = c;
    g->constraintCount = count;
    g->childAlignment = align;
    return g;
}

TEST_P(LayoutGroups, PlaceTheirChildren) {
    const Case& c = GetParam();
    GameObject* canvas = MakeCanvas();
    RectTransform* group = Box("Group", canvas, {0, 0}, {1000, 600});
    // Grid children start at 50x50, so the expected 200x100 can only come from the cell size.
    // Stack children take the three listed sizes in turn.
    const bool grid = std::string(c.name).rfind("grid", 0) == 0;
    const glm::vec2 sizes[] = {{200, 100}, {300, 150}, {100, 50}};
    std::vector<RectTransform*> kids;
    // One child more than expected is made, to be switched off below. The centred anchors, the
    // offset of 7 and the uneven pivot give each child a start that the group has to override for
    // the expected places to come out.
    for (size_t i = 0; i < c.expected.size() + 1; ++i)
        kids.push_back(Element("Child " + std::to_string(i), group->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                               {7, 7}, grid ? glm::vec2(50, 50) : sizes[i % 3], {0.3f, 0.6f}));
    kids.back()->gameObject()->SetActive(false);  // inactive children take no place
    c.make(group->gameObject());
    Frames(1);
    // Screen rects are compared directly with canvas units, which holds only while the canvas
    // scale is 1.
    const RectF g = ScreenRect(group);
    // The inactive child isn't measured but would show through the others: in the centred stack a
    // fourth child of 200x100 adds 110 to the length, so the first would start at 80 instead of
    // 135.
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const RectF r = ScreenRect(kids[i]);
        // Screen y grows upwards while the table counts down from the group's top, so y is the
        // distance between the two top edges.
        const RectF got{r.x - g.x, g.yMax() - r.yMax(), r.width, r.height};
        EXPECT_NEAR(got.x, c.expected[i].x, 0.01f) << c.name << " child " << i;
        EXPECT_NEAR(got.y, c.expected[i].y, 0.01f) << c.name << " child " << i;
        EXPECT_NEAR(got.width, c.expected[i].width, 0.01f) << c.name << " child " << i;
        EXPECT_NEAR(got.height, c.expected[i].height, 0.01f) << c.name << " child " << i;
    }
}

using A = TextAnchor;
using C = GridLayoutGroup::Constraint;
// Positions include the padding, so the first place is 20, 40. In the upper-left stack the next
// child starts at 40 + 100 + 10 = 150 and the third at 150 + 150 + 10 = 310. With controlled width
// the row shares 950 - 20 = 930 as 310 each, while the heights stay the children's own. Four
// flexible cells need 830 of the 950; a fifth would need 1040 and wraps.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutGroups,
    testing::Values(Case{"vertical_upper_left",
                         [](GameObject* g) { return Stack(g, true, A::UpperLeft); },
                         {{20, 40, 200, 100}, {20, 150, 300, 150}, {20, 310, 100, 50}}},
                    Case{"vertical_middle_center",
                         [](GameObject* g) { return Stack(g, true, A::MiddleCenter); },
                         // 320 tall in 510: starts 95 down; each centred across 950.
                         {{20 + 375, 135, 200, 100}, {20 + 325, 245, 300, 150}, {20 + 425, 405, 100, 50}}},
                    Case{"vertical_child_control",
                         [](GameObject* g) { return Stack(g, true, A::UpperLeft, true, true); },
                         // 510 less two gaps of 10, shared by three; full width.
                         {{20, 40, 950, 490.0f / 3},
                          {20, 40 + 520.0f / 3, 950, 490.0f / 3},
                          {20, 40 + 1040.0f / 3, 950, 490.0f / 3}}},
                    Case{"horizontal_lower_right",
                         [](GameObject* g) { return Stack(g, false, A::LowerRight); },
                         // 620 wide in 950: starts 330 in; each at the bottom.
                         {{350, 450, 200, 100}, {560, 400, 300, 150}, {870, 500, 100, 50}}},
                    Case{"horizontal_child_control_width",
                         [](GameObject* g) { return Stack(g, false, A::UpperLeft, true); },
                         {{20, 40, 310, 100}, {340, 40, 310, 150}, {660, 40, 310, 50}}},
                    Case{"grid_flexible",
                         [](GameObject* g) { return Grid(g, C::Flexible, 0); },
                         // Four 200-wide cells with gaps of 10 fit in 950.
                         {{20, 40, 200, 100},
                          {230, 40, 200, 100},
                          {440, 40, 200, 100},
                          {650, 40, 200, 100},
                          {20, 150, 200, 100}}},
                    Case{"grid_fixed_columns",
                         [](GameObject* g) { return Grid(g, C::FixedColumnCount, 2); },
                         {{20, 40, 200, 100}, {230, 40, 200, 100}, {20, 150, 200, 100}}},
                    Case{"grid_fixed_rows",
                         [](GameObject* g) { return Grid(g, C::FixedRowCount, 2); },
                         // Three children in two rows: two columns, filled row by row.
                         {{20, 40, 200, 100}, {230, 40, 200, 100}, {20, 150, 200, 100}}},
                    Case{"grid_centred_block",
                         [](GameObject* g) { return Grid(g, C::FixedColumnCount, 2, A::MiddleCenter); },
                         // A 410x210 block in 950x510.
                         {{290, 190, 200, 100}, {500, 190, 200, 100}, {290, 300, 200, 100}}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A fitting group takes its children's length plus padding, with lists nested in lists, and a
// forced rebuild places a new child at once.
TEST_F(UiTest, FittingGroupsSizeThemselvesAndRebuildAtOnce) {
    GameObject* canvas = MakeCanvas();
    // Anchored along the canvas's top edge with its pivot at the top, so the list takes the
    // canvas's width and grows downwards. The height of 10 is a start value for fitting to
    // replace.
    RectTransform* list = Element("List", canvas, {0, 1}, {1, 1}, {0, 0}, {0, 10}, {0.5f, 1});
    auto* outer = Stack(list->gameObject(), true, A::UpperLeft, true);
    outer->fitContent = true;
    RectTransform* row = Element("Row", list->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 10});
    auto* inner = Stack(row->gameObject(), true, A::UpperLeft);
    // The row's fitted height has to be known before the list is measured: with the row's initial
    // 10 the list would come out at 170 instead of 360.
    inner->fitContent = true;
    for (int i = 0; i < 3; ++i) Box("Line " + std::to_string(i), row->gameObject(), {0, 0}, {80, 30});
    Box("Tail", list->gameObject(), {0, 0}, {80, 60});
    Canvas::ForceUpdateCanvases();
    // Row: 40 + 3 x 30 + 2 x 10 + 50 = 200. List: 40 + 200 + 10 + 60 + 50 = 360.
    EXPECT_FLOAT_EQ(row->rect().height, 200);
    EXPECT_FLOAT_EQ(list->rect().height, 360);
    // Fitting a vertical group changes only its height; the width still comes from the stretched
    // anchors.
    EXPECT_FLOAT_EQ(list->rect().width, 1440);

    RectTransform* added = Box("Added", list->gameObject(), {0, 0}, {80, 40});
    // No frame runs between adding the child and the checks, so the new size must be there when
    // this call returns: 360 + 10 + 40 = 410.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list->rect().height, 410);
    const RectF l = ScreenRect(list), a = ScreenRect(added);
    // The new child comes last: below the top padding, the row, the tail and a gap after each of
    // the two, 320 down.
    EXPECT_FLOAT_EQ(l.yMax() - a.yMax(), 40 + 200 + 10 + 60 + 10);
    EXPECT_FLOAT_EQ(a.x - l.x, 20);
    // The outer group controls width, so the child's own 80 gives way to the list's width less 20
    // and 30 of padding.
    EXPECT_FLOAT_EQ(a.width, 1440 - 50);
}

}  // namespace
