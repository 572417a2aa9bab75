/*
 * Checks the order in which drawing quality is given up and the names that select a level. lower()
 * changes the setting in place and reports whether there was anything left to drop, so calling it
 * until it returns false walks through the whole ladder.
 */
#include "engine/render/RenderQuality.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::RenderQuality;

// Slow frames give up the glow first, then the shadows' softness, then the shadows.
TEST(RenderQualityTest, StepsDownGlowThenShadowFilteringThenShadows) {
    RenderQuality q;
    std::vector<RenderQuality> steps;
    while (RenderQuality::lower(q)) {
        // Stores a copy per step: glow goes first, then shadow taps fall from 4 to 1, then shadows
        // go.
        steps.push_back(q);
    }
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FALSE(steps[0].glow);
    EXPECT_TRUE(steps[0].shadows);
    EXPECT_EQ(steps[0].shadowTaps, 4);
    EXPECT_EQ(steps[1].shadowTaps, 1);
    EXPECT_TRUE(steps[1].shadows);
    EXPECT_FALSE(steps[2].shadows);
    EXPECT_FALSE(RenderQuality::lower(q)) << "nothing left to give up";
    RenderQuality low = RenderQuality::low();
    EXPECT_FALSE(low.glow);
    EXPECT_FALSE(low.shadows);
}

TEST(RenderQualityTest, NamesLowAndHighAndRefusesOthers) {
    RenderQuality q;
    EXPECT_TRUE(RenderQuality::fromName("low", q));
    EXPECT_EQ(q, RenderQuality::low());
    EXPECT_TRUE(RenderQuality::fromName("high", q));
    EXPECT_EQ(q, RenderQuality{});
    EXPECT_TRUE(RenderQuality::fromName("", q));
    EXPECT_EQ(q, RenderQuality{});
    EXPECT_FALSE(RenderQuality::fromName("ultra", q));
    EXPECT_EQ(q, RenderQuality{}) << "an unknown name draws at full quality";
}

}  // namespace
