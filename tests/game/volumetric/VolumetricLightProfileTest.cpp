/*
 * Checks how a profile turns its fade gradient into a texture one pixel high, and which defaults a
 * new profile has. The texture is made when first asked for and then kept; an edit rewrites it in
 * place, while a new width puts another texture in its stead. Texels are compared within the
 * rounding of a byte.
 */
#include "game/volumetric/VolumetricLightProfile.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/math/Gradient.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;
using engine::Gradient;
using Pellux::VolumetricLight::VolumetricLightProfile;

// Red at 0 to blue at 1, alpha 1 to 0.
Gradient redToBlue() {
    // Each key holds its value first and its position second, so {0.0f, 1.0f} is alpha 0 at the
    // end.
    const std::array<Gradient::ColorKey, 2> colors{{{Color::red(), 0.0f}, {Color::blue(), 1.0f}}};
    const std::array<Gradient::AlphaKey, 2> alphas{{{1.0f, 0.0f}, {0.0f, 1.0f}}};
    return Gradient(colors, alphas);
}

// Texels are bytes: one step of 1/255 is the closest a texel can match.
void expectTexel(Color actual, Color expected) {
    // Half a step, about 0.00196, is the most that rounding to the nearest byte can move a value.
    // Cutting off the fraction could miss by nearly a whole step.
    constexpr float kByte = 0.5f / 255.0f;
    EXPECT_NEAR(actual.r, expected.r, kByte);
    EXPECT_NEAR(actual.g, expected.g, kByte);
    EXPECT_NEAR(actual.b, expected.b, kByte);
    EXPECT_NEAR(actual.a, expected.a, kByte);
}

TEST(VolumetricLightProfile, FadeTextureIsGeneratedOnFirstUseAtFullWidth) {
    VolumetricLightProfile profile;
    profile.fadeGradient = redToBlue();
    const std::shared_ptr<engine::Texture> texture = profile.FadeTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 1);
    expectTexel(texture->getPixel(0, 0), profile.fadeGradient.evaluate(0.0f));
    expectTexel(texture->getPixel(255, 0), profile.fadeGradient.evaluate(1.0f));
    // Texel i samples the gradient at i / (width - 1), so the last texel lands on 1 exactly and
    // texel 51 on 51 / 255 = 0.2.
    expectTexel(texture->getPixel(51, 0), profile.fadeGradient.evaluate(51.0f / 255.0f));
    EXPECT_EQ(profile.FadeTexture(), texture);  // not regenerated while present
}

TEST(VolumetricLightProfile, SameWidthRewritesInPlaceOtherWidthReplaces) {
    VolumetricLightProfile profile;
    profile.GenerateTexture(256);
    const std::shared_ptr<engine::Texture> first = profile.FadeTexture();
    const uint32_t version = first->version();
    expectTexel(first->getPixel(255, 0), Color::white());

    profile.fadeGradient = redToBlue();
    profile.onEdited();
    EXPECT_EQ(profile.FadeTexture(), first);
    EXPECT_NE(first->version(), version);  // the backend re-uploads it
    expectTexel(first->getPixel(0, 0), Color::red());
    expectTexel(first->getPixel(255, 0), {0, 0, 1, 0});

    profile.GenerateTexture(64);
    const std::shared_ptr<engine::Texture> second = profile.FadeTexture();
    // The test still holds the first texture, so its address cannot be reused and unequal pointers
    // prove a new object.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->width(), 64);
    EXPECT_EQ(second->height(), 1);
    expectTexel(second->getPixel(63, 0), {0, 0, 1, 0});
}

TEST(VolumetricLightProfile, TinyAndNegativeResolutionsDoNotDivideByZero) {
    VolumetricLightProfile profile;
    profile.fadeGradient = redToBlue();
    profile.GenerateTexture(0);
    profile.GenerateTexture(-5);
    EXPECT_EQ(profile.FadeTexture()->width(), 256);  // the bad calls left nothing behind

    profile.GenerateTexture(1);
    // With one texel, width - 1 is 0, so the sample position must not come from that division; the
    // texel takes the gradient's start. The narrow texture counts as present and is not remade at
    // 256.
    const std::shared_ptr<engine::Texture> single = profile.FadeTexture();
    EXPECT_EQ(single->width(), 1);
    expectTexel(single->getPixel(0, 0), Color::red());
}

TEST(VolumetricLightProfile, NewProfileDefaults) {
    const VolumetricLightProfile profile;
    EXPECT_EQ(VolumetricLightProfile::TextureResolution, 256);
    EXPECT_EQ(profile.blendingMode, Pellux::VolumetricLight::VolumetricLight::BlendingMode::Alpha);
    EXPECT_EQ(profile.alpha, 1.0f);
    EXPECT_EQ(profile.depthFadeDistance, 5.0f);
    EXPECT_EQ(profile.cameraFadeDistance, 5.0f);
    EXPECT_EQ(profile.fresnelFadeStrength, 1.0f);
    EXPECT_EQ(profile.fogTextureTiling, 1.0f);
    EXPECT_EQ(profile.fogOpacity, 1.0f);
    EXPECT_FALSE(profile.overrideLightColor || profile.useCustomFade || profile.overrideFading ||
                 profile.useFogTexture);
}

}  // namespace
