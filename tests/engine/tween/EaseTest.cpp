/*
 * Checks evaluateEase as a plain function of an ease and a time: first the limits that the listed
 * eases share, then known values that tell the curves apart, and last the default. The limits are
 * compared exactly, while points between them allow for rounding.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Kept by hand: an ease added to the enum is covered by the endpoint test only once it is listed
// here.
constexpr Ease kAllEases[] = {Ease::Linear,   Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                              Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                              Ease::OutCubic, Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                              Ease::InOutBack};

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(evaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 are held to the nearest end, for the Back eases too.
        EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f);
        // Continuous at the ends: no jump between the first step and the exact endpoint.
        EXPECT_NEAR(evaluateEase(ease, 0.001f), 0.0f, 0.01f);
        EXPECT_NEAR(evaluateEase(ease, 0.999f), 1.0f, 0.01f);
    }
}

TEST(Ease, MidpointsHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad is two half-size quads: 2 * 0.25 * 0.25 = 0.125 at a quarter, mirrored to 1 -
    // 0.125 = 0.875 at three quarters.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutSine, 0.5f, 0.70710677f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back overshoots past the end before settling, and dips below the start going in.
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(evaluateEase(Ease::InOutBack, 0.85f), 1.0f);
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
