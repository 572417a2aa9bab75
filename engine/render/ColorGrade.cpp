/*
 * Grades a colour by mixing each channel with its filmic version, tinting it and then scaling its
 * distance from the luma; sky() first leans it toward the night colour and feeds the result
 * through the same steps.
 */
#include "engine/render/ColorGrade.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
// Keep in step with GlShaderSources::kGrade.
float filmic(float c) {
    float x = std::max(c, 0.0f);
    // Squared before the curve and square-rooted after it, so exposure scales the squared value.
    x = x * x * RenderSettings::exposure;
    const float curve = (x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f);
    return std::sqrt(std::clamp(curve, 0.0f, 1.0f));
}
}  // namespace

Color ColorGrade::apply(Color c) {
    const float k = RenderSettings::toneMapping;
    const Color& tint = RenderSettings::gradeTint;
    float rgb[3] = {c.r, c.g, c.b};
    const float tints[3] = {tint.r, tint.g, tint.b};
    for (int i = 0; i < 3; ++i) {
        rgb[i] = (rgb[i] + (filmic(rgb[i]) - rgb[i]) * k) * tints[i];
    }
    const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
    const float s = RenderSettings::gradeSaturation;
    for (float& v : rgb) {
        // Saturation 0 gives plain grey and 1 leaves the colour; above 1 a channel could go
        // negative, hence the floor.
        v = std::max(luma + (v - luma) * s, 0.0f);
    }
    return {rgb[0], rgb[1], rgb[2], c.a};
}

Color ColorGrade::sky(Color c) {
    const float night = std::clamp(RenderSettings::nightSky, 0.0f, 1.0f) * 0.85f;
    return apply(Color::lerp(c, RenderSettings::nightSkyColor, night));
}

}  // namespace engine
