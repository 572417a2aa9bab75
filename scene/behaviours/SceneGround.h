#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace scene {

class WalkGrid;

// The walkable ground of the scene as it stands now: every solid body that stops the
// character (not triggers, not the character, not what lies flat, not the ground itself) is
// blocked on the grid, grown by a clearance so a walk keeps off walls. The night guide draws
// its trail on it and the scripted player walks it; both must see the same ground.
class SceneGround {
  public:
    SceneGround() = delete;

    static constexpr float kClearance = 0.7f;

    // Clears `grid` and blocks the solids of `scene`; `scratch` holds the colliders found
    // (kept by the caller, so a warm map stays off the heap). Returns how many were blocked.
    static int map(engine::Scene& scene, WalkGrid& grid, std::vector<engine::Collider*>& scratch);
};

}  // namespace scene
