#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

class LevelBounds;

namespace scene {

// Holds the character on its level's playable ground: after the physics steps of every
// frame its feet are put back inside the level's bounds (the height is left alone), so the
// character stops at the hedge like at a wall.
class EdgeKeeper : public engine::Component {
  public:
    engine::Ref<LevelBounds> bounds;
    engine::Ref<engine::Rigidbody> character;

    void onFrame() override;
};

}  // namespace scene
