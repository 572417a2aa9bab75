#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialOverrides.h"
#include "engine/render/MeshRenderer.h"
#include "game/volumetric/VolumetricLight.h"

namespace Pellux::VolumetricLight {

class VolumetricLightProfile;

// The drawn part of a volumetric light: sits on the hidden child next to a MeshFilter and a
// MeshRenderer (both required on its object) and writes the light's colour and the profile's
// fog and fade values into that renderer's overrides.
class LightVolume : public engine::Component {
  public:
    std::shared_ptr<VolumetricLightProfile> profile;

    static constexpr std::string_view MaterialPathAlpha =
        "Assets/Pellux/Pellux_VolumetricLights/Shaders/VolumetricLight_Alpha.mat";
    static constexpr std::string_view MaterialPathAdditive =
        "Assets/Pellux/Pellux_VolumetricLights/Shaders/VolumetricLight_Additive.mat";

    // Shader property ids, interned once for the whole program rather than per refresh.
    static const int LightColor;
    static const int FogTexture;
    static const int FadeTexture;
    static const int DepthFade;
    static const int CameraFade;
    static const int FresnelFade;
    static const int FogScrollSpeed;
    static const int FogOpacity;
    static const int FogTextureTiling;

    // Not shown in the inspector.
    engine::Ref<VolumetricLight> volumetricLight;

  private:
    // Made on first use and reused by every refresh; a fixed-size block, so the per-frame
    // read, clear and write-back allocate nothing.
    std::optional<engine::MaterialOverrides> _mpb;
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Light::Type _currentMeshType = engine::Light::Type::Directional;

  public:
    // Binds the volume to its light and profile and turns the renderer's shadows and probes
    // off. A volume that no editor prepared (no mesh, no material) gets its shape and its
    // material here.
    void Setup(VolumetricLight* vol, std::shared_ptr<VolumetricLightProfile> prof);
    // The per-frame refresh of the renderer's overrides.
    void SendValuesToMaterial();
    // Editing-time operations; the mesh and material are stored with the scene, so at run
    // time they do nothing.
    void UpdateMaterialType() {}
    void RecalculateMesh() {}

    // The light type the current mesh was built for.
    engine::Light::Type currentMeshType() const { return _currentMeshType; }

    // The shared volume material for a blending mode, made on first use and named after its
    // asset path. Scene content may restyle it; every volume of that mode draws with it.
    static const std::shared_ptr<engine::Material>& volumeMaterial(
        VolumetricLight::BlendingMode mode);

    void onCreate() override;
    void onStart() override;
    void onCopied(const engine::CopyMap& map) override;

  private:
    // nullptr when there is no renderer to read the overrides from.
    engine::MaterialOverrides* propertyBlock();
    engine::MeshRenderer* meshRenderer();
    // Run-time stand-ins for the editor's mesh and material preparation.
    void prepareMesh();
    void prepareMaterial();
};

}  // namespace Pellux::VolumetricLight
