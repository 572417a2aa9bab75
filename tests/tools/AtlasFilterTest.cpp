#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/fontbake/AtlasFilter.h"

namespace {

std::vector<uint8_t> roundTrip(const std::vector<uint8_t>& texels, int width, int height) {
    std::vector<uint8_t> packed(texels.size());
    fontbake::filterAtlas(texels.data(), width, height, packed.data());
    fontbake::unfilterAtlas(packed.data(), width, height);
    return packed;
}

// Every texel comes back: first row and column (no neighbours), predictions clamped at 0 and
// 255, residuals that wrap around a byte, and atlases of one row or one column.
TEST(AtlasFilterTest, UnfilteringRestoresEveryTexel) {
    struct Case {
        const char* label;
        int width;
        int height;
    };
    const Case cases[] = {
        {"one texel", 1, 1}, {"one row", 37, 1}, {"one column", 1, 29}, {"wide", 64, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<uint8_t> texels(static_cast<size_t>(c.width * c.height));
        uint32_t state = 12345;
        for (size_t i = 0; i < texels.size(); ++i) {
            state = state * 1664525u + 1013904223u;
            // Noise, with runs of the extremes so that the gradient leaves the byte range.
            const uint32_t pick = state >> 24;
            texels[i] = pick < 64 ? 0 : (pick < 128 ? 255 : static_cast<uint8_t>(state >> 16));
        }
        EXPECT_EQ(roundTrip(texels, c.width, c.height), texels);
    }
}

// What the filter is for: a smooth field leaves residuals of zero away from the edges.
TEST(AtlasFilterTest, APlanarRampLeavesZerosInside) {
    constexpr int kWidth = 32;
    constexpr int kHeight = 8;
    std::vector<uint8_t> texels(kWidth * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            texels[y * kWidth + x] = static_cast<uint8_t>(40 + 3 * x + 5 * y);
        }
    }
    std::vector<uint8_t> packed(texels.size());
    fontbake::filterAtlas(texels.data(), kWidth, kHeight, packed.data());
    for (int y = 1; y < kHeight; ++y) {
        for (int x = 1; x < kWidth; ++x) {
            ASSERT_EQ(packed[y * kWidth + x], 0) << x << "," << y;
        }
    }
}

}  // namespace
