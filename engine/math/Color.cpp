/*
 * Blends colours with a clamped weight and parses hex colour text, where a negative digit or
 * channel value signals bad input up to fromHex, which then returns the fallback.
 */
#include "engine/math/Color.h"

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One channel from two hex digits as 0..1; -1 if either digit is not hex.
float hexChannel(std::string_view text, size_t at) {
    // Reads two characters unchecked; fromHex's length test keeps both indices in range.
    const int high = hexDigit(text[at]);
    const int low = hexDigit(text[at + 1]);
    if (high < 0 || low < 0) {
        return -1.0f;
    }
    // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

Color Color::lerp(Color from, Color to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

Color Color::fromHex(std::string_view text, Color fallback) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return fallback;
    }
    // Alpha starts at 1 and keeps that value when the text has only three channels.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Length 7 gives 3 channels, length 9 gives 4.
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        channels[i] = hexChannel(text, 1 + i * 2);
        if (channels[i] < 0.0f) {
            return fallback;
        }
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace engine
