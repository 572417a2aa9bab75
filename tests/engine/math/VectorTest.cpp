/*
 * Checks vector arithmetic with small inputs whose results can be worked out by hand. Exact
 * comparison is used where the result should be reproduced bit for bit, and near or EXPECT_NEAR
 * where roots, divisions or trigonometry may round. The degenerate inputs, such as zero vectors
 * and steps longer than the distance left, pin down results that callers can rely on without
 * checking first.
 */
#include <gtest/gtest.h>

#include "MathExpect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

using test::near;

// The products form the cycle right, up, forward. Swapping the operands of a cross product flips
// its sign, so the order matters here.
TEST(Vector3, CrossFollowsTheAxisConvention) {
    EXPECT_EQ(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3, NormalizeAngleAndProjection) {
    // A vector this short normalizes to zero instead of being divided by its tiny length.
    EXPECT_EQ((Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero());
    EXPECT_TRUE(near((Vector3{0, 3, 4}).normalized(), {0, 0.6f, 0.8f}));
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(Vector3::angle({1, 0, 0}, {-2, 0, 0}), 180.0f, 1e-4f);
    EXPECT_EQ(Vector3::angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f,
                1e-4f);
    EXPECT_NEAR(Vector2::signedAngle(Vector2::right(), Vector2::down()), -90.0f, 1e-4f);

    const Vector3 v{2, 3, 4};
    // The axis has length 5, so the dot product must be divided by its squared length: 15 / 25 * 5
    // = 3.
    EXPECT_TRUE(near(Vector3::project(v, {0, 5, 0}), {0, 3, 0}));
    EXPECT_TRUE(near(Vector3::projectOnPlane(v, {0, 5, 0}), {2, 0, 4}));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
}

TEST(Vector3, StepsAndClamps) {
    EXPECT_TRUE(near(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 3.0f), {0, 0, 3}));
    // The step of 3 exceeds the distance of 1, so the result is the target itself, without
    // overshoot.
    EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 1}, 3.0f), (Vector3{0, 0, 1}));
    EXPECT_TRUE(near(Vector3::clampMagnitude({0, 30, 40}, 5.0f), {0, 3, 4}));
    EXPECT_EQ(Vector3::lerp({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{2, 4, 6}));
    EXPECT_EQ(Vector3::lerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), (Vector3{3, 6, 9}));
    EXPECT_EQ(Vector3::min({1, 5, -2}, {3, 0, -1}), (Vector3{1, 0, -2}));
    EXPECT_EQ(Vector3::scale({1, 2, 3}, {2, 2, -1}), (Vector3{2, 4, -3}));
    EXPECT_EQ(toVector3(Vector2{1, 2}), (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3{1, 2, 3}).xy(), (Vector2{1, 2}));
    // The distance is 5, so a step of 2.5 stops halfway.
    EXPECT_EQ(Vector2::moveTowards({0, 0}, {3, 4}, 2.5f), (Vector2{1.5f, 2}));
    EXPECT_EQ((Vector4{0, 0, 3, 4}).magnitude(), 5.0f);
}

}  // namespace
}  // namespace engine
