/*
 * Checks how one text turns into another as progress goes from 0 to 1. Two numbers drive the
 * result: how many characters of the new text are in place, and how many are shown in all. What
 * lies between them comes from the old text, or from random digits in Numerals mode.
 */
#include "engine/tween/TextBlend.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"

namespace engine {
namespace {

TEST(TextBlend, NewTextOverwritesFromTheLeftWhileTheLengthSlides) {
    struct Case {
        const char* from;
        const char* to;
        float p;
        const char* expected;
    };
    // Both counts are rounded. From "10000" to "9500" at 0.75, 3 new characters are placed and
    // 4.25 rounds to 4 shown, so "950" is followed by the old text's fourth character, "0".
    const Case cases[] = {
        {"10000", "9500", 0.0f, "10000"},
        {"10000", "9500", 0.25f, "90000"},
        {"10000", "9500", 0.5f, "95000"},
        {"10000", "9500", 0.75f, "9500"},
        {"10000", "9500", 1.0f, "9500"},
        // A shorter old text: the tail runs out and the new text grows on its own.
        {"0", "12345", 0.4f, "12"},
        {"", "abcd", 0.5f, "ab"},
        {"abcd", "", 0.5f, "ab"},
        // Code points, not bytes: each CJK character is three bytes.
        {"伏/秒", "一二三四", 0.25f, "一/秒"},
        {"伏/秒", "一二三四", 0.5f, "一二秒"},
        {"12/秒", "7/秒", 0.5f, "7//秒"},
        {"12/秒", "7/秒", 1.0f, "7/秒"},
    };
    Random random;
    // Reused for each case, so blendText has to replace the earlier contents, not append to them.
    std::string out;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " at " + std::to_string(c.p));
        blendText(c.from, c.to, c.p, ScrambleMode::None, random, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TextBlend, NumeralsFillUnreplacedPositionsWithDigits) {
    struct Case {
        float p;
        size_t placed;  // characters of the end text in place
        size_t shown;   // characters in all
    };
    // At 0.3, 0.3 * 2 = 0.6 rounds to 1 placed, and 6 - 0.3 * 4 = 4.8 rounds to 5 shown.
    const Case cases[] = {{0.1f, 0, 6}, {0.3f, 1, 5}, {0.5f, 1, 4}, {0.7f, 1, 3}, {0.9f, 2, 2}};
    Random random(7);
    std::string out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        blendText("伏伏伏伏伏伏", "ab", c.p, ScrambleMode::Numerals, random, out);
        // Bytes equal characters here only because no three-byte character of the old text is left
        // in the result.
        ASSERT_EQ(out.size(), c.shown);
        EXPECT_EQ(out.substr(0, c.placed), std::string("ab").substr(0, c.placed));
        for (size_t i = c.placed; i < out.size(); ++i) {
            EXPECT_TRUE(out[i] >= '0' && out[i] <= '9') << out;
        }
    }
    blendText("伏伏伏伏伏伏", "ab", 1.0f, ScrambleMode::Numerals, random, out);
    EXPECT_EQ(out, "ab");
}

TEST(TextBlend, CountsCodePoints) {
    EXPECT_EQ(countCodePoints(""), 0u);
    EXPECT_EQ(countCodePoints("9500"), 4u);
    EXPECT_EQ(countCodePoints("伏/秒"), 3u);
}

}  // namespace
}  // namespace engine
