#include "scene/models/Palette.h"

#include <cstdint>
#include <string>

#include "scene/tuning/Tuning.h"

namespace scene {

namespace {

using engine::Color;

// Every material in the order the scene has always made them: a slot (or a battery look),
// its name (for a gradient sky, the shader's), its colour and kind.
enum class Kind : uint8_t { Solid, Glow, Sky };
struct Entry {
    std::shared_ptr<engine::Material> Palette::*slot;
    int batteryLook;  // the index in batteryLook when slot is null
    const char* name;
    Color color;
    Kind kind;
};
constexpr Entry kEntries[] = {
    {&Palette::ground, -1, "Ground", {0.55f, 0.78f, 0.42f, 1}, Kind::Solid},
    {&Palette::road, -1, "Road", {0.4f, 0.42f, 0.5f, 1}, Kind::Solid},
    {&Palette::stationPad, -1, "StationPad", {0.8f, 0.82f, 0.8f, 1}, Kind::Solid},
    {&Palette::stationKerb, -1, "StationKerb", {0.5f, 0.55f, 0.62f, 1}, Kind::Solid},
    {&Palette::stationLane, -1, "StationLane", {0.62f, 0.67f, 0.74f, 1}, Kind::Solid},
    {&Palette::grass, -1, "Grass", {0.42f, 0.7f, 0.33f, 1}, Kind::Solid},
    {&Palette::water, -1, "Water", {0.25f, 0.5f, 0.85f, 1}, Kind::Solid},
    {&Palette::bridge, -1, "Bridge", {0.6f, 0.42f, 0.28f, 1}, Kind::Solid},
    {&Palette::paving, -1, "Paving", {0.86f, 0.8f, 0.68f, 1}, Kind::Solid},
    {&Palette::stone, -1, "Stone", {0.58f, 0.55f, 0.5f, 1}, Kind::Solid},
    {&Palette::panelL1, -1, "PanelL1", {0.2f, 0.45f, 0.95f, 1}, Kind::Solid},
    {&Palette::panelL2, -1, "PanelL2", {0.15f, 0.8f, 0.9f, 1}, Kind::Solid},
    {&Palette::panelL3, -1, "PanelL3", {0.55f, 0.35f, 0.95f, 1}, Kind::Solid},
    {&Palette::panelL4, -1, "PanelL4", {0.98f, 0.55f, 0.2f, 1}, Kind::Solid},
    {&Palette::panelL5, -1, "PanelL5", {1.0f, 0.85f, 0.2f, 1}, Kind::Solid},
    {&Palette::panelFrame, -1, "PanelFrame", {0.85f, 0.87f, 0.9f, 1}, Kind::Solid},
    {&Palette::lockedSlot, -1, "LockedSlot", {0.52f, 0.58f, 0.68f, 1}, Kind::Solid},
    {&Palette::pipe, -1, "Pipe", {0.95f, 0.8f, 0.25f, 1}, Kind::Solid},
    {&Palette::lightPoint, -1, "LightPoint", {1.0f, 0.95f, 0.5f, 1}, Kind::Glow},
    {&Palette::mover, -1, "Mover", {0.4f, 1.0f, 0.9f, 1}, Kind::Glow},
    {&Palette::batteryShell, -1, "BatteryShell", {0.25f, 0.27f, 0.32f, 1}, Kind::Solid},
    {&Palette::batteryFill, -1, "BatteryFill", {0.35f, 1.0f, 0.45f, 1}, Kind::Glow},
    {nullptr, 0, "BatteryL0", {0.7f, 0.72f, 0.76f, 1}, Kind::Solid},
    {nullptr, 1, "BatteryL1", {0.4f, 0.75f, 0.95f, 1}, Kind::Solid},
    {nullptr, 2, "BatteryL2", {0.55f, 0.9f, 0.45f, 1}, Kind::Solid},
    {nullptr, 3, "BatteryL3", {0.95f, 0.7f, 0.3f, 1}, Kind::Solid},
    {nullptr, 4, "BatteryL4", {0.95f, 0.4f, 0.75f, 1}, Kind::Solid},
    {&Palette::transformer, -1, "Transformer", {0.3f, 0.34f, 0.42f, 1}, Kind::Solid},
    {&Palette::spark, -1, "Spark", {0.6f, 0.85f, 1.0f, 1}, Kind::Glow},
    {&Palette::cable, -1, "Cable", {0.15f, 0.15f, 0.18f, 1}, Kind::Solid},
    {&Palette::cableEnd, -1, "CableEnd", {0.95f, 0.3f, 0.25f, 1}, Kind::Solid},
    {&Palette::houseWall, -1, "HouseWall", {0.98f, 0.9f, 0.75f, 1}, Kind::Solid},
    {&Palette::houseWallAlt, -1, "HouseWallAlt", {0.8f, 0.9f, 0.98f, 1}, Kind::Solid},
    {&Palette::roof, -1, "Roof", {0.85f, 0.3f, 0.25f, 1}, Kind::Solid},
    {&Palette::roofAlt, -1, "RoofAlt", {0.3f, 0.45f, 0.8f, 1}, Kind::Solid},
    {&Palette::windowDark, -1, "WindowDark", {0.2f, 0.24f, 0.35f, 1}, Kind::Solid},
    {&Palette::windowLit, -1, "WindowLit", {1.0f, 0.88f, 0.45f, 1}, Kind::Glow},
    {&Palette::lamp, -1, "Lamp", {1.0f, 0.75f, 0.3f, 1}, Kind::Solid},
    {&Palette::glow, -1, "Glow", {1.0f, 0.8f, 0.4f, 0.7f}, Kind::Glow},
    {&Palette::pump, -1, "Pump", {0.9f, 0.9f, 0.92f, 1}, Kind::Solid},
    {&Palette::pumpLight, -1, "PumpLight", {0.3f, 1.0f, 0.5f, 1}, Kind::Glow},
    {&Palette::plugCover, -1, "PlugCover", {0.3f, 0.9f, 0.4f, 1}, Kind::Solid},
    {&Palette::carBody, -1, "CarBody", {0.95f, 0.35f, 0.3f, 1}, Kind::Solid},
    {&Palette::carBodyAlt, -1, "CarBodyAlt", {0.3f, 0.6f, 0.95f, 1}, Kind::Solid},
    {&Palette::carLit, -1, "CarLit", {1.0f, 0.95f, 0.6f, 1}, Kind::Glow},
    {&Palette::happy, -1, "Happy", {0.4f, 1.0f, 0.4f, 1}, Kind::Glow},
    {&Palette::angry, -1, "Angry", {1.0f, 0.25f, 0.2f, 1}, Kind::Glow},
    {&Palette::lightDot, -1, "LightDot", {1.0f, 0.95f, 0.6f, 1}, Kind::Glow},
    {&Palette::payZone, -1, "PayZone", {1.0f, 0.8f, 0.2f, 1}, Kind::Solid},
    {&Palette::reward, -1, "Reward", {0.95f, 0.5f, 0.85f, 1}, Kind::Solid},
    {&Palette::lampPost, -1, "LampPost", {0.3f, 0.3f, 0.34f, 1}, Kind::Solid},
    {&Palette::character, -1, "Character", {0.2f, 0.55f, 0.95f, 1}, Kind::Solid},
    {&Palette::characterHead, -1, "CharacterHead", {1.0f, 0.82f, 0.65f, 1}, Kind::Solid},
    {&Palette::warning, -1, "Warning", {1.0f, 0.2f, 0.15f, 1}, Kind::Glow},
    {&Palette::sun, -1, "Sun", tuning::kSunDark, Kind::Glow},
    {&Palette::sunHalo, -1, "SunHalo", tuning::kSunHaloDark, Kind::Glow},
    {&Palette::tree, -1, "Tree", {0.25f, 0.62f, 0.3f, 1}, Kind::Solid},
    {&Palette::trunk, -1, "Trunk", {0.5f, 0.35f, 0.2f, 1}, Kind::Solid},
    {&Palette::sky, -1, "Skybox/Gradient", {1, 1, 1, 1}, Kind::Sky},
    {&Palette::particle, -1, "Particle", {1.0f, 1.0f, 0.8f, 1}, Kind::Glow},
    {&Palette::model, -1, "Model", {1, 1, 1, 1}, Kind::Solid},
};

}  // namespace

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
    material->setColor("_EmissionColor", color);
    material->setBlendMode(engine::Material::BlendMode::Additive);
    return material;
}

Palette::Palette() {
    for (const Entry& e : kEntries) {
        std::shared_ptr<engine::Material>& slot =
            e.slot != nullptr ? this->*e.slot : batteryLook[e.batteryLook];
        switch (e.kind) {
            case Kind::Solid:
                slot = make(e.name, e.color);
                break;
            case Kind::Glow:
                slot = makeGlow(e.name, e.color);
                break;
            case Kind::Sky:
                slot = engine::Material::create(e.name);
                break;
        }
    }
    // The sun's disc and halo cover the sky rather than add to it: added, a warm colour on a
    // blue sky turns white and lavender, and the sun reads as a moon.
    sun->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    sunHalo->setBlendMode(engine::Material::BlendMode::AlphaBlend);
    sky->name = "Sky";
    sky->setColor("_Top", tuning::kSkyMorning);
    sky->setColor("_Bottom", tuning::kSkyMorning);
}

}  // namespace scene
