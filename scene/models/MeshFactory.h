#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace scene {

// Generated low-poly shapes for the scene's content; sizes are world units, centred on the
// origin unless noted. Flat faces get their own vertices, so normals stay crisp. A shape is
// made once per set of parameters and shared by every renderer (in every level) that asks
// for it again, so nothing may change a mesh it gets from here.
class MeshFactory {
  public:
    MeshFactory() = delete;

    // A box of `size`, centred on `center`.
    static std::shared_ptr<engine::Mesh> box(engine::Vector3 size,
                                             engine::Vector3 center = engine::Vector3::zero());
    // An upright cylinder on the origin (y from 0 to height), `sides` faces around.
    static std::shared_ptr<engine::Mesh> cylinder(float radius, float height, int sides);
    // An upright cone on the origin, tip at y = height.
    static std::shared_ptr<engine::Mesh> cone(float radius, float height, int sides);
    // A gable roof: a prism along x with its ridge at y = height.
    static std::shared_ptr<engine::Mesh> roof(float width, float depth, float height);
    // A square tube along +z, as long as `stub` at rest; its first blend shape stretches the far
    // end by `reach` at weight 100, so a slot grows it toward the battery line.
    static std::shared_ptr<engine::Mesh> growingPipe(float width, float stub, float reach);
    // A box standing on the origin whose first blend shape raises its top from 5 % to the full
    // height: a battery's charge.
    static std::shared_ptr<engine::Mesh> fillBar(engine::Vector3 size);
    // A house: walls (slot 0), roof (slot 1) and one window per further slot (2 ..), so the
    // socket can light the windows one material slot at a time.
    static std::shared_ptr<engine::Mesh> house(engine::Vector3 size, int windows);
    // A flat ring lying on the ground (y = 0), facing up, `sides` segments around: the night
    // guide's mark around its target.
    static std::shared_ptr<engine::Mesh> flatRing(float outer, float inner, int sides);

    static constexpr int kHouseWallSlot = 0;
    static constexpr int kHouseRoofSlot = 1;
    static constexpr int kHouseFirstWindowSlot = 2;
};

}  // namespace scene
