#include "engine/rope/RopeSolver.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/rope/Rope.h"

namespace engine {

RopeSolver::RopeSolver(PhysicsWorld* world) : world_(world) {
    scratch_.reserve(256);
}

void RopeSolver::physicsStep(float fixedDelta) {
    const PhysicsWorld* world = world_ != nullptr ? world_ : PhysicsWorld::current();
    const auto& ropes = Rope::enabledRopes();
    // Index loop: a rope never registers or leaves during a step, but stay safe if one does.
    for (size_t i = 0; i < ropes.size(); ++i) {
        ropes[i]->step(fixedDelta, world, scratch_);
    }
}

}  // namespace engine
