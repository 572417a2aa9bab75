#include "game/volumetric/VolumetricLightProfile.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Pellux::VolumetricLight {

const std::shared_ptr<engine::Texture>& VolumetricLightProfile::FadeTexture() {
    if (fadeTexture == nullptr) {
        GenerateTexture(TextureResolution);
    }
    return fadeTexture;
}

void VolumetricLightProfile::GenerateTexture(int textureResolution) {
    if (textureResolution < 1) {
        return;
    }
    // One texel has nowhere to spread the ramp: it takes the gradient's start instead of
    // dividing by zero.
    const float step =
        textureResolution > 1 ? 1.0f / static_cast<float>(textureResolution - 1) : 0.0f;
    std::vector<engine::Color> colors(static_cast<size_t>(textureResolution));
    for (int i = 0; i < textureResolution; ++i) {
        colors[static_cast<size_t>(i)] = fadeGradient.evaluate(step * static_cast<float>(i));
    }
    if (fadeTexture == nullptr || fadeTexture->width() != textureResolution) {
        fadeTexture = std::make_shared<engine::Texture>(textureResolution, 1);
        // A ramp must not wrap its far end onto its near end when sampled at 1.
        fadeTexture->setWrap(engine::Texture::Wrap::Clamp);
    }
    fadeTexture->setPixels(colors);
}

engine::Gradient VolumetricLightProfile::defaultFadeGradient() {
    const std::array<engine::Gradient::ColorKey, 2> colorKeys{{
        {engine::Color::white(), 0.0f},
        {engine::Color::white(), 1.0f},
    }};
    const std::array<engine::Gradient::AlphaKey, 2> alphaKeys{{
        {1.0f, 0.0f},
        {1.0f, 1.0f},
    }};
    return engine::Gradient(colorKeys, alphaKeys);
}

}  // namespace Pellux::VolumetricLight
