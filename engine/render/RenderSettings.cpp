/*
 * Keeps the sky material in a function-local static and restores the scene-wide look to its
 * defaults. skybox() fills an empty slot on demand, setSkybox() replaces or empties it, and
 * reset() refills it at once.
 */
#include "engine/render/RenderSettings.h"

#include <utility>

#include "engine/render/Material.h"

namespace engine {

namespace {
std::shared_ptr<Material> makeDefaultSky() {
    auto sky = Material::create("Skybox/Gradient");
    sky->name = "Default Sky";
    sky->setColor("_Top", RenderSettings::kDefaultSkyTop);
    sky->setColor("_Bottom", RenderSettings::kDefaultSkyBottom);
    return sky;
}
}  // namespace

// Made on first use rather than at static initialisation, when the handle table and the
// shader name table may not exist yet.
std::shared_ptr<Material>& RenderSettings::skyboxSlot() {
    static std::shared_ptr<Material> sky;
    return sky;
}

const std::shared_ptr<Material>& RenderSettings::skybox() {
    // Held by reference so that the sky made below lands in the static and later calls return the
    // same one.
    std::shared_ptr<Material>& sky = skyboxSlot();
    if (sky == nullptr) {
        sky = makeDefaultSky();
    }
    return sky;
}

void RenderSettings::setSkybox(std::shared_ptr<Material> material) {
    skyboxSlot() = std::move(material);
}

// Repeats the initial values from the header: a default changed there must be changed here too,
// and a new setting needs its own line to be restored.
void RenderSettings::reset() {
    skyboxSlot() = makeDefaultSky();
    ambientMode = AmbientMode::Skybox;
    ambientLight = kDefaultAmbientLight;
    ambientEquatorColor = kDefaultAmbientEquator;
    ambientGroundColor = kDefaultAmbientGround;
    ambientIntensity = 1.0f;
    fog = false;
    fogColor = kDefaultFogColor;
    fogMode = FogMode::ExponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    shadows = true;
    shadowStrength = 0.75f;
    shadowDistance = 120.0f;
    exposure = 1.0f;
    toneMapping = 0.0f;
    gradeTint = Color::white();
    gradeSaturation = 1.0f;
    bloomStrength = 0.0f;
    nightSky = 0.0f;
    nightSkyColor = {0.05f, 0.08f, 0.2f, 1.0f};
    moonDirection = {0.0f, 0.6f, 0.8f};
}

}  // namespace engine
