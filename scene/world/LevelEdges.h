#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Bounds.h"
#include "scene/models/SceneContext.h"

class LevelBounds;

namespace scene {

// The edges of a level's playable ground: the level's LevelBounds with its six border
// markers, a hedge along the open sides (the station's front edge closes the near side) and
// the keeper that holds the character inside. `ground` is the box the character's feet may
// stand in (y is ignored).
class LevelEdges {
  public:
    LevelEdges() = delete;

    static LevelBounds& build(SceneContext& ctx, engine::Transform& level,
                              const engine::Bounds& ground);
};

}  // namespace scene
