#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "game/volumetric/VolumetricLight.h"

namespace Pellux::VolumetricLight {

// Settings asset shared by any number of volumetric lights (hold it by std::shared_ptr). The
// editor ranges of each field are noted beside it; nothing here clamps them.
class VolumetricLightProfile {
  public:
    // Asset-menu metadata for whatever tool creates profiles.
    static constexpr std::string_view kAssetMenu =
        "Pellux/Volumetric Lights/Volumetric Light Profile";
    static constexpr std::string_view kDefaultFileName = "Volumetric Light Profile";
    static constexpr std::string_view kFogTextureTooltip =
        "The red channel of this texture is used to mask the light.";

    // The light last set up with this profile; informational only.
    engine::Ref<engine::Light> light;
    // Width of the generated fade texture, in texels.
    static constexpr int TextureResolution = 256;
    VolumetricLight::BlendingMode blendingMode = VolumetricLight::BlendingMode::Alpha;
    float alpha = 1.0f;  // 0..1, used in Alpha mode only
    bool overrideLightColor = false;
    engine::Color newColor = engine::Color::white();  // its alpha is never used
    float newIntensity = 1.0f;                        // >= 0
    float intensityMultiplier = 1.0f;                 // 0..2, only on the light's own colour
    bool useCustomFade = false;
    engine::Gradient fadeGradient = defaultFadeGradient();

  private:
    // Generated from fadeGradient; owned by the profile.
    std::shared_ptr<engine::Texture> fadeTexture;

  public:
    bool overrideFading = false;
    float depthFadeDistance = 5.0f;    // >= 0
    float cameraFadeDistance = 5.0f;   // >= 0
    float fresnelFadeStrength = 1.0f;  // >= 0
    bool useFogTexture = false;
    std::shared_ptr<engine::Texture> fogTexture;  // see kFogTextureTooltip
    float fogTextureTiling = 1.0f;
    float fogOpacity = 1.0f;  // 0..1
    float verticalScrollingSpeed = 0.0f;
    float horizontalScrollingSpeed = 0.0f;

    // (horizontal, vertical) scrolling speed of the fog mask.
    engine::Vector2 FogScrollingSpeed() const {
        return {horizontalScrollingSpeed, verticalScrollingSpeed};
    }
    // The fade texture, generated at TextureResolution texels on first use.
    const std::shared_ptr<engine::Texture>& FadeTexture();
    // Samples fadeGradient across textureResolution x 1 texels, first texel at 0 and last at
    // 1. An existing texture of that width is rewritten in place, so materials and overrides
    // that hold it see the new ramp; another width gets a new texture. A resolution below 1
    // leaves the texture as it is.
    void GenerateTexture(int textureResolution);
    // What the editor does after every change to the profile and when it loads it.
    void onEdited() { GenerateTexture(TextureResolution); }

    // White and opaque along the whole volume: the fade then comes from the shader alone.
    static engine::Gradient defaultFadeGradient();
};

}  // namespace Pellux::VolumetricLight
