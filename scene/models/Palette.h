#pragma once

#include <memory>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace scene {

// The scene's materials: bright flat colours, made once per scene build and shared by every
// renderer that shows them (houses of one level share their window materials, so every
// socket switches the same pair).
class Palette {
  public:
    Palette();

    static std::shared_ptr<engine::Material> make(std::string_view name, engine::Color color);
    static std::shared_ptr<engine::Material> makeGlow(std::string_view name, engine::Color color);

    std::shared_ptr<engine::Material> ground;
    std::shared_ptr<engine::Material> road;
    // The station yard: a light pad inside a darker kerb, with a lane marked under each
    // slot's pipe, so the yard reads as a place before any panel stands on it.
    std::shared_ptr<engine::Material> stationPad;
    std::shared_ptr<engine::Material> stationKerb;
    std::shared_ptr<engine::Material> stationLane;
    std::shared_ptr<engine::Material> grass;
    // The town's own ground: water, bridge decks, paved squares and stone walls.
    std::shared_ptr<engine::Material> water;
    std::shared_ptr<engine::Material> bridge;
    std::shared_ptr<engine::Material> paving;
    std::shared_ptr<engine::Material> stone;
    std::shared_ptr<engine::Material> panelL1;
    std::shared_ptr<engine::Material> panelL2;
    std::shared_ptr<engine::Material> panelL3;
    std::shared_ptr<engine::Material> panelL4;
    std::shared_ptr<engine::Material> panelL5;
    std::shared_ptr<engine::Material> panelFrame;
    std::shared_ptr<engine::Material> lockedSlot;
    std::shared_ptr<engine::Material> pipe;
    std::shared_ptr<engine::Material> lightPoint;
    std::shared_ptr<engine::Material> mover;
    std::shared_ptr<engine::Material> batteryShell;
    std::shared_ptr<engine::Material> batteryFill;
    std::shared_ptr<engine::Material> batteryLook[5];
    std::shared_ptr<engine::Material> transformer;
    std::shared_ptr<engine::Material> spark;
    std::shared_ptr<engine::Material> cable;
    std::shared_ptr<engine::Material> cableEnd;
    std::shared_ptr<engine::Material> houseWall;
    std::shared_ptr<engine::Material> houseWallAlt;
    std::shared_ptr<engine::Material> roof;
    std::shared_ptr<engine::Material> roofAlt;
    std::shared_ptr<engine::Material> windowDark;
    std::shared_ptr<engine::Material> windowLit;
    std::shared_ptr<engine::Material> lamp;
    std::shared_ptr<engine::Material> glow;
    std::shared_ptr<engine::Material> pump;
    std::shared_ptr<engine::Material> pumpLight;
    std::shared_ptr<engine::Material> plugCover;
    std::shared_ptr<engine::Material> carBody;
    std::shared_ptr<engine::Material> carBodyAlt;
    std::shared_ptr<engine::Material> carLit;
    std::shared_ptr<engine::Material> happy;
    std::shared_ptr<engine::Material> angry;
    std::shared_ptr<engine::Material> lightDot;
    std::shared_ptr<engine::Material> payZone;
    std::shared_ptr<engine::Material> reward;
    std::shared_ptr<engine::Material> lampPost;
    std::shared_ptr<engine::Material> character;
    std::shared_ptr<engine::Material> characterHead;
    std::shared_ptr<engine::Material> warning;
    std::shared_ptr<engine::Material> sun;
    std::shared_ptr<engine::Material> sunHalo;
    std::shared_ptr<engine::Material> tree;
    std::shared_ptr<engine::Material> trunk;
    std::shared_ptr<engine::Material> sky;
    std::shared_ptr<engine::Material> particle;
    // White, for the generated models whose colours are in their vertices.
    std::shared_ptr<engine::Material> model;
};

}  // namespace scene
