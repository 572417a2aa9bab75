#pragma once

#include <cstdint>

#include "engine/math/Color.h"

// What varies the generated models alike on every platform: colour shades and blends, and a
// small integer hash that turns an index into a repeatable choice.
namespace scene::modelvariety {

using engine::Color;

inline Color shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

inline uint32_t mixBits(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// 0..1 in a thousand steps.
inline float unit(uint32_t bits) {
    return static_cast<float>(bits % 1000u) / 999.0f;
}

}  // namespace scene::modelvariety
