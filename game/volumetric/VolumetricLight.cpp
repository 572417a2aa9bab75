/*
 * Keeps a child object that draws the light's beam and, while a profile is set, sends it fresh
 * material values every frame. Everything reaches the child through Volume(), which builds it on
 * demand, so no separate creation call is needed. GetColor combines the light and the profile into
 * the drawn colour.
 */
#include "game/volumetric/VolumetricLight.h"

#include "engine/core/CopyMap.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/volumetric/LightVolume.h"
#include "game/volumetric/VolumetricLightProfile.h"

namespace Pellux::VolumetricLight {

engine::Light* VolumetricLight::LightSource() {
    // A light that is gone reads as null here, so the search runs again; with no light on the
    // object it runs on every call.
    if (engine::Light* light = lightSource.get()) {
        return light;
    }
    lightSource = sceneObject().component<engine::Light>();
    return lightSource.get();
}

void VolumetricLight::SetUpVolume() {
    if (profile == nullptr) {
        return;
    }
    // A profile may be shared by several lights, so the last one set up is the one it names.
    profile->light = LightSource();
    // Volume() creates the child when it is missing, which is the "make sure it exists" step.
    Volume()->profile = profile;
}

engine::Color VolumetricLight::GetColor() {
    if (profile == nullptr) {
        return engine::Color::white();
    }
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float intensity = 1.0f;
    if (profile->overrideLightColor) {
        r = profile->newColor.r;
        g = profile->newColor.g;
        b = profile->newColor.b;
        intensity = profile->newIntensity;
    } else {
        // Without a light (a scene set-up fault) the volume shows as under a white light of
        // intensity 1 rather than failing.
        const engine::Light* light = LightSource();
        const engine::Color lightColor = light != nullptr ? light->color : engine::Color::white();
        intensity = light != nullptr ? light->intensity : 1.0f;
        // The multiplier applies in this branch only. Red 0.5 with multiplier 2 and intensity 3
        // gives 0.5 * 2 * 3 = 3; nothing here clamps it to 1.
        r = lightColor.r * profile->intensityMultiplier;
        g = lightColor.g * profile->intensityMultiplier;
        b = lightColor.b * profile->intensityMultiplier;
    }
    const float a = profile->blendingMode == BlendingMode::Alpha ? profile->alpha : 1.0f;
    return {r * intensity, g * intensity, b * intensity, a};
}

void VolumetricLight::UpdateVolumetricLight() {
    Volume()->SendValuesToMaterial();
}

void VolumetricLight::onFrame() {
    if (profile != nullptr) {
        UpdateVolumetricLight();
    }
}

void VolumetricLight::onDestroy() {
    // Reads the handle directly, because Volume() would create a new child during teardown.
    if (LightVolume* volume = lightVolume.get()) {
        scene().destroy(volume->sceneObject());
    }
}

void VolumetricLight::onCopied(const engine::CopyMap& map) {
    // The copied handles still refer to the original's objects, so they are remapped to the copy's
    // own. The profile is not remapped and stays shared.
    map.remap(lightVolume);
    map.remap(lightSource);
}

LightVolume* VolumetricLight::Volume() {
    if (LightVolume* volume = lightVolume.get()) {
        return volume;
    }
    lightVolume = AddLightVolume();
    return lightVolume.get();
}

LightVolume* VolumetricLight::AddLightVolume() {
    engine::SceneObject& child = scene().createObject("LightVolume", &transform());
    engine::Transform& t = child.transform();
    t.setLocalPosition(engine::Vector3::zero());
    t.setLocalScale(engine::Vector3::one());
    t.setLocalRotation(engine::Quaternion::identity());
    // The engine has no editor hierarchy to hide the child from; it is an ordinary child.
    child.addComponent<engine::MeshFilter>();
    child.addComponent<engine::MeshRenderer>();
    // Added after the mesh components, so both are already on the child when Setup runs.
    LightVolume& volume = child.addComponent<LightVolume>();
    volume.Setup(this, profile);
    return &volume;
}

}  // namespace Pellux::VolumetricLight
