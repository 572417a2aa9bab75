#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace scene {

// The scene's generated models: low-poly props with bevels, insets and per-part vertex colours,
// drawn under a white material (Palette::model) so one prop is one mesh. Meshes of the same
// parameters are built once per process and shared, so a level reload reuses them. `far`
// gives the cheaper version of the same outline and colours that DetailSwitch shows when
// the camera is far off.
class Models {
  public:
    Models() = delete;

    // A filling station: a slab, a canopy on four pillars and a pump with its nozzle.
    static std::shared_ptr<engine::Mesh> pumpStation(bool far = false);
    // Trees: 0 round, 1 pine, 2 tall poplar; `variant` shifts size and tint.
    static std::shared_ptr<engine::Mesh> tree(int kind, int variant);
    // A small car facing +z: lights in slot 0 (the driver switches that slot's material when it
    // is happy), body, cabin, windows and wheels in slot 1.
    static std::shared_ptr<engine::Mesh> car(engine::Color body, bool far = false);
    // A street lamp: a pole with an arm; its head at (0, 5, 0.9).
    static std::shared_ptr<engine::Mesh> streetLamp(bool far = false);
    // A white picket fence along x from 0 to `length`, and a trimmed hedge the same way.
    static std::shared_ptr<engine::Mesh> fence(float length);
    static std::shared_ptr<engine::Mesh> hedge(float length, bool far = false);
    // A road slab `length` along x and `width` deep with dashed centre markings and kerbs.
    static std::shared_ptr<engine::Mesh> road(float length, float width);
    // Ground `size` square centred on the origin, top at y = 0, with gentle patches of colour.
    static std::shared_ptr<engine::Mesh> ground(float size, engine::Color base);
    // One of kGroundParts x kGroundParts squares of that ground (part = row * kGroundParts +
    // column), so the camera culls what it does not see.
    static constexpr int kGroundParts = 4;
    static std::shared_ptr<engine::Mesh> groundPart(float size, engine::Color base, int part);
    // Pay-zone rewards, standing on the origin: a little park (lawn, tree, bench, flowers) and
    // a fountain (basin, column, bowl, water).
    // The park's `far`: its flowers plain octahedra and its bench without bevels; the lawn
    // and the crown keep their round outline.
    static std::shared_ptr<engine::Mesh> park(bool far = false);
    static std::shared_ptr<engine::Mesh> fountain();
    // The cable drum of the spare cables.
    static std::shared_ptr<engine::Mesh> cableDrum();
    // A glowing bead centred on the origin (a slot's light points and movers, a pump's lights,
    // the dots running to a lit house): drawn in one flat glow colour, so only its outline
    // shows, and a once-split octahedron's is as round as a six- or eight-sided sphere's at a
    // half to a third of the triangles.
    static std::shared_ptr<engine::Mesh> bead(float radius);
};

}  // namespace scene
