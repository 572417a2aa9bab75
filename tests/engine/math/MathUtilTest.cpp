/*
 * Checks the scalar math helpers: rounding, angle wrapping, interpolation and the smooth-damp
 * follower in its scalar and vector forms. The simple helpers are compared with fixed values. The
 * follower is run over many frames instead, since its velocity is passed by reference and carried
 * from call to call, and is judged on where it ends, how fast it went and whether it passed its
 * target.
 */
#include "engine/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(MathUtilRounding, HalvesGoToEvenNeighbour) {
    struct Case {
        float in;
        float out;
    };
    // Ties go to the even neighbour, so 2.5 and 1.5 both give 2. The values just beside a tie
    // catch rounding by adding a half: 0.49999997f + 0.5f already rounds to 1 in float arithmetic.
    const Case cases[] = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {0.49999997f, 0.0f},
        {2.5000002f, 3.0f},
        {-2.6f, -3.0f},
        {120.5f, 120.0f},
        {121.5f, 122.0f},
        {7.0f, 7.0f},
        {8388609.0f, 8388609.0f},  // odd integer beyond 2^23: no fraction left to round
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfToEven(c.in), c.out) << c.in;
        EXPECT_EQ(roundToIntHalfEven(c.in), static_cast<int32_t>(c.out)) << c.in;
    }
    // Zero and negative zero compare equal, so the sign kept by rounding -0.5 has to be checked
    // through its bit.
    EXPECT_TRUE(std::signbit(roundHalfToEven(-0.5f)));
    EXPECT_FALSE(std::signbit(roundHalfToEven(0.5f)));
    EXPECT_EQ(ceilToInt(-1.5f), -1);
    EXPECT_EQ(floorToInt(-1.5f), -2);
}

TEST(MathUtilAngles, WrapTheShortWay) {
    EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(deltaAngle(10.0f, 350.0f), -20.0f);
    // Exactly half a turn is ambiguous and is reported as +180, also when the target is a full
    // turn further on.
    EXPECT_FLOAT_EQ(deltaAngle(0.0f, 180.0f), 180.0f);
    EXPECT_FLOAT_EQ(deltaAngle(0.0f, 540.0f), 180.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // A step larger than the remaining 20 degrees returns the target as given, 10 rather than 370.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(MathUtilScalar, WrappingAndInterpolationHelpers) {
    EXPECT_FLOAT_EQ(repeat(7.5f, 3.0f), 1.5f);
    EXPECT_FLOAT_EQ(repeat(-0.5f, 3.0f), 2.5f);
    // The value bounces between 0 and 2 with a period of 4, so 3.5 is on the way back at 4 - 3.5.
    EXPECT_FLOAT_EQ(pingPong(3.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(-0.5f, 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 6.0f, 9.0f), 1.0f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(inverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(moveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(moveTowards(1.0f, 1.2f, 0.5f), 1.2f);
    // The eased fraction is 3 * 0.0625 - 2 * 0.015625 = 0.15625, applied to a span of 10.
    EXPECT_FLOAT_EQ(smoothStep(10.0f, 20.0f, 0.25f), 11.5625f);
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.1f), -1.0f);
    EXPECT_TRUE(approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
}

// Drives smoothDamp like a frame loop; records whether it ever passed the target and the
// largest per-frame speed.
struct DampRun {
    float value;
    bool overshot = false;
    float maxSpeed = 0.0f;
};

DampRun runDamp(float from, float to, float smoothTime, float maxSpeed, float dt, int frames) {
    DampRun run{from};
    float velocity = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float next = smoothDamp(run.value, to, velocity, smoothTime, maxSpeed, dt);
        run.maxSpeed = std::max(run.maxSpeed, std::fabs(next - run.value) / dt);
        // Positive only when the value lies beyond the target in the direction of travel: from 20
        // to 10, reaching 9 gives -10 * -1. Landing exactly on the target gives 0 and does not
        // count.
        run.overshot = run.overshot || (to - from) * (next - to) > 0.0f;
        run.value = next;
    }
    return run;
}

TEST(MathUtilSmoothDamp, ConvergesWithoutOvershoot) {
    for (const float dt : {1.0f / 60.0f, 0.1f, 0.5f, 2.0f}) {
        for (const float from : {0.0f, 20.0f}) {
            SCOPED_TRACE(::testing::Message() << "dt " << dt << " from " << from);
            const DampRun run =
                runDamp(from, 10.0f, 0.3f, kInfinity, dt, static_cast<int>(10 / dt));
            EXPECT_FALSE(run.overshot);
            EXPECT_NEAR(run.value, 10.0f, 1e-3f);
        }
    }
    // Velocity left over from chasing a target that has now stopped would carry past it.
    float fast = 50.0f;
    // With five arguments the last is the time step and there is no speed limit. The result is
    // pinned to the target and the velocity is cleared, so the next call starts at rest.
    EXPECT_EQ(smoothDamp(0.0f, 1.0f, fast, 0.3f, 0.1f), 1.0f);
    EXPECT_EQ(fast, 0.0f);
    Vector3 fastV{0, 0, 50};
    EXPECT_EQ(Vector3::smoothDamp({}, {0, 0, 1}, fastV, 0.3f, 0.1f), (Vector3{0, 0, 1}));
}

TEST(MathUtilSmoothDamp, RespectsMaxSpeedAndFloorsSmoothTime) {
    const DampRun limited = runDamp(0.0f, 100.0f, 0.3f, 2.0f, 1.0f / 60.0f, 300);
    EXPECT_LE(limited.maxSpeed, 2.0f + 1e-4f);
    // The target is 100 away, so the limit is in force for the whole run; the tolerance leaves
    // room for getting up to speed.
    EXPECT_NEAR(limited.value, 2.0f * 5.0f, 0.5f);  // about 5 s at the speed limit

    float velocity = 0.0f;
    // A smooth time of zero must still give a finite step, one that all but reaches the target in
    // a single frame.
    const float snapped = smoothDamp(0.0f, 1.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(snapped));
    EXPECT_LE(snapped, 1.0f);
    EXPECT_GT(snapped, 0.99f);
}

TEST(Vector3SmoothDamp, ApproachesAlongTheLineAndHonoursMaxSpeed) {
    const Vector3 target{4, -2, 8};
    Vector3 current{-1, 3, 0};
    Vector3 velocity;
    const float dt = 1.0f / 30.0f;
    float lastDistance = Vector3::distance(current, target);
    for (int i = 0; i < 300; ++i) {
        const Vector3 next = Vector3::smoothDamp(current, target, velocity, 0.4f, 3.0f, dt);
        // The limit applies to the length of the whole step, not to each axis.
        EXPECT_LE(Vector3::distance(next, current) / dt, 3.0f + 1e-3f);
        const float distance = Vector3::distance(next, target);
        EXPECT_LE(distance, lastDistance + 1e-6f);
        lastDistance = distance;
        current = next;
    }
    EXPECT_TRUE(test::near(current, target, 1e-3f));

    // Without a limit a far target is reached in a few smoothing times, never passed.
    current = {0, 0, 0};
    // The velocity left from the first run must be cleared, or it would push the second one.
    velocity = {};
    for (int i = 0; i < 120; ++i) {
        current = Vector3::smoothDamp(current, {0, 0, 50}, velocity, 0.5f, dt);
        EXPECT_LE(current.z, 50.0f);
    }
    EXPECT_NEAR(current.z, 50.0f, 0.05f);
}

}  // namespace
}  // namespace engine
