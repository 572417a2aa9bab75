#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Curve, EmptyAndSingleKey) {
    EXPECT_EQ(Curve{}.evaluate(3.0f), 0.0f);
    const Curve c = Curve::constant(4.5f);
    EXPECT_EQ(c.evaluate(-10.0f), 4.5f);
    EXPECT_EQ(c.evaluate(10.0f), 4.5f);
}

TEST(Curve, HitsKeysAndClampsOutside) {
    const Curve c{{0, 1, 0, 2}, {2, 5, -1, 3}, {3, -1, 0, 0}};
    struct Case {
        float t;
        float v;
    };
    const Case cases[] = {{-5, 1}, {0, 1}, {2, 5}, {3, -1}, {9, -1}};
    for (const Case& k : cases) {
        EXPECT_FLOAT_EQ(c.evaluate(k.t), k.v) << k.t;
    }
}

TEST(Curve, HermiteUsesTangentsScaledByInterval) {
    EXPECT_FLOAT_EQ(Curve::linear(1, 10, 3, 20).evaluate(2.5f), 17.5f);
    const Curve ease = Curve::easeInOut(0, 0, 4, 8);
    EXPECT_FLOAT_EQ(ease.evaluate(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(ease.evaluate(1.0f), 8.0f * 0.15625f);  // 3s^2 - 2s^3 at s = 0.25

    // Left key leaves with slope 1 over an interval of 2: h10(0.5) * 2 * 1 = 0.25.
    const Curve sloped{{0, 0, 0, 1}, {2, 0, 0, 0}};
    EXPECT_FLOAT_EQ(sloped.evaluate(1.0f), 0.25f);
    // Near the key the curve leaves along its tangent.
    EXPECT_NEAR(sloped.evaluate(0.001f) / 0.001f, 1.0f, 0.01f);
    // The right key's inTangent shapes the end of the segment.
    const Curve arriving{{0, 0, 0, 0}, {2, 0, -3, 0}};
    EXPECT_NEAR((arriving.evaluate(2.0f) - arriving.evaluate(1.999f)) / 0.001f, -3.0f, 0.01f);
}

TEST(Curve, KeysStaySortedAndInfiniteTangentSteps) {
    Curve c;
    c.addKey(2.0f, 20.0f);
    c.addKey(0.0f, 0.0f);
    EXPECT_EQ(c.addKey(1.0f, 10.0f), 1);
    EXPECT_EQ(c.addKey(1.0f, 11.0f), 1);  // same time replaces
    ASSERT_EQ(c.keyCount(), 3);
    EXPECT_EQ(c.key(0).time, 0.0f);
    EXPECT_EQ(c.key(1).value, 11.0f);
    EXPECT_EQ(c.key(2).time, 2.0f);

    const float inf = std::numeric_limits<float>::infinity();
    const Curve step{{0, 1, 0, inf}, {1, 2, 0, 0}};
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1.0f), 2.0f);
}

}  // namespace
}  // namespace engine
