/*
 * Checks quaternion rotations by what they do to known axes and by comparing whole rotations,
 * since q and -q turn a vector the same way and their components cannot be compared directly. The
 * tests fix the Euler order and the range of reported angles, then look rotations, interpolation,
 * stepping and axis conversions. Exact equality is used only where an input or the identity must
 * come back unchanged.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace engine {
namespace {

using test::near;
using test::sameRotation;

// Euler angles in degrees, an axis to rotate, and where that axis must end up.
struct EulerCase {
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
};

// The cases that mix two axes only pass with z applied first, then x, then y.
TEST(QuaternionEuler, RotatesAxesByConvention) {
    const EulerCase cases[] = {
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::up(), Vector3::right()},
        {{0, 90, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler(" << c.degrees.x << ", " << c.degrees.y << ", "
                                          << c.degrees.z << ")");
        EXPECT_TRUE(near(Quaternion::euler(c.degrees) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, ComposesAsYThenXThenZ) {
    const Vector3 cases[] = {{30, 45, 60}, {-70, 200, 15}, {90, -90, 45}, {10, 0, -170}};
    for (const Vector3 e : cases) {
        // In a product the rightmost factor acts first, so this applies z, then x, then y.
        const Quaternion composed = Quaternion::euler(0, e.y, 0) * Quaternion::euler(e.x, 0, 0) *
                                    Quaternion::euler(0, 0, e.z);
        EXPECT_TRUE(sameRotation(Quaternion::euler(e), composed));
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 reported;
    };
    // Negative angles come back with 360 added, so -30 reads 330. Looking straight down only y - z
    // matters, 30 - 10 = 20; looking straight up it is y + z, 30 + 10 = 40.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        {{120, 0, 0}, {60, 180, 180}},  // same rotation, x folded into [-90, 90]
        // Gimbal lock: y and z share an axis, the whole turn is reported as y.
        {{90, 30, 10}, {90, 20, 0}},
        {{-90, 30, 10}, {270, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Quaternion q = Quaternion::euler(c.in);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(near(e, c.reported, 0.01f));
        for (const float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper bound is exclusive, so a full turn has to be reported as 0.
            EXPECT_LT(a, 360.0f);
        }
        // The reported angles may differ from the input, but they must rebuild the same rotation.
        EXPECT_TRUE(sameRotation(Quaternion::euler(e), q));
    }
}

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpright) {
    // None of the last three has unit length, so the function has to normalise its input itself.
    const Vector3 directions[] = {{1, 0, 0}, {0, 0, -3}, {1, 1, 1}, {-2, -5, 0.5f}};
    for (const Vector3 d : directions) {
        const Quaternion q = Quaternion::lookRotation(d);
        EXPECT_TRUE(near(q * Vector3::forward(), d.normalized()));
        // A level right axis rules out roll, and the check on the up axis below rules out being
        // upside down.
        EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f);  // no roll
        EXPECT_GT((q * Vector3::up()).y, 0.0f);
    }
    EXPECT_TRUE(
        sameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, HonoursUpAndDegenerateInput) {
    const Quaternion rolled = Quaternion::lookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(near(rolled * Vector3::up(), Vector3::right()));

    // A zero vector gives no direction to look in, so the result is the identity rather than NaN.
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // Forward parallel to up still yields a rotation that looks that way.
    EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::up()) * Vector3::forward(), Vector3::up()));
    EXPECT_TRUE(
        near(Quaternion::lookRotation(Vector3::down()) * Vector3::forward(), Vector3::down()));
}

TEST(QuaternionSlerp, EndpointsMidpointAndClamp) {
    const Quaternion a = Quaternion::euler(0, 0, 0);
    const Quaternion b = Quaternion::euler(0, 90, 0);
    // The fraction scales the angle evenly: 0.25 of 90 degrees is 22.5. The clamped form stops at
    // the endpoints, while the unclamped one carries on to 180 at a fraction of 2.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.0f), a));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 1.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.25f), Quaternion::euler(0, 22.5f, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 3.0f), b));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1.0f), a));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2.0f), Quaternion::euler(0, 180, 0)));
    // The blend must stay a unit quaternion, or rotating with it would also scale.
    EXPECT_NEAR(Quaternion::slerp(a, b, 0.3f).magnitude(), 1.0f, 1e-6f);
}

TEST(QuaternionSlerp, TakesTheShortPath) {
    // 10 -> 350 degrees about y passes through 0, not 180.
    const Quaternion from = Quaternion::euler(0, 10, 0);
    const Quaternion to = Quaternion::euler(0, 350, 0);
    EXPECT_TRUE(sameRotation(Quaternion::slerp(from, to, 0.5f), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(from, to, 0.5f), Quaternion::identity()));

    // A negated quaternion is the same rotation and must not send slerp the long way.
    const Quaternion b = Quaternion::euler(0, 90, 0);
    const Quaternion negated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(Quaternion::slerp(Quaternion::identity(), negated, 0.5f),
                             Quaternion::euler(0, 45, 0)));
}

TEST(QuaternionRotateTowards, StepsByAtMostMaxDegrees) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    EXPECT_TRUE(
        sameRotation(Quaternion::rotateTowards(from, to, 30.0f), Quaternion::euler(0, 30, 0)));
    // The remaining 90 degrees fit within the step, so the target itself is returned, which is why
    // exact equality can be used.
    EXPECT_EQ(Quaternion::rotateTowards(from, to, 100.0f), to);
}

TEST(QuaternionAxes, AngleAxisFromToAndInverse) {
    const Vector3 axis = Vector3{1, 2, -2}.normalized();
    const Quaternion q = Quaternion::angleAxis(70.0f, axis);
    float angle = 0.0f;
    Vector3 outAxis;
    // Both results come back through reference arguments, the angle in degrees and the axis at
    // unit length.
    q.toAngleAxis(angle, outAxis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(near(outAxis, axis));
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), 70.0f, 1e-3f);
    EXPECT_TRUE(sameRotation(q * q.inverse(), Quaternion::identity()));

    // Lengths differ on purpose, as only direction should matter. Opposite vectors have a zero
    // cross product and so no axis of their own; a perpendicular one has to be chosen, and for the
    // last pair up cannot serve because it is parallel to both.
    const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 0, 1}},
                                {{1, 2, 3}, {-3, 0.5f, 2}},
                                {{0, 0, 2}, {0, 0, -1}},   // opposite
                                {{0, 1, 0}, {0, -4, 0}}};  // opposite along up
    for (const auto& p : pairs) {
        EXPECT_TRUE(
            near(Quaternion::fromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized()));
    }
}

}  // namespace
}  // namespace engine
