/*
 * Checks a colour gradient whose colour and alpha come from two separate key lists, each sorted,
 * blended and clamped at its ends without regard to the other. Evaluation joins the two results
 * into one colour.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(Gradient, MissingKeysDefaultToOpaqueWhite) {
    expectColor(Gradient{}.evaluate(0.3f), Color::white());
    Gradient colourOnly;
    colourOnly.addColorKey(Color::red().withAlpha(0.0f), 0.5f);
    // The key's zero alpha is dropped and, with no alpha keys, alpha falls back to 1. A single key
    // covers the whole range, so sampling before it gives the same colour.
    expectColor(colourOnly.evaluate(0.0f), Color::red());
}

TEST(Gradient, BlendsColourAndAlphaIndependently) {
    // Keys deliberately out of order; the colour key's own alpha must be ignored.
    const Gradient::ColorKey colors[] = {{Color::blue(), 0.8f}, {Color::red().withAlpha(0), 0.2f}};
    const Gradient::AlphaKey alphas[] = {{1.0f, 0.0f}, {0.0f, 0.5f}};
    const Gradient g(colors, alphas);
    struct Case {
        float t;
        Color expected;
    };
    // At 0.35 the colour is (0.35 - 0.2) / 0.6 = 0.25 of the way from red to blue, while alpha has
    // fallen to 1 - 0.35 / 0.5 = 0.3.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},      {0.2f, {1, 0, 0, 0.6f}}, {0.35f, {0.75f, 0, 0.25f, 0.3f}},
        {0.5f, {0.5f, 0, 0.5f, 0}}, {0.8f, {0, 0, 1, 0}},    {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        expectColor(g.evaluate(c.t), c.expected);
    }
}

TEST(Gradient, HoldsAtMostEightKeysOfEachKind) {
    Gradient g;
    for (int i = 0; i < Gradient::kMaxKeys; ++i) {
        EXPECT_TRUE(g.addAlphaKey(0.1f * static_cast<float>(i), 0.1f * static_cast<float>(i)));
    }
    EXPECT_FALSE(g.addAlphaKey(1.0f, 1.0f));
    EXPECT_EQ(g.alphaKeys().size(), 8u);
    EXPECT_TRUE(g.addColorKey(Color::black(), 0.5f));
    // Alpha holds at the last accepted key, 0.7 at time 0.7. Had the refused ninth key been
    // stored, this would read 0.9.
    expectColor(g.evaluate(0.9f), Color::black().withAlpha(0.7f));
}

}  // namespace
}  // namespace engine
