#include "game/volumetric/LightVolume.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/CopyMap.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ShaderNames.h"
#include "game/volumetric/MeshBuilder.h"
#include "game/volumetric/VolumetricLightProfile.h"

namespace Pellux::VolumetricLight {

const int LightVolume::LightColor = engine::ShaderNames::id("_Color");
const int LightVolume::FogTexture = engine::ShaderNames::id("_FogTexture");
const int LightVolume::FadeTexture = engine::ShaderNames::id("_FadeTexture");
const int LightVolume::DepthFade = engine::ShaderNames::id("_DepthFadeDistance");
const int LightVolume::CameraFade = engine::ShaderNames::id("_CameraFadeDistance");
const int LightVolume::FresnelFade = engine::ShaderNames::id("_FresnelFadeStrength");
const int LightVolume::FogScrollSpeed = engine::ShaderNames::id("_FogScrollSpeed");
const int LightVolume::FogOpacity = engine::ShaderNames::id("_FogOpacity");
const int LightVolume::FogTextureTiling = engine::ShaderNames::id("_FogTextureTiling");

namespace {

// Mesh detail of volumes prepared at run time: enough segments for a smooth silhouette at
// phone resolution, few enough to stay cheap with several lights in view. A cone's outline
// fades out toward its edges, so 20 sides read as round as 32. Along its length a cone's
// position, uv and normal all change linearly, so one band from the apex to the far ring
// draws what more rings would.
constexpr int32_t kConeCircleVertices = 20;
constexpr int32_t kConeLengthVertices = 2;
constexpr int32_t kSphereResolution = 24;
// Directional and area volumes are a unit section along the light's range; the object's
// scale sizes them.
constexpr float kBoxSection = 1.0f;

// The spot light's cone, ready to draw. The builder leaves the apex ring's normals zero,
// and a zero normal has no direction for a shader to normalise: the lit pass turned that
// band into nothing on one GPU and whatever another makes of it elsewhere. Each apex vertex
// starts the one side it belongs to, so it takes that side's middle direction; the side's
// other triangle, between two apex vertices, has no area and is left out.
std::shared_ptr<engine::Mesh> spotCone(float length, float halfAngle) {
    std::shared_ptr<engine::Mesh> mesh = Helpers::MeshBuilder::HollowCone(
        length, halfAngle, kConeCircleVertices, kConeLengthVertices);
    const auto sides = static_cast<size_t>(kConeCircleVertices);
    if (mesh->vertexCount() != sides * 2 || mesh->subMeshes.empty()) {
        return mesh;
    }
    std::vector<engine::Vector3>& normals = mesh->normals;
    for (size_t j = 0; j < sides; ++j) {
        normals[j] = (normals[sides + j] + normals[sides + (j + 1) % sides]).normalized();
    }
    std::vector<uint32_t>& indices = mesh->subMeshes[0].indices;
    size_t kept = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] < sides && indices[t + 2] < sides) {
            continue;
        }
        for (size_t k = 0; k < 3; ++k) {
            indices[kept++] = indices[t + k];
        }
    }
    indices.resize(kept);
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<engine::Material> makeVolumeMaterial(std::string_view path,
                                                     engine::Material::BlendMode blend) {
    auto material = engine::Material::create("Pellux/VolumetricLight");
    material->name = path;
    material->setBlendMode(blend);
    // Tubes face their axis while boxes and spheres face outward; a volume is seen from
    // inside as often as from outside.
    material->setCull(engine::Material::Cull::Off);
    return material;
}

}  // namespace

const std::shared_ptr<engine::Material>& LightVolume::volumeMaterial(
    VolumetricLight::BlendingMode mode) {
    // Function-local statics build both materials on the first call, whichever mode is asked for,
    // and keep them for the rest of the program. Any mode other than Additive gets the alpha
    // material.
    static const std::shared_ptr<engine::Material> alpha =
        makeVolumeMaterial(MaterialPathAlpha, engine::Material::BlendMode::AlphaBlend);
    static const std::shared_ptr<engine::Material> additive =
        makeVolumeMaterial(MaterialPathAdditive, engine::Material::BlendMode::Additive);
    return mode == VolumetricLight::BlendingMode::Additive ? additive : alpha;
}

void LightVolume::Setup(VolumetricLight* vol, std::shared_ptr<VolumetricLightProfile> prof) {
    // The three members are assigned before the prepare calls below: prepareMesh reads
    // volumetricLight, and prepareMaterial reads both _renderer and profile.
    _renderer = sceneObject().component<engine::MeshRenderer>();
    profile = std::move(prof);
    volumetricLight = vol;
    if (engine::MeshRenderer* renderer = _renderer.get()) {
        renderer->castShadows = false;
        renderer->useLightProbes = false;
        renderer->useReflectionProbes = false;
    }
    prepareMesh();
    prepareMaterial();
}

