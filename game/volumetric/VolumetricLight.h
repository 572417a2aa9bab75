#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"

namespace Pellux::VolumetricLight {

class LightVolume;
class VolumetricLightProfile;

// Makes the beam of the light on this object visible: a hidden child "LightVolume" draws a
// translucent mesh, and every frame step this component pushes its colour and its profile's
// fog and fade values to that child's renderer as per-renderer overrides.
//
// Editor metadata without an editor here: offered in the component menu under kComponentMenu,
// needs a light on its object, is what gets selected when a child is picked, and its frame
// step is meant to run while editing too.
class VolumetricLight : public engine::Component {
  public:
    enum class BlendingMode : int32_t { Alpha = 0, Additive = 1 };

    static constexpr std::string_view kComponentMenu = "Rendering/Volumetric Light";

    // Shape of a spot volume (0..1); used when a volume mesh is prepared, not per frame.
    float spotAngleWeight = 1.0f;
    // Whether newSpotAngle (1..179 degrees, full cone) replaces the light's spot angle for the
    // volume mesh.
    bool overrideSpotAngle = false;
    float newSpotAngle = 90.0f;

  private:
    std::shared_ptr<VolumetricLightProfile> profile;
    engine::Ref<LightVolume> lightVolume;
    engine::Ref<engine::Light> lightSource;

  public:
    // The light on this object, found once and remembered; nullptr without one.
    engine::Light* LightSource();
    const std::shared_ptr<VolumetricLightProfile>& Profile() const { return profile; }
    void SetProfile(std::shared_ptr<VolumetricLightProfile> value) { profile = std::move(value); }

    // Points the profile and the volume at this light (editing-time set-up).
    void SetUpVolume();
    // The colour the volume is drawn with: the light's (or the profile's override) colour times
    // intensity, with the profile's alpha in Alpha mode and 1 in Additive mode.
    engine::Color GetColor();
    void UpdateVolumetricLight();

    void onFrame() override;
    void onDestroy() override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    // The live volume child, created when missing or destroyed.
    LightVolume* Volume();
    LightVolume* AddLightVolume();
};

}  // namespace Pellux::VolumetricLight
