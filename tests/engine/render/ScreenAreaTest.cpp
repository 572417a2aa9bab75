#include "engine/render/ScreenArea.h"

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

namespace {

using engine::Bounds;
using engine::Matrix4x4;
using engine::ScreenArea;
using engine::Vector3;

// A camera at the origin looking down +z (the world is left-handed), 90 degrees high, square.
Matrix4x4 camera() {
    return Matrix4x4::perspective(90.0f, 1.0f, 0.5f, 100.0f) * Matrix4x4::scale({1, 1, -1});
}

Bounds box(Vector3 center, Vector3 extents) {
    return Bounds{center, extents};
}

// What the glow's composite is held to: a box's pixels grown by the margin, all of the screen
// for anything at or behind the eye, nothing for nothing.
TEST(ScreenAreaTest, CoversWhatWasAddedGrownByTheMargin) {
    struct Case {
        const char* what;
        Bounds bounds;
        ScreenArea::Pixels expected;
    };
    // At z = 10 the screen spans x and y from -10 to 10; 100 x 100 pixels, a margin of 5.
    const Case cases[] = {
        {"the middle fifth", box({0, 0, 10}, {2, 2, 0}), {35, 35, 65, 65}},
        {"a corner, held to the screen", box({10, 10, 10}, {2, 2, 0}), {85, 85, 100, 100}},
        {"far out to one side, held to the screen",
         box({1e9f, 0, 10}, {1, 1, 0}),
         {100, 40, 100, 60}},
        {"reaching behind the eye", box({0, 0, 0}, {1, 1, 1}), {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        ScreenArea area;
        area.add(camera(), c.bounds);
        const ScreenArea::Pixels p = area.pixels(100, 100, 5);
        EXPECT_EQ(p.x0, c.expected.x0) << c.what;
        EXPECT_EQ(p.y0, c.expected.y0) << c.what;
        EXPECT_EQ(p.x1, c.expected.x1) << c.what;
        EXPECT_EQ(p.y1, c.expected.y1) << c.what;
    }
}

TEST(ScreenAreaTest, HoldsEveryPartAndStartsEmptyAgain) {
    ScreenArea area;
    EXPECT_TRUE(area.pixels(100, 100, 5).isEmpty());
    area.add(camera(), Vector3{-5, -5, 10});
    area.add(camera(), Vector3{5, 0, 10});
    const ScreenArea::Pixels p = area.pixels(100, 100, 0);
    EXPECT_EQ(p.x0, 25);
    EXPECT_EQ(p.y0, 25);
    EXPECT_EQ(p.x1, 75);
    EXPECT_EQ(p.y1, 50);
    area.coverAll();
    EXPECT_EQ(area.pixels(100, 100, 0).x1, 100);
    area.clear();
    EXPECT_TRUE(area.isEmpty());
    EXPECT_TRUE(area.pixels(100, 100, 5).isEmpty());
}

}  // namespace
