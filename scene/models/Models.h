#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

// The look of one house: sizes in world units, colours baked into the mesh.
struct HouseStyle {
    float width = 6.0f;
    float depth = 5.0f;
    float wallHeight = 3.2f;
    float roofHeight = 1.9f;
    engine::Color wall{0.98f, 0.9f, 0.75f, 1};
    engine::Color roof{0.85f, 0.3f, 0.25f, 1};
    engine::Color trim{1.0f, 1.0f, 0.98f, 1};
    engine::Color door{0.55f, 0.33f, 0.22f, 1};
    bool chimney = true;
    bool porch = false;
};

// The scene's generated models: low-poly props with bevels, insets and per-part vertex colours,
// drawn under a white material (Palette::model) so one prop is one mesh. Meshes of the same
// parameters are built once per process and shared, so a level reload reuses them.
class Models {
  public:
    Models() = delete;

    // The style of the index-th house of a street: widths, roof pitch, colours and chimneys vary
    // with the index, the same on every run.
    static HouseStyle houseStyle(int index);
    // A house of a district: the district's roof, wall tints and height on one of a few
    // shapes (few, so the houses of a street share meshes); a terraced house takes the
    // terrace's width and depth so its neighbours meet it wall to wall. A district below 0
    // has no look of its own: houseStyle(index).
    static HouseStyle districtStyle(int index, int district, bool terraced);
    // Walls, trim and door (slot 0, vertex coloured), roof (slot 1, vertex coloured) and the
    // windows: slot kHouseFirstWindowSlot + i holds window pair i (front and back), drawn in the
    // slot's material so a socket lights them. The front (-z) faces the street's socket.
    static std::shared_ptr<engine::Mesh> house(const HouseStyle& style);
    static constexpr int kHouseBodySlot = 0;
    static constexpr int kHouseRoofSlot = 1;
    static constexpr int kHouseFirstWindowSlot = 2;
    static constexpr int kHouseWindows = 3;

    // A solar panel of level 0..4 centred on its pivot: a framed grid of cells, larger, with
    // more cells and richer trim at each level.
    static std::shared_ptr<engine::Mesh> panel(int level);
    // The panel's post and foot, standing on the slot (pivot at y = height).
    static std::shared_ptr<engine::Mesh> panelStand(float height);
    // The pad of a locked slot: a slab with a padlock emblem.
    static std::shared_ptr<engine::Mesh> lockedPad();
    // A battery casing of level 0..4 standing on the origin, `depth` deep and centred at z =
    // `centerZ`: terminals on top, a dark charge window on its -z face where the fill shows.
    static std::shared_ptr<engine::Mesh> batteryCase(int level, engine::Color body);
    // The transformer: a finned tank on a plinth with three insulators on top.
    static std::shared_ptr<engine::Mesh> transformer();
    // A filling station: a slab, a canopy on four pillars and a pump with its nozzle.
    static std::shared_ptr<engine::Mesh> pumpStation();
    // Trees: 0 round, 1 pine, 2 tall poplar; `variant` shifts size and tint.
    static std::shared_ptr<engine::Mesh> tree(int kind, int variant);
    // A small car facing +z: lights in slot 0 (the driver switches that slot's material when it
    // is happy), body, cabin, windows and wheels in slot 1.
    static std::shared_ptr<engine::Mesh> car(engine::Color body);
    // A street lamp: a pole with an arm; its head at (0, 5, 0.9).
    static std::shared_ptr<engine::Mesh> streetLamp();
    // A white picket fence along x from 0 to `length`, and a trimmed hedge the same way.
    static std::shared_ptr<engine::Mesh> fence(float length);
    static std::shared_ptr<engine::Mesh> hedge(float length);
    // A road slab `length` along x and `width` deep with dashed centre markings and kerbs.
    static std::shared_ptr<engine::Mesh> road(float length, float width);
    // Ground `size` square centred on the origin, top at y = 0, with gentle patches of colour.
    static std::shared_ptr<engine::Mesh> ground(float size, engine::Color base);
    // The character's parts, each on its own transform: body (hips at origin), head, cap, and a
    // limb hanging down from its joint at the origin.
    static std::shared_ptr<engine::Mesh> characterBody();
    static std::shared_ptr<engine::Mesh> characterHead();
    static std::shared_ptr<engine::Mesh> characterLimb(float length, float thickness,
                                                       engine::Color color, engine::Color end);
    // Pay-zone rewards, standing on the origin: a little park (lawn, tree, bench, flowers) and
    // a fountain (basin, column, bowl, water).
    static std::shared_ptr<engine::Mesh> park();
    static std::shared_ptr<engine::Mesh> fountain();
    // The cable drum of the spare cables.
    static std::shared_ptr<engine::Mesh> cableDrum();
};

}  // namespace scene
