#pragma once

#include "engine/core/Component.h"

namespace scene {

// Starts the stored level once the scene is built: the scene's call of the level spawner's
// start-up. Created first, so the level is in place before anything else's first frame step.
class LevelStarter : public engine::Component {
  public:
    void onStart() override;
};

}  // namespace scene