void LightVolume::SendValuesToMaterial() {
    if (profile == nullptr) {
        return;
    }
    engine::MeshRenderer* renderer = meshRenderer();
    engine::MaterialOverrides* block = renderer != nullptr ? propertyBlock() : nullptr;
    // propertyBlock() does not return null itself, so a null block here means the object has no
    // renderer. Each such call logs the error and writes nothing.
    if (block == nullptr) {
        engine::Log::error("No Mesh PropertyBlock could be loaded!");
        return;
    }
    renderer->getOverrides(*block);
    // Whatever a switch no longer allows must fall back to the material, so start empty.
    block->clear();

    VolumetricLight* light = volumetricLight.get();
    // White stands in when no light is bound, so the volume is still drawn with a defined colour.
    block->setColor(LightColor, light != nullptr ? light->GetColor() : engine::Color::white());

    const VolumetricLightProfile& p = *profile;
    // The four fog values go in together or not at all; with the switch on but no texture
    // assigned, the material's own fog settings apply.
    if (p.useFogTexture && p.fogTexture != nullptr) {
        block->setTexture(FogTexture, p.fogTexture);
        block->setFloat(FogTextureTiling, p.fogTextureTiling);
        block->setFloat(FogOpacity, p.fogOpacity);
        block->setVector(FogScrollSpeed, engine::Vector4{p.horizontalScrollingSpeed,
                                                         p.verticalScrollingSpeed, 0.0f, 0.0f});
    }
    if (p.overrideFading) {
        block->setFloat(DepthFade, p.depthFadeDistance);
        block->setFloat(CameraFade, p.cameraFadeDistance);
        block->setFloat(FresnelFade, p.fresnelFadeStrength);
    }
    if (p.useCustomFade) {
        // A profile without a fade texture leaves this property unset, and the material's own
        // texture shows.
        if (const std::shared_ptr<engine::Texture>& fade = profile->FadeTexture()) {
            block->setTexture(FadeTexture, fade);
        }
    }
    // The block is only a local working copy until this call hands it to the renderer, so every
    // value must be set above it.
    renderer->setOverrides(*block);
}

void LightVolume::onCreate() {
    // A light that is already bound wins over the search. Otherwise the direct parent is tried
    // first, and the children only if the parent has no light.
    if (volumetricLight) {
        return;
    }
    if (engine::Transform* parent = transform().parent()) {
        volumetricLight = parent->sceneObject().component<VolumetricLight>();
    }
    if (!volumetricLight) {
        volumetricLight = sceneObject().componentInChildren<VolumetricLight>();
    }
}

void LightVolume::onStart() {
    SendValuesToMaterial();
}

// A duplicated volume must follow its own light and renderer. A handle still pointing at the
// source would be accepted by meshRenderer(), and the copy would then write its overrides there.
void LightVolume::onCopied(const engine::CopyMap& map) {
    map.remap(volumetricLight);
    map.remap(_renderer);
}

engine::MaterialOverrides* LightVolume::propertyBlock() {
    if (!_mpb) {
        _mpb.emplace();
    }
    return &*_mpb;
}

engine::MeshRenderer* LightVolume::meshRenderer() {
    // The cached handle is tried first; the component lookup runs only when it is empty, as for a
    // volume that never went through Setup.
    if (engine::MeshRenderer* renderer = _renderer.get()) {
        return renderer;
    }
    _renderer = sceneObject().component<engine::MeshRenderer>();
    return _renderer.get();
}

void LightVolume::prepareMesh() {
    engine::MeshFilter* filter = sceneObject().component<engine::MeshFilter>();
    VolumetricLight* light = volumetricLight.get();
    if (filter == nullptr || filter->mesh != nullptr || light == nullptr) {
        return;
    }
    const engine::Light* source = light->LightSource();
    if (source == nullptr) {
        return;
    }
    using Helpers::MeshBuilder;
    switch (source->type) {
        case engine::Light::Type::Spot: {
            // The light's spot angle is the full cone; the cone takes the half-angle.
            const float fullAngle =
                light->overrideSpotAngle ? light->newSpotAngle : source->spotAngle;
            const float halfAngle = fullAngle * 0.5f * light->spotAngleWeight;
            filter->mesh = spotCone(source->range, halfAngle);
            break;
        }
        case engine::Light::Type::Point:
            filter->mesh = MeshBuilder::Sphere(source->range, kSphereResolution);
            break;
        case engine::Light::Type::Directional:
        case engine::Light::Type::Area:
        case engine::Light::Type::Disc:
            filter->mesh = MeshBuilder::Box(source->range, kBoxSection, kBoxSection);
            break;
    }
    _currentMeshType = source->type;
}

void LightVolume::prepareMaterial() {
    engine::MeshRenderer* renderer = _renderer.get();
    // A material already assigned is kept, even if its blending differs from the profile's mode.
    if (renderer == nullptr || renderer->sharedMaterial() != nullptr) {
        return;
    }
    const VolumetricLight::BlendingMode mode =
        profile != nullptr ? profile->blendingMode : VolumetricLight::BlendingMode::Alpha;
    // All volumes of this mode receive the same object, so per-volume values belong in the
    // overrides; set on the material, they would reach every other volume too.
    renderer->setSharedMaterial(volumeMaterial(mode));
}

}  // namespace Pellux::VolumetricLight
