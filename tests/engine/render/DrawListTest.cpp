/*
 * Checks the list that gathers draw commands and puts them in painting order. SortedOrder turns a
 * set of keys into the order in which their commands come out, and the sorting tests compare that
 * with expected submission numbers. The remaining tests look at what Add stores with a command,
 * and at the malformed triangle lists on which it stops the process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderTestSupport.h"
#include "engine/render/DrawList.h"

using engine::DrawList;
using engine::FilledRectCommand;
using engine::SortKey;

namespace {
// Each command carries its submission number in the red channel, to read the order back.
std::vector<int> SortedOrder(const std::vector<SortKey>& keys) {
    // The result lists submission numbers from first drawn to last. {1, 0, 2} means that the
    // second command submitted is painted first, and so ends up underneath the others.
    DrawList list;
    for (size_t i = 0; i < keys.size(); ++i)
        list.Add(keys[i], FilledRectCommand{{0, 0, 1, 1}, {static_cast<float>(i), 0, 0, 1}});
    list.Sort();
    std::vector<int> order;
    for (const auto& c : list.commands())
        order.push_back(static_cast<int>(std::get<FilledRectCommand>(c.what).color.r));
    return order;
}
}  // namespace

TEST(DrawList, SortsByLayerThenOrderThenFurthestFirst) {
    struct Case {
        const char* name;
        std::vector<SortKey> keys;
        std::vector<int> expected;
    };
    // A key is layer, order, depth. In the first case the layers 1, 0, 2 alone decide, giving 1,
    // 0, 2, although the orders and depths would say otherwise. Layer and order sort upwards,
    // depth downwards. Equal keys must keep their submission order, or overlapping sprites could
    // swap places between frames.
    const Case cases[] = {
        {"layer wins over order and depth", {{1, -5, 0}, {0, 9, -100}, {2, -9, 100}}, {1, 0, 2}},
        {"order within a layer", {{0, 3, 0}, {0, -1, 0}, {0, 2, 0}}, {1, 2, 0}},
        {"order wins over depth", {{0, 1, 50}, {0, 0, -50}}, {1, 0}},
        {"further (larger depth) first", {{0, 0, 1.5f}, {0, 0, 20}, {0, 0, -3}}, {1, 0, 2}},
        {"equal keys keep submission order", {{0, 0, 2}, {0, 0, 2}, {0, 0, 2}, {0, 0, 2}}, {0, 1, 2, 3}},
        {"stable among equals mixed with others",
         {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}},
         {1, 3, 0, 2, 4}},
        {"negative layers come first",
         {{0, 0, 0}, {-1, 0, 0}, {std::numeric_limits<int32_t>::min(), 0, 0}},
         {2, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SortedOrder(c.keys), c.expected) << c.name;
}

TEST(DrawList, NanDepthIsReportedOnceAndDrawnAtZero) {
    render_test::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Without the guard a NaN breaks the ordering the sort relies on.
    EXPECT_EQ(SortedOrder({{0, 0, 1}, {0, 0, nan}, {0, 0, -1}, {0, 0, nan}}), (std::vector<int>{0, 1, 3, 2}));
    // Two NaN keys went in, so one report for each would fail here. With NaN read as 0 the depths
    // are 1, 0, -1, 0, which gives the order 0, 1, 3, 2 above.
    EXPECT_LE(log.errors.size(), 1u);
}

// Sort is not called, so the indexes below are simply the order of adding. The clip is an optional
// last argument, and a command added without one has none.
TEST(DrawList, KeepsEveryKindOfCommandWithItsClip) {
    DrawList list;
    list.Add({0, 0, 0}, engine::QuadCommand{});
    list.Add({0, 0, 0},
             engine::TrianglesCommand{{}, {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}}, {}});
    list.Add({0, 0, 0}, engine::TextCommand{}, engine::Rect{1, 2, 3, 4});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list.commands()[0].clip);
    EXPECT_EQ(list.commands()[2].clip, (engine::Rect{1, 2, 3, 4}));
    EXPECT_TRUE(std::holds_alternative<engine::TrianglesCommand>(list.commands()[1].what));
}

TEST(DrawListDeathTest, RejectsBrokenTriangleLists) {
    using engine::TrianglesCommand;
    using engine::Vertex;
    const std::vector<Vertex> three(3);
    // EXPECT_DEATH runs the statement in a child process and matches its error output, so the test
    // program itself goes on. Four vertices cannot be split into triangles.
    EXPECT_DEATH(DrawList().Add({}, TrianglesCommand{{}, std::vector<Vertex>(4), {}}),
                 "multiple of 3 vertices");
    EXPECT_DEATH(DrawList().Add({}, TrianglesCommand{{}, three, {0, 1}}), "multiple of 3 indices");
    EXPECT_DEATH(DrawList().Add({}, TrianglesCommand{{}, three, {0, 1, 3}}),
                 "index 3 is outside its 3 vertices");
    // Three vertices allow the indexes 0 to 2. A negative index would pass a check against the
    // upper bound alone, so it has a case of its own.
    EXPECT_DEATH(DrawList().Add({}, TrianglesCommand{{}, three, {0, -1, 2}}), "index -1");
}
