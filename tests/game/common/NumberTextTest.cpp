#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "game/common/NumberText.h"

namespace {

TEST(NumberTextTest, GeneralFormKeepsSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {1.0f / 3.0f, "0.3333333"},
        {2.0f / 3.0f, "0.6666667"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000015f, "1.5E-05"},
        {3.4028235e38f, "3.402823E+38"},
        // Exact ties on the eighth digit go to the even seventh; a carry adds a digit.
        {1234567.5f, "1234568"},
        {1234568.5f, "1234568"},
        {16777215.0f, "1.677722E+07"},
        {999999.97f, "1000000"},
        {1.0e-45f, "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::General(c.value), c.text) << "value " << c.value;
    }
}

// What the C library writes for the same rules: the reference for the hand-written forms.
std::string printfText(const char* format, double value) {
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, format, value);
    return std::string(buffer, static_cast<size_t>(length));
}

float floatFromBits(uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Every sign, exponent and a spread of mantissas (subnormals included), plus the floats on
// either side of each power of ten, where the digit count and the notation change.
TEST(NumberTextTest, GeneralFormMatchesPrintfAcrossTheFloats) {
    int checked = 0;
    for (uint64_t bits = 1; bits < 0x7F800000u; bits += 8191) {
        for (const uint32_t sign : {0u, 0x80000000u}) {
            const float value = floatFromBits(static_cast<uint32_t>(bits) | sign);
            ASSERT_EQ(NumberText::General(value), printfText("%.7G", value)) << bits;
            ++checked;
        }
    }
    for (int power = -45; power <= 38; ++power) {
        const float near = static_cast<float>(std::pow(10.0, power));
        const float around[] = {std::nextafter(near, 0.0f), near,
                                std::nextafter(near, std::numeric_limits<float>::infinity())};
        for (const float value : around) {
            ASSERT_EQ(NumberText::General(value), printfText("%.7G", value)) << value;
        }
    }
    EXPECT_GT(checked, 500000);
}

TEST(NumberTextTest, WholeNumbersAndThousandsMatchPrintf) {
    const int ints[] = {0,   1,   -1,   9,    10,     -9,         -10,   99,
                        100, 999, 1000, 1005, 123456, 2147483647, -1000, -2147483647 - 1};
    for (const int value : ints) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(NumberText::Decimal(value), expected);
        const long long wide = value;
        std::snprintf(expected, sizeof expected, "%s%02lld", wide < 0 ? "-" : "",
                      wide < 0 ? -wide : wide);
        EXPECT_EQ(NumberText::DecimalTwoDigits(value), expected);
    }
    // Past 2^63 the whole thousands are written from double, every digit of them exact.
    const float huge[] = {9.0e18f, 1.0e19f, 1.2345678e30f, 3.4028235e38f};
    for (const float value : huge) {
        const double wide = static_cast<double>(value);
        const int tens = static_cast<int>(std::fmod(wide, 1000.0) / 10.0);
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.0f.%02dk", std::floor(wide / 1000.0), tens);
        EXPECT_EQ(NumberText::Thousands(value), expected) << value;
    }
}

}  // namespace
