#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Steps every active rope once per physics step, in creation order. Add it to the engine
// after the PhysicsWorld, so the ropes follow the bodies' new positions of the same step and
// their pulls act on the next one.
class RopeSolver : public FrameSystem {
  public:
    // Without a world the ropes use the current PhysicsWorld, if any (gravity, ground,
    // colliders); with none at all they fall at 9.81 onto a ground at y = 0.
    explicit RopeSolver(PhysicsWorld* world = nullptr);

    void physicsStep(float fixedDelta) override;

  private:
    PhysicsWorld* world_;
    std::vector<Collider*> scratch_;
};

}  // namespace engine
