/*
 * Defines an RGBA value type with named constants, blending and component-wise arithmetic. Nothing
 * here clamps its results, and the operators treat alpha like the other three components, so
 * callers who need a particular alpha should set it afterwards with withAlpha.
 */
#pragma once

#include <string_view>

namespace engine {

// A linear RGBA colour, components nominally 0..1 (higher values allowed for HDR).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Opaque by default, so Color{} equals black() and not clear().
    float a = 1.0f;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color gray() { return grey(); }
    // Transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    // t clamped to [0, 1]; all four components.
    static Color lerp(Color from, Color to, float t);
    // t outside [0, 1] extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static constexpr Color lerpUnclamped(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    // Parses "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits in either case. Anything else
    // (missing '#', wrong length, non-hex digit) returns fallback.
    static Color fromHex(std::string_view text, Color fallback = Color::white());

    // Exact float comparison of all four components; colours that went through arithmetic may
    // differ slightly and compare unequal.
    friend constexpr bool operator==(Color x, Color y) = default;
};

// Alpha is summed too: two opaque colours give alpha 2.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
// Subtracting one opaque colour from another leaves alpha 0, and components may go negative.
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
// Scales alpha as well, so an opaque colour times 0.5 is both darker and half transparent.
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}

}  // namespace engine
