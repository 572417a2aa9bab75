/*
 * Makes the scene's materials in code. One factory covers plain materials and one glowing ones,
 * and the constructor's initialiser list calls them once per member, so each Palette holds a full
 * set of its own. The constructor body then adjusts what the factories don't cover: the blending
 * of the sun and its halo, and the sky, which has its own shader. The materials are handed out as
 * shared pointers, so recolouring one shows on everything drawn with it.
 */
#include "scene/models/Palette.h"

#include <string>

#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Color;

}  // namespace

// Each call returns a new material, even for a name used before: nothing is looked up by name. The
// name is copied, so the view need not outlive the call.
std::shared_ptr<engine::Material> Palette::make(std::string_view name, Color color) {
    auto material = engine::Material::create("Standard");
    material->name = std::string(name);
    material->setColor(color);
    return material;
}

std::shared_ptr<engine::Material> Palette::makeGlow(std::string_view name, Color color) {
    auto material = engine::Material::create("Unlit/Color");
    material->name = std::string(name);
    material->setColor(color);
    // The emission starts equal to the main colour, so code that recolours a glow has two
    // properties to keep in step.
    material->setColor("_EmissionColor", color);
    // Additive blending sums this colour with what is behind it, so a dark glow barely shows and a
    // black one not at all.
    material->setBlendMode(engine::Material::BlendMode::Additive);
    return material;
}

// Members are initialised in the order the header declares them, whatever the order here, so a new
// material goes at the same place in both. `batteryLook` needs all five entries: with fewer, the
// last pointers would be null.
Palette::Palette()
    : ground(make("Ground", {0.55f, 0.78f, 0.42f, 1})),
      road(make("Road", {0.4f, 0.42f, 0.5f, 1})),
      stationPad(make("StationPad", {0.8f, 0.82f, 0.8f, 1})),
      stationKerb(make("StationKerb", {0.5f, 0.55f, 0.62f, 1})),
      stationLane(make("StationLane", {0.62f, 0.67f, 0.74f, 1})),
      grass(make("Grass", {0.42f, 0.7f, 0.33f, 1})),
      water(make("Water", {0.25f, 0.5f, 0.85f, 1})),
      bridge(make("Bridge", {0.6f, 0.42f, 0.28f, 1})),
      paving(make("Paving", {0.86f, 0.8f, 0.68f, 1})),
      stone(make("Stone", {0.58f, 0.55f, 0.5f, 1})),
      panelL1(make("PanelL1", {0.2f, 0.45f, 0.95f, 1})),
      panelL2(make("PanelL2", {0.15f, 0.8f, 0.9f, 1})),
      panelL3(make("PanelL3", {0.55f, 0.35f, 0.95f, 1})),
      panelL4(make("PanelL4", {0.98f, 0.55f, 0.2f, 1})),
      panelL5(make("PanelL5", {1.0f, 0.85f, 0.2f, 1})),
      panelFrame(make("PanelFrame", {0.85f, 0.87f, 0.9f, 1})),
      lockedSlot(make("LockedSlot", {0.52f, 0.58f, 0.68f, 1})),
      pipe(make("Pipe", {0.95f, 0.8f, 0.25f, 1})),
      lightPoint(makeGlow("LightPoint", {1.0f, 0.95f, 0.5f, 1})),
      mover(makeGlow("Mover", {0.4f, 1.0f, 0.9f, 1})),
      batteryShell(make("BatteryShell", {0.25f, 0.27f, 0.32f, 1})),
      batteryFill(makeGlow("BatteryFill", {0.35f, 1.0f, 0.45f, 1})),
      batteryLook{
          make("BatteryL0", {0.7f, 0.72f, 0.76f, 1}), make("BatteryL1", {0.4f, 0.75f, 0.95f, 1}),
          make("BatteryL2", {0.55f, 0.9f, 0.45f, 1}), make("BatteryL3", {0.95f, 0.7f, 0.3f, 1}),
          make("BatteryL4", {0.95f, 0.4f, 0.75f, 1})},
      transformer(make("Transformer", {0.3f, 0.34f, 0.42f, 1})),
      spark(makeGlow("Spark", {0.6f, 0.85f, 1.0f, 1})),
      cable(make("Cable", {0.15f, 0.15f, 0.18f, 1})),
      cableEnd(make("CableEnd", {0.95f, 0.3f, 0.25f, 1})),
      houseWall(make("HouseWall", {0.98f, 0.9f, 0.75f, 1})),
      houseWallAlt(make("HouseWallAlt", {0.8f, 0.9f, 0.98f, 1})),
      roof(make("Roof", {0.85f, 0.3f, 0.25f, 1})),
      roofAlt(make("RoofAlt", {0.3f, 0.45f, 0.8f, 1})),
      windowDark(make("WindowDark", {0.2f, 0.24f, 0.35f, 1})),
      windowLit(makeGlow("WindowLit", {1.0f, 0.88f, 0.45f, 1})),
      lamp(make("Lamp", {1.0f, 0.75f, 0.3f, 1})),
      glow(makeGlow("Glow", {1.0f, 0.8f, 0.4f, 0.7f})),
      pump(make("Pump", {0.9f, 0.9f, 0.92f, 1})),
      pumpLight(makeGlow("PumpLight", {0.3f, 1.0f, 0.5f, 1})),
      plugCover(make("PlugCover", {0.3f, 0.9f, 0.4f, 1})),
      carBody(make("CarBody", {0.95f, 0.35f, 0.3f, 1})),
      carBodyAlt(make("CarBodyAlt", {0.3f, 0.6f, 0.95f, 1})),
      carLit(makeGlow("CarLit", {1.0f, 0.95f, 0.6f, 1})),
      happy(makeGlow("Happy", {0.4f, 1.0f, 0.4f, 1})),
      angry(makeGlow("Angry", {1.0f, 0.25f, 0.2f, 1})),
      lightDot(makeGlow("LightDot", {1.0f, 0.95f, 0.6f, 1})),
      payZone(make("PayZone", {1.0f, 0.8f, 0.2f, 1})),
      reward(make("Reward", {0.95f, 0.5f, 0.85f, 1})),
      lampPost(make("LampPost", {0.3f, 0.3f, 0.34f, 1})),
      character(make("Character", {0.2f, 0.55f, 0.95f, 1})),
      characterHead(make("CharacterHead", {1.0f, 0.82f, 0.65f, 1})),
      warning(makeGlow("Warning", {1.0f, 0.2f, 0.15f, 1})),
      sun(makeGlow("Sun", tuning::kSunDark)),
      sunHalo(makeGlow("SunHalo", tuning::kSunHaloDark)),
      tree(make("Tree", {0.25f, 0.62f, 0.3f, 1})),
      trunk(make("Trunk", {0.5f, 0.35f, 0.2f, 1})),
      sky(engine::Material::create("Skybox/Gradient")),
      particle(makeGlow("Particle", {1.0f, 1.0f, 0.8f, 1})),
      model(make("Model", engine::Color::white())) {
    // The sun's disc and halo cover the sky rather than add to it: added, a warm colour on a
    // blue sky turns white and lavender, and the sun reads as a moon.
    sun->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    // Has to come after makeGlow, which set Additive.
    sunHalo->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    // Created directly rather than through make(), so the name is still to be set.
    sky->name = "Sky";
    // Both ends of the gradient start equal, so the sky is one flat colour until they are set
    // apart.
    sky->setColor("_Top", tuning::kSkyMorning);
    sky->setColor("_Bottom", tuning::kSkyMorning);
}

}  // namespace scene
